// The contact groups page and its sheets against the in-process demo portal:
// loads (a failed one keeps the last good list), both ways of creating a
// group (from contacts, from a pasted list or a picked file), the members
// sheet with its copy and the hand-off to the schedule page, deletion after
// a confirmation, refusals in a 2xx body, replies that never came, and
// sheets or the page closed mid-request.
#include "pages/groups/BulkGroupSheet.h"
#include "pages/groups/ContactGroupsView.h"
#include "pages/groups/GroupCard.h"
#include "pages/groups/GroupCardGrid.h"
#include "pages/groups/GroupMembersSheet.h"
#include "pages/groups/GroupNameField.h"
#include "pages/groups/GroupStatTile.h"
#include "pages/groups/GroupsModel.h"
#include "pages/groups/ManualGroupSheet.h"
#include "pages/groups/NumberGridView.h"
#include "pages/groups/NumberTileModel.h"
#include "demo-portal/ReceivedForm.h"
#include "shell/RouteTable.h"
#include "shell/ShellStore.h"
#include "support/AccessibleDriver.h"
#include "support/ShellReplies.h"
#include "support/SignedInPortal.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/ConfirmDialogs.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/NumbersInput.h"
#include "ui/kit/PrimaryActionButton.h"
#include "ui/kit/ToastOverlay.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = ToastMessage::Kind;

// Each test runs on a new portal and shell from init() and builds its page with open(). Most then
// act as a user would, by clicks and keys, and check three sides: what the page shows, what the
// model holds, and which requests reached the portal.
class tst_groupsview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installAppFonts(); }
    void init();
    void cleanup();

    void loadsCardsAndStatistics();
    void searchNarrowsCardsOnly();
    void failedLoads();
    void createFromContacts();
    void createFromPastedList();
    void createFromFile();
    void fileTooLargeIsRefusedBeforeReading();
    void createRefused_data();
    void createRefused();
    void bulkErrorShowsWhole();
    void createSendsOnceFromOneIntent();
    void membersAndCopy();
    void membersFailedLoad();
    void scheduleHandOff();
    void deleteAfterConfirmation();
    void deleteRefusedOrFailed_data();
    void deleteRefusedOrFailed();
    void removedCardsOutliveTheirRemoval_data();
    void removedCardsOutliveTheirRemoval();
    void repliesThatNeverCame();
    void failedReloadKeepsTheReport();
    void closingSheetsMidRequest();
    void closingThePageMidRequest();

private:
    // Building the page starts its first load, so a reply or fault meant for that load must be set
    // before this call. With waitForLoad false it returns while the load still runs. A load that
    // doesn't end only warns, because QVERIFY can't be used in a function that returns a value;
    // the test's own checks then fail.
    ContactGroupsView* open(bool waitForLoad = true)
    {
        AuthUser user;
        user.id = 7;
        user.name = u"Ann Lee"_s;
        // The context holds plain pointers to the shell and the client, so both must outlive the
        // page.
        m_page = std::make_unique<ContactGroupsView>(
            PageContext{nullptr, m_shell.get(), &m_portal->api(), nullptr, user});
        m_page->resize(1300, 1000);
        m_page->show();
        if (waitForLoad && !QTest::qWaitFor([this] { return !m_page->model()->isLoading(); }, PellixTest::patienceMs))
            qWarning("the first load did not end");
        return m_page.get();
    }
    DemoPortal& demo() { return m_portal->demo(); }
    GroupsModel* model() const { return m_page->model(); }
    std::optional<ToastMessage> toast() const { return m_page->toastOverlay()->toast(); }
    int requests(QStringView method, QStringView path) const { return m_portal->requestCount(method, path); }
    template<class T = QWidget>
    T* find(const QString& name) const
    {
        return m_page->findChild<T*>(name);
    }
    QStringList groupNames() const
    {
        QStringList names;
        for (const ContactGroup& g : model()->groups())
            names.append(g.name);
        return names;
    }
    // Null when no sheet opened or one of another kind did, since qobject_cast checks the type.
    // The two helpers below work alike.
    ManualGroupSheet* openManual()
    {
        QTest::mouseClick(find(u"newGroupButton"_s), Qt::LeftButton);
        return qobject_cast<ManualGroupSheet*>(m_page->openSheet());
    }
    BulkGroupSheet* openBulk()
    {
        QTest::mouseClick(find(u"bulkGroupButton"_s), Qt::LeftButton);
        return qobject_cast<BulkGroupSheet*>(m_page->openSheet());
    }
    GroupMembersSheet* openMembers(qint64 id)
    {
        // The grid has cards only for the groups it shows, so a group that isn't there gives null
        // instead of a click on nothing.
        GroupCard* card = m_page->grid()->card(id);
        if (!card)
            return nullptr;
        QTest::mouseClick(card->viewButton(), Qt::LeftButton);
        return qobject_cast<GroupMembersSheet*>(m_page->openSheet());
    }
    // The second pill is clicked first to bring up the paste box. insertPlainText adds at the
    // cursor, so a further paste continues the text already there.
    static void paste(BulkGroupSheet* sheet, const QString& name, const QString& numbers)
    {
        QTest::keyClicks(sheet->nameField()->edit(), name);
        QTest::mouseClick(sheet->findChild<QWidget*>(u"segmentedPill1"_s), Qt::LeftButton);
        sheet->numbersInput()->pasteBox()->insertPlainText(numbers);
    }
    // Walks backwards to find the latest match. The path is compared by its end, so
    // u"/contact-groups" doesn't match a request to /contact-groups/bulk. The request is returned
    // as a copy, and nullopt means that none was sent.
    std::optional<PortalRequest> lastRequest(QStringView method, QStringView pathEnd)
    {
        for (qsizetype i = demo().requests().size() - 1; i >= 0; --i) {
            const PortalRequest& request = demo().requests()[i];
            if (request.method == method && request.path.endsWith(pathEnd))
                return request;
        }
        return std::nullopt;
    }

    // Declared in the order of dependence. Members are destroyed in reverse, so the page goes
    // before the shell and the portal it points into, as in cleanup().
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<ContactGroupsView> m_page;
};

void tst_groupsview::init()
{
    // Expected texts such as "1,254" and "Mar 4, 2026" depend on the locale, so it is fixed for
    // each test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
    m_portal->api().onUnauthorized = [] {};
    m_shell = std::make_unique<ShellStore>(m_portal->api());
    m_shell->setMenuSections(ShellReplies::ownerMenu());
    // Starting on this path makes the move to the schedule page in scheduleHandOff() a visible
    // change.
    m_shell->navigate(RouteTable::contactGroups);
}

void tst_groupsview::cleanup()
{
    // The page goes first, as it points into the shell and the portal's client. The handlers are
    // cleared because they are shared by the process and hold references to locals of the test
    // that set them, which are gone by now. This also runs after a failed test.
    m_page.reset();
    m_shell.reset();
    m_portal.reset();
    ConfirmDialogs::setHandler({});
    FileDialogs::setOpenHandler({});
    QLocale::setDefault(QLocale::c());
}

void tst_groupsview::loadsCardsAndStatistics()
{
    // Set before open(), so that the first load gets it. Group 1 has neither status nor date, and
    // group 3 has a count of one, to reach the dash and the singular.
    demo().overrideReply(u"GET"_s, u"contact-groups"_s, 200,
                         QJsonArray{QJsonObject{{"id", 1}, {"name", "Small"}, {"count", 3}},
                                    QJsonObject{{"id", 2}, {"name", "Big"}, {"count", 1250}, {"status", "paused"},
                                                {"created_at", "2026-03-04 10:00:00"}},
                                    QJsonObject{{"id", 3}, {"name", "one"}, {"count", 1}}});
    // Returns without waiting, as the loader can only be seen while the first load runs.
    open(false);
    QVERIFY(find(u"pageLoader"_s)->isVisible());
    QTRY_VERIFY(!model()->isLoading());
    QVERIFY(!find(u"pageLoader"_s)->isVisible());

    QCOMPARE(find<GroupStatTile>(u"statGroups"_s)->value(), u"3"_s);
    // 3 + 1250 + 1 = 1254, and 1254 / 3 = 418 for the average below.
    QCOMPARE(find<GroupStatTile>(u"statNumbers"_s)->value(), u"1,254"_s);
    QCOMPARE(find<GroupStatTile>(u"statLargest"_s)->value(), u"1,250"_s);
    QCOMPARE(find<GroupStatTile>(u"statLargest"_s)->footnote(), std::optional(u"Big"_s));
    QCOMPARE(find<GroupStatTile>(u"statAverage"_s)->value(), u"418"_s);

    GroupCardGrid* grid = m_page->grid();
    QCOMPARE(grid->cards().size(), 3);
    GroupCard* small = grid->card(1);
    // Measured against the largest group, so Big would have a share of 1 and Small has 0.0024.
    QCOMPARE(small->share(), 3.0 / 1250.0);
    QCOMPARE(small->findChild<QLabel*>(u"groupCreated"_s)->text(), u"—"_s);
    QCOMPARE(grid->card(2)->findChild<QLabel*>(u"groupCreated"_s)->text(), u"Created Mar 4, 2026"_s);
    QCOMPARE(grid->card(3)->findChild<QLabel*>(u"groupCountUnit"_s)->text(), u"number"_s);
    QCOMPARE(small->deleteButton()->accessibleName(), u"Delete Small"_s);
}

void tst_groupsview::searchNarrowsCardsOnly()
{
    open();
    const int all = int(model()->groups().size());
    QVERIFY(all > 2);
    // Kept to show later that the search leaves the statistics alone.
    const QString total = find<GroupStatTile>(u"statNumbers"_s)->value();
    QTest::keyClicks(find(u"groupsSearch"_s)->findChild<QLineEdit*>(), u"  KANDY "_s);
    // Checked without waiting: the cards follow the search within the key press. Delaying the
    // filter would need a QTRY here.
    QCOMPARE(m_page->grid()->cards().size(), 1);
    QCOMPARE(m_page->grid()->card(2)->group().name, u"Kandy Wholesale Buyers"_s);
    QCOMPARE(find<GroupStatTile>(u"statNumbers"_s)->value(), total);
    // The share stays measured against the largest of all groups.
    QCOMPARE(m_page->grid()->card(2)->share(), 45.0 / 120.0);

    find(u"groupsSearch"_s)->findChild<QLineEdit*>()->clear();
    QTest::keyClicks(find(u"groupsSearch"_s)->findChild<QLineEdit*>(), u"nothing like it"_s);
    auto* empty = find<ContentUnavailablePanel>(u"groupsEmpty"_s);
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->title(), u"No matching groups"_s);
    // Groups exist here and only the search hides them, so the panel doesn't offer to create one,
    // unlike the panel for an empty list in failedLoads().
    QVERIFY(!empty->actionsVisible());
}

void tst_groupsview::failedLoads()
{
    // A failed first load: the empty panel with its buttons, and the toast.
    demo().setFaults({.next = {PortalFault::ServerError}, .rate = 0});
    // The fault waits for the next request, which is the page's first load, and a rate of 0 keeps
    // later requests free of faults.
    open();
    QVERIFY(!find(u"pageLoader"_s)->isVisible());
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, u"Failed to load contact groups"_s);
    auto* empty = find<ContentUnavailablePanel>(u"groupsEmpty"_s);
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->title(), u"No contact groups yet"_s);
    QVERIFY(empty->actionsVisible());
    // With no list the largest group shows a dash and no footnote, not a 0 that would look like a
    // loaded figure.
    QCOMPARE(find<GroupStatTile>(u"statLargest"_s)->value(), u"—"_s);
    QCOMPARE(find<GroupStatTile>(u"statLargest"_s)->footnote(), std::nullopt);
    // Creating a group must stay possible although the list couldn't be loaded.
    QTest::mouseClick(find(u"emptyNewGroupButton"_s), Qt::LeftButton);
    QVERIFY(qobject_cast<ManualGroupSheet*>(m_page->openSheet()));
    m_page->openSheet()->close();
    QTRY_VERIFY(!m_page->openSheet());

    // Good data, then a failed refresh of each kind: the cards stay.
    model()->startLoad();
    QTRY_VERIFY(!model()->groups().isEmpty());
    const QStringList good = groupNames();
    // The faults break the load at different points, from the status to the body, but the user
    // must see the same message and keep the same list for each.
    const QList<PortalFault> faults{PortalFault::ServerError, PortalFault::Garbage, PortalFault::Null,
                                    PortalFault::Truncated};
    for (PortalFault fault : faults) {
        // Without this the wait below would be met at once by the toast of the previous fault,
        // before the new load had failed.
        m_page->toastOverlay()->clear();
        demo().setFaults({.next = {fault}, .rate = 0});
        model()->startLoad();
        QTRY_VERIFY(toast());
        QCOMPARE(toast()->text, u"Failed to load contact groups"_s);
        QCOMPARE(groupNames(), good);
        QCOMPARE(m_page->grid()->cards().size(), good.size());
        QVERIFY(!find(u"pageLoader"_s)->isVisible());
    }
}

void tst_groupsview::createFromContacts()
{
    open();
    const qsizetype before = model()->groups().size();
    ManualGroupSheet* sheet = openManual();
    QVERIFY(sheet);
    QCOMPARE(sheet->size(), ManualGroupSheet::fixedSize);
    QTRY_VERIFY(!sheet->isLoading());
    QVERIFY(sheet->picker()->tiles()->rowCount() > 3);
    // Nothing is chosen and no name is typed yet; the button needs both.
    QVERIFY(!sheet->createButton()->isEnabled());

    // Tick two tiles by clicking them; the badge counts them.
    NumberGridView* picker = sheet->picker();
    // The tiles belong to a view over a model and aren't widgets of their own, so the clicks go to
    // the viewport at the place of each tile.
    QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, picker->tileRect(0).center());
    QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, picker->tileRect(2).center());
    // Taken now, because the sheet and its tiles are gone by the time the request is checked.
    const QList<qint64> chosen{picker->tiles()->idAt(0), picker->tiles()->idAt(2)};
    QCOMPARE(sheet->selected().size(), 2);
    QCOMPARE(sheet->findChild<CapsuleBadge*>(u"selectedBadge"_s)->text(), u"2 selected"_s);

    // A name of spaces only keeps it disabled; a long paste is cut to 50.
    QTest::keyClicks(sheet->nameField()->edit(), u"   "_s);
    QVERIFY(!sheet->createButton()->isEnabled());
    sheet->nameField()->edit()->clear();
    // 16 + 60 = 76 characters go in, and the counter shows the 50 that are kept.
    sheet->nameField()->edit()->insert(u"Evening walkers "_s + QString(60, u'x'));
    QCOMPARE(sheet->nameField()->counterText(), u"50/50"_s);
    // Spaces around a real name don't block the button; the request checked below must carry the
    // name without them.
    sheet->nameField()->edit()->setText(u"  Evening walkers  "_s);
    QVERIFY(sheet->createButton()->isEnabled());

    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    // Checked straight after the click: the sheet is saving before the click returns, which leaves
    // no gap for a second one.
    QVERIFY(sheet->isSaving());
    QCOMPARE(sheet->createButton()->displayedTitle(), u"Creating…"_s);
    QTRY_VERIFY(!m_page->openSheet());

    // The trimmed name and the ids as JSON integers.
    const QJsonObject body = lastRequest(u"POST", u"/contact-groups")->jsonObject();
    QCOMPARE(body.value("name").toString(), u"Evening walkers"_s);
    const QJsonArray ids = body.value("contact_ids").toArray();
    QCOMPARE(ids.size(), 2);
    QList<qint64> sent;
    for (const QJsonValue& v : ids) {
        // True for a JSON number and false for a string, so ids sent as "12" would fail here.
        QVERIFY(v.isDouble());
        sent.append(v.toInteger());
    }
    // The order of the ids isn't part of the contract, so both lists are sorted before they are
    // compared.
    std::sort(sent.begin(), sent.end());
    QList<qint64> expected = chosen;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sent, expected);

    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, u"Group \"Evening walkers\" created with 2 contacts."_s);
    // The new group arrives with the reload that follows the creation, which may end after the
    // sheet has closed, hence the wait.
    QTRY_COMPARE(model()->groups().size(), before + 1);
    QVERIFY(!find(u"pageLoader"_s)->isVisible());
}

void tst_groupsview::createFromPastedList()
{
    open();
    BulkGroupSheet* sheet = openBulk();
    QVERIFY(sheet);
    QCOMPARE(sheet->size(), BulkGroupSheet::fixedSize);
    QTest::keyClicks(sheet->nameField()->edit(), u"Pasted"_s);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"segmentedPill1"_s), Qt::LeftButton);
    // No valid number: no file, nothing to create.
    sheet->numbersInput()->pasteBox()->insertPlainText(u"12345, abc"_s);
    QVERIFY(!sheet->createButton()->isEnabled());
    // Continues the rejected text; the leading line break keeps the first number apart from "abc".
    // Line breaks and semicolons both separate, and the repeated number counts once, which leaves
    // two.
    sheet->numbersInput()->pasteBox()->insertPlainText(u"\n0770000901; +94770000902\n0770000901"_s);
    QVERIFY(sheet->createButton()->isEnabled());
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_page->openSheet());

    // "name" before "contact_file"; the valid numbers once each.
    const ReceivedForm form = ReceivedForm::of(*lastRequest(u"POST", u"/contact-groups/bulk"));
    // Checked before the parts are read by index.
    QCOMPARE(form.parts().size(), 2);
    QCOMPARE(form.parts()[0].name, u"name"_s);
    QCOMPARE(form.parts()[0].data, QByteArray("Pasted"));
    QCOMPARE(form.parts()[1].name, u"contact_file"_s);
    QCOMPARE(form.parts()[1].fileName, u"contacts.csv"_s);
    // Numbers stay as typed, with or without the +94, one a line and without a line break at the
    // end.
    QCOMPARE(form.parts()[1].data, QByteArray("0770000901\n+94770000902"));
    QCOMPARE(toast()->text, u"Group \"Pasted\" created with 2 contacts."_s);
    QTRY_VERIFY(groupNames().contains(u"Pasted"_s));
}

void tst_groupsview::createFromFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A name that could break a multipart header if sent raw.
    const QString path = dir.filePath(u"shop \"list\".csv"_s);
    // Windows line ends, a heading, an invalid number and a repeat: cleaning up any of these would
    // change the bytes compared below.
    const QByteArray bytes = "phone\r\n0770000801\r\n12345\r\n0770000801\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Stands in for the system's file dialog, which a test couldn't operate. It refers to the
    // local path, so cleanup() has to remove it.
    FileDialogs::setOpenHandler([&](QWidget*, const QString&, const QString&) { return path; });

    open();
    BulkGroupSheet* sheet = openBulk();
    QTest::keyClicks(sheet->nameField()->edit(), u"From a file"_s);
    QVERIFY(!sheet->createButton()->isEnabled());
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(u"fileDropZoneEmpty"_s), Qt::LeftButton);
    // No wait is needed, since the handler answers within the click and the file is set before the
    // click returns.
    QVERIFY(sheet->file());
    QVERIFY(sheet->createButton()->isEnabled());
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_page->openSheet());

    // Sent byte for byte, invalid and repeated lines included; the name only
    // through the client's multipart writer, which drops the quotes.
    const ReceivedForm form = ReceivedForm::of(*lastRequest(u"POST", u"/contact-groups/bulk"));
    QCOMPARE(form.parts().size(), 2);
    QCOMPARE(form.parts()[1].data, bytes);
    QCOMPARE(form.parts()[1].contentType, QByteArray("text/csv"));
    // The quotes would end the file name early in the part's header. Only their absence and the
    // start of the name are checked, not what takes their place.
    QVERIFY(!form.parts()[1].fileName.contains(u'"'));
    QVERIFY(form.parts()[1].fileName.startsWith(u"shop "_s));
    QTRY_VERIFY(groupNames().contains(u"From a file"_s));
}

void tst_groupsview::fileTooLargeIsRefusedBeforeReading()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"huge.csv"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit. resize sets the length without the test having to write the
        // content.
        QVERIFY(file.resize(NumbersInput::uploadLimit + 1));
    }
    FileDialogs::setOpenHandler([&](QWidget*, const QString&, const QString&) { return path; });
    open();
    BulkGroupSheet* sheet = openBulk();
    // With a name present, the missing file is the only thing that can keep the button disabled at
    // the end.
    QTest::keyClicks(sheet->nameField()->edit(), u"Too big"_s);
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(u"fileDropZoneEmpty"_s), Qt::LeftButton);
    QVERIFY(!sheet->file());
    QVERIFY(sheet->numbersInput()->dropZone()->error());
    QVERIFY(!sheet->createButton()->isEnabled());
}

void tst_groupsview::createRefused_data()
{
    // Chooses between the sheet for pasted numbers and the one for contacts, which send to
    // different paths.
    QTest::addColumn<bool>("bulk");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("shown");
    // The status is 200, so the refusal is only in the body; a check of the status alone would
    // report the group as created.
    QTest::newRow("manual: success false with message") << false << 200
        << QJsonObject{{"success", false}, {"message", "Group limit reached."}} << u"Group limit reached."_s;
    // Without a message from the portal the sheet falls back to the model's own text, so that the
    // error line isn't blank.
    QTest::newRow("manual: success false, no message") << false << 200 << QJsonObject{{"success", false}}
                                                       << GroupsModel::createFailedText;
    QTest::newRow("bulk: success false with message") << true << 200
        << QJsonObject{{"success", false}, {"message", "No valid numbers."}} << u"No valid numbers."_s;
    // The general message is shown, not the shorter "taken" filed under the field.
    QTest::newRow("bulk: validation") << true << 422
        << QJsonObject{{"message", "The name has already been taken."}, {"errors", QJsonObject{{"name", QJsonArray{"taken"}}}}}
        << u"The name has already been taken."_s;
}

void tst_groupsview::createRefused()
{
    QFETCH(bool, bulk);
    QFETCH(int, status);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, shown);
    open();
    const QStringList before = groupNames();
    // Applies to POST only, so the list's GET on the same path still gets its normal reply.
    demo().overrideReply(u"POST"_s, bulk ? u"contact-groups/bulk"_s : u"contact-groups"_s, status, reply);
    // Turns null when the sheet is deleted. That is how the test tells below that the refused
    // sheet stayed, and later that the accepted one went.
    QPointer<QDialog> sheet;
    FieldError* error = nullptr;
    PrimaryActionButton* create = nullptr;
    if (bulk) {
        BulkGroupSheet* s = openBulk();
        paste(s, u"Refused"_s, u"0770000911"_s);
        sheet = s;
        error = s->findChild<FieldError*>(u"bulkGroupError"_s);
        create = s->createButton();
    } else {
        ManualGroupSheet* s = openManual();
        // There is nothing for selectAll() to choose until the contacts have arrived.
        QTRY_VERIFY(!s->isLoading());
        s->selectAll();
        QTest::keyClicks(s->nameField()->edit(), u"Refused"_s);
        sheet = s;
        error = s->findChild<FieldError*>(u"manualGroupError"_s);
        create = s->createButton();
    }
    QTest::mouseClick(create, Qt::LeftButton);
    // The button is disabled while the request runs, so its return marks the end of the refusal.
    QTRY_VERIFY(create->isEnabled());
    // Never "created": the sheet stays with its input and says why.
    QVERIFY(sheet);
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), shown);
    QVERIFY(!toast());
    QCOMPARE(groupNames(), before);
    // Only the page's first load: a refusal changed nothing, so it must not cause a reload.
    QCOMPARE(requests(u"GET", u"contact-groups"), 1);
    // The same input can be sent again.
    demo().clearOverrides();
    // Nothing is typed or chosen again. The second click succeeds only if the sheet kept the name
    // and the numbers through the refusal.
    QTest::mouseClick(create, Qt::LeftButton);
    QTRY_VERIFY(!sheet);
    QTRY_VERIFY(groupNames().contains(u"Refused"_s));
}

void tst_groupsview::bulkErrorShowsWhole()
{
    // In the smallest window, pasted numbers and then a refusal: the sheet
    // stays inside the window and its error line is in view, whole.
    open();
    // 712 by 640. The sheet has to fit into this rather than keep the size it has in a large
    // window.
    m_page->resize(1000 - 288, 640);
    demo().overrideReply(u"POST"_s, u"contact-groups/bulk"_s, 422,
                         QJsonObject{{"message", "The name has already been taken."},
                                     {"errors", QJsonObject{{"name", QJsonArray{"taken"}}}}});
    BulkGroupSheet* sheet = openBulk();
    QVERIFY(sheet);
    paste(sheet, u"Refused"_s, u"0770000911\n0770000912\n0770000913"_s);
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    auto* error = sheet->findChild<FieldError*>(u"bulkGroupError"_s);
    QTRY_VERIFY(error->isVisible());
    QVERIFY(m_page->geometry().contains(sheet->geometry()));
    auto* viewport = sheet->findChild<QScrollArea*>(u"sheetScroll"_s)->viewport();
    // Both rectangles are in the viewport's coordinates, and contains() asks for the whole line,
    // so an error that is cut off or scrolled half out of view fails.
    const auto errorInView = [&] {
        const QRect shown(error->mapTo(viewport, QPoint()), error->size());
        return viewport->rect().contains(shown);
    };
    // Retried, because the line may become visible a moment before the sheet has been laid out and
    // scrolled to it.
    QTRY_VERIFY(errorInView());
}

void tst_groupsview::createSendsOnceFromOneIntent()
{
    open();
    // Set after the first load, so only later requests wait. A delay of 400 ms keeps the first
    // creation running while the other attempts are made.
    demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 400ms});
    BulkGroupSheet* sheet = openBulk();
    paste(sheet, u"Once"_s, u"0770000921"_s);
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    QTest::keyClick(sheet->createButton(), Qt::Key_Return);
    // Calls past the button, so its disabled state can't help: create() itself has to ignore a
    // call while it is saving.
    sheet->create();
    QTRY_VERIFY(!m_page->openSheet());
    QCOMPARE(requests(u"POST", u"contact-groups/bulk"), 1);
}

void tst_groupsview::membersAndCopy()
{
    // One member comes as a JSON number, too large for 32 bits, and one appears twice. Both have
    // to come through as text, in the order received.
    demo().overrideReply(u"GET"_s, u"contact-groups/2"_s, 200,
                         QJsonObject{{"id", 2}, {"name", "Kandy"},
                                     {"members", QJsonArray{"0771234567", 94761234567LL, "0771234567"}}});
    open();
    const ContactGroup group = m_page->grid()->card(2)->group();
    GroupMembersSheet* sheet = openMembers(2);
    QVERIFY(sheet);
    QCOMPARE(sheet->size(), GroupMembersSheet::fixedSize);
    // The card's count until the members arrive, then theirs.
    QCOMPARE(sheet->subtitleText(), formatInteger(group.count) + u" numbers"_s);
    QTRY_VERIFY(!sheet->isLoading());
    QCOMPARE(sheet->subtitleText(), u"3 numbers"_s);
    QCOMPARE(sheet->members(), (QStringList{u"0771234567"_s, u"94761234567"_s, u"0771234567"_s}));
    QCOMPARE(sheet->tiles()->rowCount(), 3);

    auto* search = sheet->findChild<QWidget*>(u"memberSearch"_s)->findChild<QLineEdit*>();
    QTest::keyClicks(search, u"9476"_s);
    QCOMPARE(sheet->tiles()->rowCount(), 1);
    // The tile is in row 0 of the filtered view but keeps its position in the whole list, 1, as
    // the second member.
    QCOMPARE(sheet->tiles()->data(sheet->tiles()->index(0), NumberTileModel::PositionRole).toInt(), 1);

    // Every member, one a line, whatever the search.
    QGuiApplication::clipboard()->setText(u"old"_s);
    auto* copy = sheet->findChild<QAbstractButton*>(u"copyAllButton"_s);
    QTest::mouseClick(copy, Qt::LeftButton);
    // The search for 9476 is still active and shows one tile, yet all three members are copied,
    // the repeated one included.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"0771234567\n94761234567\n0771234567"_s);
    QVERIFY(sheet->isCopied());
    QCOMPARE(copy->text(), u"Copied"_s);
    // The button returns to its first text by itself, without another click.
    QTRY_VERIFY(!sheet->isCopied());
    QCOMPARE(copy->text(), u"Copy all"_s);

    search->clear();
    QTest::keyClicks(search, u"000"_s);
    auto* empty = sheet->findChild<ContentUnavailablePanel*>(u"membersEmpty"_s);
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->title(), u"No matching numbers"_s);
}

void tst_groupsview::membersFailedLoad()
{
    open();
    demo().overrideReply(u"GET"_s, u"contact-groups/3"_s, 200, QJsonObject{{"id", 3}, {"members", QJsonArray{}}});
    GroupMembersSheet* sheet = openMembers(3);
    QTRY_VERIFY(!sheet->isLoading());
    auto* empty = sheet->findChild<ContentUnavailablePanel*>(u"membersEmpty"_s);
    // An empty list is a good reply, so it gets its own panel and not the one for a failed load.
    // With nothing to copy, the button is off.
    QCOMPARE(empty->title(), u"No members"_s);
    QVERIFY(!sheet->findChild<QAbstractButton*>(u"copyAllButton"_s)->isEnabled());
    // No members received: the card's count stays.
    QCOMPARE(sheet->subtitleText(), formatInteger(sheet->group().count) + u" numbers"_s);
    sheet->close();
    QTRY_VERIFY(!m_page->openSheet());

    // Set when no other request is due, so that the members' load is the one that gets it.
    demo().setFaults({.next = {PortalFault::ServerError}, .rate = 0});
    sheet = openMembers(2);
    QTRY_VERIFY(!sheet->isLoading());
    QVERIFY(sheet->hasFailed());
    QVERIFY(sheet->findChild<QWidget*>(u"membersFailed"_s)->isVisible());
    // The failure is reported inside the sheet where it happened and not a second time on the
    // page.
    QVERIFY(!toast());
}

void tst_groupsview::scheduleHandOff()
{
    open();
    // A guarded pointer, since the hand-off closes the sheet and the test waits for it to be
    // deleted.
    QPointer<GroupMembersSheet> sheet = openMembers(4);
    QVERIFY(sheet);
    // Works while the members are still loading too.
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(u"scheduleButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!sheet);
    QCOMPARE(m_shell->currentPath(), RouteTable::scheduleSMS);
    // The group's id travels through the shell, which the schedule page can take it from once this
    // page is left.
    QCOMPARE(m_shell->takeScheduleGroup(), std::optional<qint64>(4));
}

void tst_groupsview::deleteAfterConfirmation()
{
    open();
    ConfirmRequest asked;
    bool answer = false;
    // Answers in place of the dialog. Both locals are captured by reference, so the request can be
    // inspected afterwards, and setting answer to true later changes the reply of the same
    // handler.
    ConfirmDialogs::setHandler([&](const ConfirmRequest& request) {
        asked = request;
        return answer;
    });
    GroupCard* card = m_page->grid()->card(1);
    // A copy, so the expected texts don't depend on the card staying as it is.
    const ContactGroup group = card->group();
    QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
    QCOMPARE(asked.title, u"Delete \""_s + group.name + u"\"?"_s);
    QCOMPARE(asked.message, u"The group and its "_s + formatInteger(group.count)
                                + u" number(s) are removed. Your contacts aren't affected."_s);
    QCOMPARE(asked.confirmTitle, u"Delete Group"_s);
    QVERIFY(asked.destructive);
    // Cancel: nothing sent, nothing pending.
    QTRY_VERIFY(!model()->pendingDelete());
    QCOMPARE(requests(u"DELETE", u"contact-groups/1"), 0);

    answer = true;
    QTest::mouseClick(m_page->grid()->card(1)->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_page->grid()->card(1));
    QCOMPARE(requests(u"DELETE", u"contact-groups/1"), 1);
    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, u"Group deleted."_s);
    // Taken out locally: no reload.
    QCOMPARE(requests(u"GET", u"contact-groups"), 1);
}

void tst_groupsview::deleteRefusedOrFailed_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("shown");
    QTest::newRow("success false") << 200 << QJsonObject{{"success", false}, {"message", "Group is in use."}}
                                   << u"Group is in use."_s;
    QTest::newRow("success false, no message") << 200 << QJsonObject{{"success", false}}
                                               << GroupsModel::deleteFailedText;
    // The portal's "Down" isn't shown. Its message is used when it refuses in a 200 reply, while a
    // server error gets the model's general text.
    QTest::newRow("server error") << 500 << QJsonObject{{"message", "Down"}} << GroupsModel::deleteFailedText;
}

void tst_groupsview::deleteRefusedOrFailed()
{
    QFETCH(int, status);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, shown);
    open();
    const QStringList before = groupNames();
    demo().overrideReply(u"DELETE"_s, u"contact-groups/2"_s, status, reply);
    ConfirmDialogs::setHandler([](const ConfirmRequest&) { return true; });
    QTest::mouseClick(m_page->grid()->card(2)->deleteButton(), Qt::LeftButton);
    // Waits for the toast, which marks the end of the attempt; only then do the unchanged list and
    // card mean anything.
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, shown);
    QCOMPARE(groupNames(), before);
    QVERIFY(m_page->grid()->card(2));
    // The button has to come back, or the user couldn't try again.
    QVERIFY(m_page->grid()->card(2)->deleteButton()->isEnabled());
}

// A card leaves in the call that changed the groups (the DELETE's reply, or
// the reload after a reply that never came), which may itself have come
// from the accessibility bridge. Nothing on the page is destroyed inside
// that call: a reader walking the tree in it meets only whole widgets, the
// removed card no longer shows, and it is freed from the event loop.
void tst_groupsview::removedCardsOutliveTheirRemoval_data()
{
    QTest::addColumn<bool>("replyLost");
    QTest::newRow("deleted") << false;
    QTest::newRow("reloaded after a lost reply") << true;
}

void tst_groupsview::removedCardsOutliveTheirRemoval()
{
    QFETCH(bool, replyLost);
    open();
    ConfirmDialogs::setHandler([](const ConfirmRequest&) { return true; });
    if (replyLost)
        demo().setFaults({.next = {PortalFault::Truncated}});
    // Every widget under the page, held by guarded pointers. One that is destroyed becomes null,
    // so counting nulls inside the signal shows whether anything died during the call.
    QList<QPointer<QWidget>> widgets;
    for (QWidget* widget : m_page->findChildren<QWidget*>())
        widgets.append(widget);
    QPointer<QWidget> removed = m_page->grid()->card(2);
    // Copied now, since the card can't be asked for it once it is gone.
    const QString name = m_page->grid()->card(2)->group().name;
    int destroyedInTheCall = 0;
    int unreachable = 0;
    // Starts as true, so that the test fails if the signal never comes and the check inside it
    // never runs.
    bool removedShown = true;
    // Slots run in the order they were connected, so this one sees the page after the slots it
    // connected while it was being built. It walks the accessible tree from inside the call and
    // reads each name, as a screen reader might.
    connect(model(), &GroupsModel::groupsChanged, this, [&] {
        destroyedInTheCall = int(std::count(widgets.begin(), widgets.end(), nullptr));
        AccessibleDriver::forEach(AccessibleDriver::of(m_page.get()), [&](QAccessibleInterface* iface) {
            if (!iface->isValid())
                ++unreachable;
            else
                iface->text(QAccessible::Name);
        });
        removedShown = removed && removed->isVisible();
    });
    QTest::mouseClick(m_page->grid()->card(2)->deleteButton(), Qt::LeftButton);
    // Waits for the model first, as the group may leave only with the reload.
    QTRY_VERIFY(!groupNames().contains(name));
    QCOMPARE(destroyedInTheCall, 0);
    QCOMPARE(unreachable, 0);
    QVERIFY(!removedShown);
    // The card may only be freed once control is back in the event loop, which this wait keeps
    // running.
    QTRY_VERIFY(!removed);
}

void tst_groupsview::repliesThatNeverCame()
{
    // The portal carries the action out but the reply is cut off: never
    // "created" or "deleted", never "failed" either; the list is reloaded.
    open();
    // Meant for the creation alone: the reload that follows has to succeed, or the new group
    // couldn't appear.
    demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    const QPointer<BulkGroupSheet> bulk = openBulk();
    paste(bulk, u"Unconfirmed"_s, u"0770000931"_s);
    QTest::mouseClick(bulk->createButton(), Qt::LeftButton);
    // Ends on either outcome, so that a sheet that closed by mistake is reported by the next line
    // at once and not as a wait that ran out. Testing the pointer first avoids reading a deleted
    // sheet.
    QTRY_VERIFY(!bulk || !bulk->isSaving());
    QVERIFY2(bulk, "the sheet closed");
    QCOMPARE(bulk->errorMessage(), std::optional(GroupsModel::unconfirmedCreateText));
    QVERIFY(!toast());
    QTRY_VERIFY(groupNames().contains(u"Unconfirmed"_s));
    // The first load and the one after the lost reply.
    QCOMPARE(requests(u"GET", u"contact-groups"), 2);
    bulk->close();
    QTRY_VERIFY(!bulk);

    ConfirmDialogs::setHandler([](const ConfirmRequest&) { return true; });
    demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    QTest::mouseClick(m_page->grid()->card(1)->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, GroupsModel::unconfirmedDeleteText);
    // The third load, since only the portal knows whether the deletion took place. It did, so the
    // card goes with that load.
    QTRY_COMPARE(requests(u"GET", u"contact-groups"), 3);
    QTRY_VERIFY(!m_page->grid()->card(1));
}

void tst_groupsview::failedReloadKeepsTheReport()
{
    // The group is made, the list that should show it fails: the user is
    // still told it was made, and that the list is not current.
    open();
    // Comes after the first load, so there is a good list to keep. Only GET fails; the creation
    // itself still works.
    demo().overrideReply(u"GET"_s, u"contact-groups"_s, 500, QJsonObject{{"message", "Down"}});
    const QPointer<BulkGroupSheet> bulk = openBulk();
    paste(bulk, u"Made"_s, u"0770000951"_s);
    QTest::mouseClick(bulk->createButton(), Qt::LeftButton);
    QTRY_VERIFY(!bulk);
    QTRY_COMPARE(requests(u"GET", u"contact-groups"), 2);
    // Waits for the ending and not for just any toast, as the report of the creation can come
    // before the reload has failed.
    QTRY_VERIFY(toast() && toast()->text.endsWith(GroupsModel::staleListText));
    // Still a success, since the failed reload takes nothing back from the creation. The text also
    // shows the singular for one contact.
    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, u"Group \"Made\" created with 1 contact. "_s + GroupsModel::staleListText);

    // The same for a deletion whose reply was lost.
    ConfirmDialogs::setHandler([](const ConfirmRequest&) { return true; });
    demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    // The card is still there to click because the failed reload kept the old list.
    QTest::mouseClick(m_page->grid()->card(1)->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(requests(u"GET", u"contact-groups"), 3);
    QTRY_COMPARE(toast()->text, GroupsModel::unconfirmedDeleteText + u' ' + GroupsModel::staleListText);
    QCOMPARE(toast()->kind, Kind::Error);
}

void tst_groupsview::closingSheetsMidRequest()
{
    open();
    // Every reply now takes 300 ms, long enough to close a sheet while its request is still
    // running.
    demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 300ms});
    // A creating sheet closed mid-request: the creation still lands.
    QPointer<BulkGroupSheet> bulk = openBulk();
    paste(bulk, u"Closed early"_s, u"0770000941"_s);
    QTest::mouseClick(bulk->createButton(), Qt::LeftButton);
    // Shows that the request is still running; otherwise Escape would only close a finished sheet.
    QVERIFY(bulk->isSaving());
    QTest::keyClick(bulk, Qt::Key_Escape);
    QTRY_VERIFY(!bulk);
    // The sheet is already gone, so the report has to come from the page and its model, which
    // outlive it.
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Success);
    QTRY_VERIFY(groupNames().contains(u"Closed early"_s));

    // Sheets closed while their own loads run: aborted, nothing left behind.
    QPointer<ManualGroupSheet> manual = openManual();
    // If the load had already ended, closing the sheet would no longer test an aborted one.
    QVERIFY(manual->isLoading());
    manual->close();
    QTRY_VERIFY(!manual);
    QPointer<GroupMembersSheet> members = openMembers(2);
    QVERIFY(members->isLoading());
    members->close();
    QTRY_VERIFY(!members);
    // Ends the delays once both sheets are gone; the last check makes sure that the page doesn't
    // still hold one of them as open.
    demo().clearFaults();
    QVERIFY(!m_page->openSheet());
}

void tst_groupsview::closingThePageMidRequest()
{
    open();
    demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 300ms});
    ManualGroupSheet* manual = openManual();
    // The contacts are delayed as well, and selectAll() needs them.
    QTRY_VERIFY(!manual->isLoading());
    manual->selectAll();
    QTest::keyClicks(manual->nameField()->edit(), u"Gone"_s);
    QTest::mouseClick(manual->createButton(), Qt::LeftButton);
    QVERIFY(manual->isSaving());
    // Puts a load of the list in flight next to the creation, so the page goes away with requests
    // of both kinds open.
    model()->startLoad();
    // Waits until the portal has received the creation. Without this the page could go before the
    // request was sent, and no late reply would follow.
    QTRY_COMPARE(requests(u"POST", u"contact-groups"), 1);
    // Only the page goes; the shell and the portal stay, so the late replies really are sent.
    m_page.reset();
    // The portal sends its held replies after the delay, to requests the
    // page aborted: nothing may touch the page then (ASan).
    QTRY_VERIFY(m_portal->isQuiet());
}

// Needs the full application object, because these tests create widgets, move the focus and use
// the clipboard.
QTEST_MAIN(tst_groupsview)
#include "tst_groupsview.moc"
