// The contacts page against the demo portal: the first load and the failed
// ones, the search and network filter with the statistics beside them, the
// empty states, and removal with its confirmation and every kind of answer.
#include "ContactsPageFixture.h"

#include "pages/contacts/ContactStatsRow.h"
#include "support/AccessibleDriver.h"
#include "pages/contacts/NetworkFilterChips.h"
#include "pages/contacts/AddContactSheet.h"
#include "pages/contacts/BulkContactsSheet.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SearchField.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using Kind = ToastMessage::Kind;

namespace {

// One number of every prefix and both forms of a Dialog number.
const QStringList fixtureNumbers{u"0771234567"_s, u"+94771234567"_s, u"0712345678"_s, u"0701112233"_s,
                                 u"0721234567"_s, u"0781234500"_s,   u"0751234567"_s, u"0741234567"_s,
                                 u"0761234567"_s, u"0791234567"_s,   u"12"_s};

// `count` contacts, all shown.
void fillRows(ContactListModel& rows, int count)
{
    QList<Contact> contacts;
    QList<qsizetype> shown;
    contacts.reserve(count);
    shown.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Ids start at 1 while rows start at 0, so row i holds id i + 1. Adding 1000000 keeps
        // seven digits after the 077 prefix: row 0 is 0771000000, and row 999999 of the largest
        // grid is 0771999999.
        contacts.append(Contact{i + 1, u"077%1"_s.arg(1000000 + i), std::nullopt});
        // What is shown is a list of positions in the contacts, not of ids. Here it is the
        // identity, so a row number and a contact's position are the same thing in the tests built
        // on this.
        shown.append(i);
    }
    rows.setRows(contacts, shown);
}

// A grid of `count` contacts in a page that scrolls, three columns wide.
struct GridInPage
{
    // The model is filled before the view gets it, so the view starts from the complete list. The
    // scroll area takes ownership of the content widget, and the layout puts the view under that
    // widget, so neither needs deleting here.
    explicit GridInPage(int count)
    {
        fillRows(rows, count);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        view = new ContactGridView;
        view->setModel(&rows);
        column->addWidget(view);
        // Without this the content would keep its own size. Resizable content follows the page's
        // width, which decides the columns, and can grow as tall as the grid asks.
        page.setWidgetResizable(true);
        page.setWidget(content);
        // A bare view 1000 wide makes four columns (see everyTileIsPainted_data). In here the
        // layout's margins and the page's scroll bar take some of that width, which leaves three.
        page.resize(1000, 600);
        page.show();
    }
    // Where a tile is in the page's view.
    QRect inPage(int row) const
    {
        // The tile's rectangle is in the coordinates of the grid's own viewport, which moves with
        // the page. Mapping its corner up to the page's viewport takes in both kinds of scrolling;
        // the size is unaffected, since the mapping only shifts.
        const QRect tile = view->visualRect(rows.index(row));
        return {view->viewport()->mapTo(page.viewport(), tile.topLeft()), tile.size()};
    }
    // Layout catches up through the event loop, so tests poll this before they measure or scroll.
    // The content must enclose the whole grid, and a grid that scrolls its own rows must also fit
    // in the page's viewport. Positions read earlier may still shift.
    bool settled() const
    {
        return page.widget()->rect().contains(view->geometry())
            && (!view->scrollsRows() || view->height() <= page.viewport()->height());
    }

    // Declared before the page so that it is destroyed after it: the page takes the view down with
    // it, and the view still points at this model until then.
    ContactListModel rows;
    QScrollArea page;
    ContactGridView* view;
};

} // namespace

// Qt Test finds the tests through the private slots of the QObject base, which moc requires to
// come first. The fixture base supplies the page, the portal and the helpers that the tests call
// without a prefix.
class tst_contactsview : public QObject, public ContactsPageFixture
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the first test, so the fonts are in place before a page is built or a
    // tile is measured.
    void initTestCase() { installAppFonts(); }
    // Qt Test calls this and cleanup() around each data row, not just around each function, so an
    // override or a removal made for one row of removal() is followed by a fresh setUp() before
    // the next.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void firstLoadShowsTheLoaderThenTheList();
    void failedFirstLoad_data();
    void failedFirstLoad();
    void failedReloadKeepsTheLastGoodList();
    void expiredSessionSignsOut();
    void searchAndFilter_data();
    void searchAndFilter();
    void emptyListOffersBothSheets();
    void countsUseTheLocalesGrouping();
    void removal_data();
    void removal();
    void removalBusyUntilItsReply();
    void removingTheLastContact();
    void tilesThroughTheAccessibilityBus();
    void closingThePageMidRemoval();
    void removalWhoseReplyNeverCame();
    void everyTileIsPainted_data();
    void everyTileIsPainted();
    void tooManyRowsForOneWidget();
    void keysMoveBetweenTiles_data();
    void keysMoveBetweenTiles();
    void hoverFollowsThePointerAsTheGridScrolls_data();
    void hoverFollowsThePointerAsTheGridScrolls();

private:
    // These helpers read the text off the widgets rather than from the model, so a comparison with
    // the portal's data covers the whole way from reply to screen.
    QString label(const QString& name) const { return find<PlainLabel>(name)->text(); }
    // The statistics' numbers are in a ShrinkingLabel, the sentence about this month in a
    // PlainLabel. The lookup goes by type as well as by name, so a number needs this helper and
    // the sentence needs label().
    QString figure(const QString& name) const { return find<ShrinkingLabel>(name)->text(); }
    QString countBadge() const { return find<CapsuleBadge>(u"contactsCount"_s)->text(); }
    ContentUnavailablePanel* empty() const { return find<ContentUnavailablePanel>(u"contactsEmpty"_s); }
};

void tst_contactsview::firstLoadShowsTheLoaderThenTheList()
{
    // With false, open() comes back while the first load is still running, which is what lets the
    // loader be seen. The checks up to the first QTRY must not run the event loop, or the reply
    // could arrive in between.
    ContactsView* page = open(false);
    auto* loader = find<PageLoader>(u"pageLoader"_s);
    QVERIFY(model()->isLoading());
    QVERIFY(loader->isVisible());
    QVERIFY(!find(u"contactsCard"_s)->isVisible());
    QCOMPARE(loader->accessibleName(), u"Loading Contacts"_s);

    QTRY_VERIFY(!model()->isLoading());
    QVERIFY(!loader->isVisible());
    QVERIFY(grid()->isVisible());
    QVERIFY(!empty()->isVisible());
    QCOMPARE(requests(u"GET", u"contacts"), 1);

    // The server's order (newest first), every contact, the figures of all.
    const QList<DemoContact>& stored = demo().state().contacts;
    QCOMPARE(model()->shownContacts()->rowCount(), stored.size());
    // The portal keeps its contacts oldest first and the page shows them the other way round, so
    // the last one stored is the first one shown.
    QCOMPARE(shownNumbers().first(), stored.last().phone);
    QCOMPARE(countBadge(), QString::number(stored.size()));
    QCOMPARE(figure(u"totalContacts"_s), QString::number(stored.size()));
    // Midnight local time on a fixed date. It agrees with the label only while the page's current
    // month is March 2025, so a change to the demo's clock has to be made here too.
    const QDateTime monthStart(QDate(2025, 3, 1), QTime(0, 0));
    const auto thisMonth = std::count_if(stored.begin(), stored.end(),
                                         [&](const DemoContact& c) { return c.createdAt >= monthStart; });
    // Guards the next comparison: with no contact in the month, a label stuck at 0 would pass.
    QVERIFY(thisMonth > 0);
    QCOMPARE(label(u"addedThisMonth"_s), QString::number(thisMonth) + u" added this month"_s);
    // The expected count sorts the numbers with the page's own MobileNetwork, so this checks the
    // counting and not the prefixes. Those are pinned by literal numbers in
    // searchAndFilter_data().
    qint64 dialog = 0;
    for (const DemoContact& c : stored)
        dialog += MobileNetwork(c.phone) == MobileNetwork::Dialog;
    QCOMPARE(figure(u"networkCount:Dialog"_s), QString::number(dialog));

    // Tiles are laid out in adaptive columns and speak their contact.
    QVERIFY(grid()->grid().columns >= 3);
    // The widget is as tall as all of its rows together, so at this size it is the page that
    // scrolls and not the grid.
    QCOMPARE(grid()->height(), grid()->grid().height(int(stored.size())));
    const QModelIndex first = model()->shownContacts()->index(0);
    QVERIFY(first.data(Qt::AccessibleTextRole).toString().startsWith(stored.last().phone + u", "_s));
    // Goes from index to rectangle and back to the index, which shows that painting geometry and
    // hit testing agree.
    QCOMPARE(grid()->indexAt(grid()->visualRect(first).center()), first);
    QVERIFY(!toast());
    Q_UNUSED(page);
}

void tst_contactsview::failedFirstLoad_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    // The server's own message is deliberately different from the toast the test expects: a failed
    // load is reported in the page's words.
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Down for maintenance"})");
    // From here on the status is 200 and only the body is wrong. A load must count these as
    // failures and not as an account with no contacts, which would look the same apart from the
    // toast.
    QTest::newRow("null") << 200 << QByteArray("null");
    QTest::newRow("an object, not a list") << 200 << QByteArray(R"({"data":[]})");
    QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>");
    QTest::newRow("empty body") << 200 << QByteArray();
}

void tst_contactsview::failedFirstLoad()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    // Set before open(), since opening the page sends the request.
    demo().overrideRawReply(u"GET"_s, u"contacts"_s, status, body);
    open();

    QVERIFY(!find(u"pageLoader"_s)->isVisible());
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, u"Failed to load contacts"_s);
    // With no earlier list to fall back on, a failed first load ends in the same empty state as an
    // account without contacts. Only the toast tells them apart.
    QVERIFY(empty()->isVisible());
    QCOMPARE(empty()->title(), u"No contacts yet"_s);
    QCOMPARE(figure(u"totalContacts"_s), u"0"_s);
}

void tst_contactsview::failedReloadKeepsTheLastGoodList()
{
    open();
    // Taken as a number now, because the portal's list is shortened further down and the later
    // checks compare with the count before that.
    const int stored = int(demo().state().contacts.size());
    QTest::keyClicks(find<SearchField>(u"contactsSearch"_s)->lineEdit(), u"07"_s);
    // Kept to compare the rows themselves after the failure; a count alone would miss a list that
    // had been replaced or had lost its search.
    const QStringList narrowed = shownNumbers();

    // The top bar's refresh fails: the list, the search and the figures stay.
    demo().overrideReply(u"GET"_s, u"contacts"_s, 503, QJsonObject{{"message", "Busy"}});
    QTest::mouseClick(find(u"refreshButton"_s), Qt::LeftButton);
    // Checked right after the click, while the reload is still out: the loader belongs to the
    // first load, and a reload leaves the list in view.
    QVERIFY(!find(u"pageLoader"_s)->isVisible());
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, u"Failed to load contacts"_s);
    QCOMPARE(requests(u"GET", u"contacts"), 2);
    QCOMPARE(model()->contacts().size(), stored);
    QCOMPARE(shownNumbers(), narrowed);
    QCOMPARE(find<SearchField>(u"contactsSearch"_s)->text(), u"07"_s);
    QCOMPARE(figure(u"totalContacts"_s), QString::number(stored));

    // The next good reply replaces it, search still applied.
    demo().clearOverrides();
    // Makes the good reply differ from the list that was kept. Otherwise the count would be right
    // even if the reply had been ignored.
    demo().state().contacts.removeFirst();
    QTest::mouseClick(find(u"refreshButton"_s), Qt::LeftButton);
    QTRY_COMPARE(model()->contacts().size(), stored - 1);
    QCOMPARE(model()->search(), u"07"_s);
}

void tst_contactsview::expiredSessionSignsOut()
{
    demo().overrideReply(u"GET"_s, u"contacts"_s, 401, QJsonObject{{"message", "Unauthenticated."}});
    open();
    // The 401 is signalled once for the sign-out, and the page still reports its failed load as it
    // would any other.
    QCOMPARE(unauthorized(), 1);
    QCOMPARE(toast()->text, u"Failed to load contacts"_s);
}

void tst_contactsview::searchAndFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chip");   // "All", "Dialog", …
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("everything") << "" << "All" << fixtureNumbers;
    // The search compares digits. With letters only there is nothing left to compare, so the whole
    // list stays.
    QTest::newRow("letters filter nothing") << "abc" << "All" << fixtureNumbers;
    // The international form of the same number has the digits 94771234567, which do not contain
    // 077, so only the local form is found. The two forms are not converted into each other.
    QTest::newRow("local form") << "077" << "All" << QStringList{u"0771234567"_s};
    QTest::newRow("international form") << "+9477" << "All" << QStringList{u"+94771234567"_s};
    // Reduced to its digits this is 0712345, which begins 0712345678 and occurs in no other
    // fixture number.
    QTest::newRow("formatted digits") << "(071) 234-5" << "All" << QStringList{u"0712345678"_s};
    QTest::newRow("dialog") << "" << "Dialog"
                            << QStringList{u"0771234567"_s, u"+94771234567"_s, u"0741234567"_s, u"0761234567"_s};
    QTest::newRow("mobitel") << "" << "Mobitel" << QStringList{u"0712345678"_s, u"0701112233"_s};
    QTest::newRow("hutch") << "" << "Hutch" << QStringList{u"0721234567"_s, u"0781234500"_s};
    QTest::newRow("airtel") << "" << "Airtel" << QStringList{u"0751234567"_s};
    // The five networks split the eleven numbers without overlap: 4 Dialog, 2 Mobitel, 2 Hutch, 1
    // Airtel and these 2. A new fixture number changes one of these rows and the totals in
    // searchAndFilter().
    QTest::newRow("other: unknown prefix and short") << "" << "Other" << QStringList{u"0791234567"_s, u"12"_s};
    // 4567 also occurs in numbers of other networks, such as 0721234567 and 0712345678. They are
    // missing here because a contact has to pass both the search and the chip.
    QTest::newRow("search within a network") << "4567" << "Dialog"
                                             << QStringList{u"0771234567"_s, u"+94771234567"_s, u"0741234567"_s,
                                                            u"0761234567"_s};
    QTest::newRow("nothing matches") << "0000" << "All" << QStringList{};
    // 075 does match 0751234567, but that is an Airtel number, so the two conditions together
    // leave nothing.
    QTest::newRow("network without a match") << "075" << "Hutch" << QStringList{};
}

void tst_contactsview::searchAndFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, chip);
    QFETCH(QStringList, shown);

    // Two days back must still lie in the portal's current month, because all eleven are expected
    // under "added this month" below.
    serveContacts(fixtureNumbers, portal().now().addDays(-2));
    open();
    QTest::keyClicks(find<SearchField>(u"contactsSearch"_s)->lineEdit(), typed);
    auto* chipButton = find<QAbstractButton>(u"networkChip:"_s + chip);
    QTest::mouseClick(chipButton, Qt::LeftButton);
    // A chosen chip stays chosen when clicked again.
    QTest::mouseClick(chipButton, Qt::LeftButton);
    QVERIFY(chipButton->isChecked());
    for (QAbstractButton* other : page()->findChildren<QAbstractButton*>()) {
        if (other->objectName().startsWith(u"networkChip:"_s) && other != chipButton)
            QVERIFY2(!other->isChecked(), qPrintable(other->objectName()));
    }

    QCOMPARE(shownNumbers(), shown);
    QCOMPARE(countBadge(), QString::number(shown.size()));
    QCOMPARE(grid()->isVisible(), !shown.isEmpty());
    QCOMPARE(empty()->isVisible(), shown.isEmpty());
    if (shown.isEmpty()) {
        QCOMPARE(empty()->title(), u"No matching contacts"_s);
        QCOMPARE(empty()->description(), u"Try a different number or network."_s);
        // The buttons for adding contacts belong to a list that is really empty. When a search or
        // a chip hides everything, the panel only suggests changing those.
        QVERIFY(!empty()->actionsVisible());
    }
    // The figures are the whole list's, whatever is shown.
    QCOMPARE(figure(u"totalContacts"_s), u"11"_s);
    QCOMPARE(label(u"addedThisMonth"_s), u"11 added this month"_s);
    QCOMPARE(figure(u"networkCount:Dialog"_s), u"4"_s);
    QCOMPARE(figure(u"networkCount:Other"_s), u"2"_s);

    // "All networks" clears the filter; the search stays.
    QTest::mouseClick(find(u"networkChip:All"_s), Qt::LeftButton);
    // "All" is held as no filter at all, not as a network of its own.
    QVERIFY(!model()->networkFilter());
    QVERIFY(find<QAbstractButton>(u"networkChip:All"_s)->isChecked());
    // The model keeps the text as typed, such as "(071) 234-5", and not the digits it compares
    // with.
    QCOMPARE(model()->search(), typed);
}

void tst_contactsview::emptyListOffersBothSheets()
{
    serveContacts({});
    open();
    QVERIFY(!grid()->isVisible());
    QVERIFY(empty()->isVisible());
    QCOMPARE(empty()->title(), u"No contacts yet"_s);
    QCOMPARE(empty()->description(), u"Add numbers one at a time or upload a CSV to build your contact list."_s);
    QVERIFY(empty()->actionsVisible());
    QCOMPARE(countBadge(), u"0"_s);
    QCOMPARE(figure(u"totalContacts"_s), u"0"_s);
    QCOMPARE(label(u"addedThisMonth"_s), u"0 added this month"_s);
    for (const MobileNetwork network : MobileNetwork::allCases())
        QCOMPARE(figure(u"networkCount:"_s + network.name()), u"0"_s);
    QVERIFY(!toast());

    // A search on an empty list still shows the empty list's state.
    QTest::keyClicks(find<SearchField>(u"contactsSearch"_s)->lineEdit(), u"077"_s);
    // The title depends on whether there are any contacts at all and not on whether the search
    // matched, so it must not turn into "No matching contacts".
    QCOMPARE(empty()->title(), u"No contacts yet"_s);

    QTest::mouseClick(find(u"emptyBulkUploadButton"_s), Qt::LeftButton);
    QVERIFY(qobject_cast<BulkContactsSheet*>(page()->openSheet()));
    // A second click while a sheet is open opens nothing more.
    page()->showAddSheet();
    QCOMPARE(page()->findChildren<SheetDialog*>().size(), 1);
    page()->openSheet()->reject();
    // The sheet is let go through the event loop. The next click has to wait for that, since the
    // page opens nothing while it still has a sheet.
    QTRY_VERIFY(!page()->openSheet());

    QTest::mouseClick(find(u"emptyAddContactButton"_s), Qt::LeftButton);
    QVERIFY(qobject_cast<AddContactSheet*>(page()->openSheet()));
    page()->openSheet()->reject();
    QTRY_VERIFY(!page()->openSheet());
    QCOMPARE(find(u"emptyAddContactButton"_s)->accessibleName(), u"Add Contact"_s);
}

void tst_contactsview::countsUseTheLocalesGrouping()
{
    // Set before the page is built, so its first texts already use this locale. The expected
    // strings need the comma that US English puts between thousands.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList numbers;
    // The numbers run from 0771000000 to 0771001249, all with a Dialog prefix, and are served as
    // created now. That makes the badge, the total, the month and the network show the same 1,250.
    for (int i = 0; i < 1250; ++i)
        numbers.append(u"077%1"_s.arg(1000000 + i));
    serveContacts(numbers, portal().now());
    open();
    QCOMPARE(countBadge(), u"1,250"_s);
    QCOMPARE(figure(u"totalContacts"_s), u"1,250"_s);
    QCOMPARE(label(u"addedThisMonth"_s), u"1,250 added this month"_s);
    QCOMPARE(figure(u"networkCount:Dialog"_s), u"1,250"_s);
}

void tst_contactsview::removal_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("status");      // 0: the portal's own answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("toastText"); // empty: no toast

    QTest::newRow("confirmed") << true << 0 << QByteArray() << true << "Contact removed.";
    QTest::newRow("cancelled") << false << 0 << QByteArray() << false << "";
    // A reply need not say that it succeeded: an object without "success": false counts as done.
    QTest::newRow("an empty object is done") << true << 200 << QByteArray("{}") << true << "Contact removed.";
    QTest::newRow("server's message is not shown")
        << true << 200 << QByteArray(R"({"success":true,"message":"Deleted!"})") << true << "Contact removed.";
    // This is the one case where the server's words reach the user: a 2xx object that refuses and
    // gives a reason. The 404 further down has a message too, but gets the general text.
    QTest::newRow("refused in a 2xx body")
        << true << 200 << QByteArray(R"({"success":false,"message":"Contact is used by a scheduled SMS."})") << false
        << "Contact is used by a scheduled SMS.";
    QTest::newRow("refused without a message") << true << 200 << QByteArray(R"({"success":false})") << false
                                               << "Failed to remove contact.";
    QTest::newRow("not found") << true << 404 << QByteArray(R"({"message":"Contact not found."})") << false
                               << "Failed to remove contact.";
    // A success status is not enough. The reply has to be a JSON object, so an empty body and a
    // list both count as failures and the contact stays.
    QTest::newRow("empty 204") << true << 204 << QByteArray() << false << "Failed to remove contact.";
    QTest::newRow("not an object") << true << 200 << QByteArray("[]") << false << "Failed to remove contact.";
}

void tst_contactsview::removal()
{
    QFETCH(bool, confirmed);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, removed);
    QFETCH(QString, toastText);

    open();
    // The second tile, so that code which removed the first row whatever was clicked would fail.
    // It is held as a copy because the row is gone after a successful removal.
    const Contact target = model()->shownContacts()->contactAt(1);
    const int before = int(model()->contacts().size());
    // Status 0 leaves the portal to carry out the removal itself. Any other status replaces its
    // answer for this one contact's path.
    if (status != 0)
        demo().overrideRawReply(u"DELETE"_s, u"contacts/"_s + QString::number(target.id), status, body);

    QList<ConfirmRequest> asked;
    // The handler answers in place of a dialog. It captures locals by reference, so it must not be
    // called once this function has returned.
    ConfirmDialogs::setHandler([&](const ConfirmRequest& request) {
        asked.append(request);
        return confirmed;
    });
    clickDelete(1);
    // The question has been asked by now, yet the contact is still pending: the answer is acted on
    // later, from the event loop. That is why the clearing below is waited for.
    QCOMPARE(model()->pendingDelete(), std::optional(target));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].title, u"Remove "_s + target.phoneNumber + u"?"_s);
    QCOMPARE(asked[0].message, u"The number is removed from your contacts. Existing contact groups keep their own copy."_s);
    QCOMPARE(asked[0].confirmTitle, u"Remove Contact"_s);
    QVERIFY(asked[0].destructive);

    // The answer clears the pending contact either way.
    QTRY_VERIFY(!model()->pendingDelete());
    if (toastText.isEmpty()) {
        QVERIFY(!toast());
        // A refused confirmation sends nothing to the server, and the checks below then expect the
        // list and counts unchanged.
        QCOMPARE(requests(u"DELETE", u"contacts/"_s + QString::number(target.id)), 0);
    } else {
        QTRY_VERIFY(toast());
        QCOMPARE(toast()->kind, removed ? Kind::Success : Kind::Error);
        QCOMPARE(toast()->text, toastText);
        QCOMPARE(requests(u"DELETE", u"contacts/"_s + QString::number(target.id)), 1);
    }
    // The busy mark has to go after a failure as well, because a marked contact ignores its button
    // and the Delete key.
    QVERIFY(!model()->isRemoving(target.id));
    QCOMPARE(shownNumbers().contains(target.phoneNumber), !removed);
    QCOMPARE(int(model()->contacts().size()), removed ? before - 1 : before);
    QCOMPARE(countBadge(), QString::number(removed ? before - 1 : before));
    QCOMPARE(figure(u"totalContacts"_s), QString::number(removed ? before - 1 : before));
    // A removal never reloads the list.
    QCOMPARE(requests(u"GET", u"contacts"), 1);
}

void tst_contactsview::removalBusyUntilItsReply()
{
    open();
    const Contact target = model()->shownContacts()->contactAt(0);
    int asked = 0;
    ConfirmDialogs::setHandler([&](const ConfirmRequest&) {
        ++asked;
        return true;
    });
    // The request is out; its reply comes from the event loop.
    QCoro::connect(model()->remove(target), model(), [] {});
    QVERIFY(model()->isRemoving(target.id));
    QVERIFY(model()->shownContacts()->index(0).data(ContactListModel::RemovingRole).toBool());

    // The tile's button and the Delete key do nothing meanwhile.
    clickDelete(0);
    grid()->setFocus();
    grid()->setCurrentIndex(model()->shownContacts()->index(0));
    // The key acts on the current tile of a focused grid, so both are set first. Without them the
    // key would do nothing for the wrong reason and the check would prove nothing.
    QTest::keyClick(grid(), Qt::Key_Delete);
    QCOMPARE(asked, 0);
    QVERIFY(!model()->pendingDelete());

    QTRY_VERIFY(!model()->isRemoving(target.id));
    QCOMPARE(requests(u"DELETE", u"contacts/"_s + QString::number(target.id)), 1);
    QVERIFY(!shownNumbers().contains(target.phoneNumber));
    QCOMPARE(toast()->text, u"Contact removed."_s);

    // The key asks for the current tile's removal once nothing is in flight.
    grid()->setCurrentIndex(model()->shownContacts()->index(0));
    QTest::keyClick(grid(), Qt::Key_Delete);
    QCOMPARE(asked, 1);
}

// A reader meets a list of tiles: a tile's action makes it current, so that
// Delete (which its description offers) asks about that contact and no
// other; its delete button is its child and asks too.
void tst_contactsview::tilesThroughTheAccessibilityBus()
{
    open();
    QList<QString> asked;
    ConfirmDialogs::setHandler([&](const ConfirmRequest& request) {
        asked.append(request.title);
        // Refusing each question keeps the list as it is, so rows 0 and 2 and their accessible
        // children stay the same contacts through all three questions.
        return false;
    });
    const Contact first = model()->shownContacts()->contactAt(0);
    const Contact third = model()->shownContacts()->contactAt(2);
    QAccessibleInterface* list = AccessibleDriver::of(grid());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), model()->shownContacts()->rowCount());
    QAccessibleInterface* tile = list->child(2);
    QCOMPARE(tile->role(), QAccessible::ListItem);
    QVERIFY(tile->text(QAccessible::Name).startsWith(third.phoneNumber + u", "_s));
    QCOMPARE(tile->text(QAccessible::Description), u"Press Delete to remove this contact"_s);

    // The pointer chose the first tile; the reader acts on the third.
    clickDelete(0);
    QTRY_COMPARE(asked.size(), 1);
    // The first answer has to be dealt with before the next removal is asked for, since one
    // pending contact is held at a time.
    QTRY_VERIFY(!model()->pendingDelete());
    QVERIFY(AccessibleDriver::act(tile, QAccessibleActionInterface::pressAction()));
    // Pressing the tile only moves the current index and asks nothing. The key that follows must
    // then concern the third contact and not the first, which the pointer chose.
    QCOMPARE(grid()->currentIndex().row(), 2);
    QVERIFY(tile->state().selected);
    QTest::keyClick(grid(), Qt::Key_Delete);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.last(), u"Remove "_s + third.phoneNumber + u"?"_s);
    QTRY_VERIFY(!model()->pendingDelete());

    QAccessibleInterface* remove = list->child(0)->child(0);
    QCOMPARE(remove->role(), QAccessible::Button);
    QCOMPARE(remove->text(QAccessible::Name), u"Remove contact "_s + first.phoneNumber);
    QCOMPARE(remove->parent(), list->child(0));
    QVERIFY(AccessibleDriver::act(remove, QAccessibleActionInterface::pressAction()));
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.last(), u"Remove "_s + first.phoneNumber + u"?"_s);
}

void tst_contactsview::removingTheLastContact()
{
    serveContacts({u"0771234567"_s});
    open();
    ConfirmDialogs::setHandler([](const ConfirmRequest&) { return true; });
    // The path assumes that the only contact served has id 1.
    demo().overrideReply(u"DELETE"_s, u"contacts/1"_s, 200, QJsonObject{{"success", true}});
    clickDelete(0);
    // There is no toast for the first polls, so an empty message stands in until one arrives.
    QTRY_COMPARE(toast().value_or(ToastMessage{}).text, u"Contact removed."_s);
    QVERIFY(empty()->isVisible());
    QCOMPARE(empty()->title(), u"No contacts yet"_s);
    QVERIFY(empty()->actionsVisible());
    // The empty state comes from taking the row out locally; the list is not fetched again to find
    // that out.
    QCOMPARE(requests(u"GET", u"contacts"), 1);
}

void tst_contactsview::removalWhoseReplyNeverCame()
{
    // The server removed it but the reply was cut off: not "Failed", and the
    // list is reloaded to show what the server holds.
    open();
    const Contact target = model()->shownContacts()->contactAt(0);
    ConfirmDialogs::setHandler([](const ConfirmRequest&) { return true; });
    // One fault is queued for the next request, and the rate of 0 adds no random ones. It is set
    // after open() so that the DELETE meets it and not the first load; the reload that follows
    // gets a whole reply.
    demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    clickDelete(0);
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, ContactsModel::unconfirmedRemoveMessage);
    // One load from opening the page and one started by the unconfirmed removal. An ordinary
    // refusal, by contrast, leaves the count at 1 in removal().
    QTRY_COMPARE(requests(u"GET", u"contacts"), 2);
    QTRY_VERIFY(!shownNumbers().contains(target.phoneNumber));
    QVERIFY(!model()->isRemoving(target.id));
}

void tst_contactsview::closingThePageMidRemoval()
{
    open();
    const Contact target = model()->shownContacts()->contactAt(0);
    QCoro::connect(model()->remove(target), model(), [] {});
    QVERIFY(model()->isRemoving(target.id));
    // The page goes before the reply: its request ends with it.
    closePage();
    // A new page's first load runs the event loop past whatever came back.
    open();
    QVERIFY(!toast());
    // The portal may or may not have carried out the removal before the page went, so the new list
    // is compared with what the portal holds now and not with a fixed count.
    QCOMPARE(int(model()->contacts().size()), int(demo().state().contacts.size()));
}

void tst_contactsview::everyTileIsPainted_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");

    // The list view's cells must make the same rows as the tiles, also when
    // the width divides evenly.
    QTest::newRow("four columns, even") << 1000 << 4;
    // Together with the widths on either side this pins the step from three columns to four. A
    // list view that wraps a cell early at such a width would no longer match the grid's own
    // figures.
    QTest::newRow("a point short of four") << 995 << 3;
    QTest::newRow("four columns, a point more") << 1001 << 4;
    QTest::newRow("two columns, exactly") << 492 << 2;
    QTest::newRow("one column, narrow") << 200 << 1;
}

void tst_contactsview::everyTileIsPainted()
{
    QFETCH(int, width);
    QFETCH(int, columns);

    QList<Contact> contacts;
    QList<qsizetype> shown;
    // Ten tiles leave the last row short at three columns (3 + 3 + 3 + 1) and at four (4 + 4 + 2),
    // so partly filled rows are covered as well.
    for (int i = 0; i < 10; ++i) {
        contacts.append(Contact{i + 1, u"077%1"_s.arg(1000000 + i), std::nullopt});
        shown.append(i);
    }
    ContactListModel rows;
    rows.setRows(contacts, shown);
    ContactGridView view;
    view.setModel(&rows);
    // The height of 100 is only a start: the view is expected to grow to the height of all its
    // rows, which the next wait checks.
    view.resize(width, 100);
    view.show();
    QTRY_COMPARE(view.height(), view.grid().height(10));
    QCOMPARE(view.grid().columns, columns);

    const QImage image = view.grab().toImage();
    for (int row = 0; row < 10; ++row) {
        // The left edge of the tile's disc: Dialog red at 10 % on white.
        const QRect tile = view.visualRect(rows.index(row));
        // Image pixels are taken as widget points here, which holds at a device pixel ratio of 1.
        const QColor disc = image.pixelColor(tile.left() + 14, tile.center().y());
        // On bare white, red and green are equal and the margin of 8 is not met. The numbers all
        // begin with 077, so the same red is expected on each tile.
        QVERIFY2(disc.red() > disc.green() + 8, qPrintable(u"tile %1 not painted"_s.arg(row)));
    }
}

// A million contacts would make the grid taller than a widget can be (Qt
// clamps it, and the last tiles are out of reach): the grid takes the
// page's view and scrolls its rows, and its last tile is reachable.
void tst_contactsview::tooManyRowsForOneWidget()
{
    const int count = 1'000'000;
    GridInPage fixture(count);
    ContactGridView* view = fixture.view;
    QScrollArea& page = fixture.page;
    QVERIFY(QTest::qWaitForWindowExposed(&page, PellixTest::patienceMs));

    QTRY_VERIFY(view->scrollsRows());
    QTRY_VERIFY(view->height() <= page.viewport()->height());
    QVERIFY(page.widget()->height() < QWIDGETSIZE_MAX / 2);
    // The page holds the whole grid once its layout has caught up.
    QTRY_VERIFY(fixture.settled());
    // Two scroll bars are involved. The grid's own brings the last row into its viewport, and the
    // page's then brings the bottom of the grid into view.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    const QModelIndex last = fixture.rows.index(count - 1);
    QTRY_VERIFY(view->viewport()->rect().contains(view->visualRect(last)));
    QCOMPARE(view->indexAt(view->visualRect(last).center()), last);
    QVERIFY(view->viewport()->rect().contains(view->deleteButtonRect(count - 1)));
    QVERIFY(page.viewport()->rect().contains(fixture.inPage(count - 1)));

    // The last rows are drawn where they stand, up to the last tile.
    const QImage image = view->viewport()->grab().toImage();
    const int columns = view->grid().columns;
    // With three columns, 1,000,000 is 333,333 full rows and one more tile. The loop then runs
    // from row 999,996 to 999,999: the last full row and the single tile below it.
    for (int row = count - 1 - columns; row < count; ++row) {
        const QRect tile = view->visualRect(fixture.rows.index(row));
        // The grid's scroll bar counts rows and not pixels, so its value is multiplied by a tile's
        // height plus the gap to get the distance scrolled.
        QCOMPARE(tile, view->grid().tileRect(row).translated(0, -view->verticalScrollBar()->value() * (tile.height() + ContactGridView::spacing)));
        const QColor disc = image.pixelColor(tile.left() + 14, tile.center().y());
        QVERIFY2(disc.red() > disc.green() + 8, qPrintable(u"tile %1 not painted"_s.arg(row)));
    }
    // The place the tile after the last would take, moved by the same distance as the last tile.
    // Nothing may be drawn there.
    const QRect past = view->grid().tileRect(count).translated(0, view->visualRect(last).top() - view->grid().tileRect(count - 1).top());
    // Compares the spot where that tile's disc would be with one just above the place. The same
    // colour means bare background, and a place outside the viewport has nothing to compare.
    if (view->viewport()->rect().contains(past.center()))
        QCOMPARE(image.pixelColor(past.left() + 14, past.center().y()), image.pixelColor(past.center().x(), past.top() - 4));
}

void tst_contactsview::keysMoveBetweenTiles_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    // Three columns; -1: a page further, as many whole rows as the view shows.
    QTest::newRow("right") << 10 << 0 << int(Qt::Key_Right) << 1;
    // Left and Right follow the reading order and not the row: tile 3 begins the second row, and
    // the one before it, tile 2, ends the first.
    QTest::newRow("left from the first column") << 10 << 3 << int(Qt::Key_Left) << 2;
    QTest::newRow("right from the last column") << 10 << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("right at the last tile stays") << 10 << 9 << int(Qt::Key_Right) << 9;
    QTest::newRow("down") << 10 << 4 << int(Qt::Key_Down) << 7;
    QTest::newRow("up") << 10 << 4 << int(Qt::Key_Up) << 1;
    QTest::newRow("up in the first row stays") << 10 << 1 << int(Qt::Key_Up) << 1;
    QTest::newRow("down to the short last row") << 10 << 6 << int(Qt::Key_Down) << 9;
    // Straight down from 7 would be 10, which does not exist. The last row does have a tile, so
    // the key goes to it instead of staying put.
    QTest::newRow("down over a gap to the last tile") << 10 << 7 << int(Qt::Key_Down) << 9;
    QTest::newRow("down in the last row stays") << 10 << 9 << int(Qt::Key_Down) << 9;
    QTest::newRow("home") << 10 << 9 << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << 10 << 0 << int(Qt::Key_End) << 9;
    QTest::newRow("page down in the page") << 300 << 1 << int(Qt::Key_PageDown) << -1;
    QTest::newRow("end of a long page") << 300 << 0 << int(Qt::Key_End) << 299;
    QTest::newRow("end of a million") << 1'000'000 << 0 << int(Qt::Key_End) << 999'999;
    QTest::newRow("page down in a million") << 1'000'000 << 1 << int(Qt::Key_PageDown) << -1;
    QTest::newRow("home of a million") << 1'000'000 << 999'999 << int(Qt::Key_Home) << 0;
}

// The keys walk the tiles by columns and rows, and the page (or the grid,
// when it scrolls its own rows) follows to the tile they reach.
void tst_contactsview::keysMoveBetweenTiles()
{
    QFETCH(int, count);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    GridInPage fixture(count);
    ContactGridView* view = fixture.view;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.page, PellixTest::patienceMs));
    QTRY_VERIFY(fixture.settled());
    QCOMPARE(view->grid().columns, 3);
    if (to < 0) {
        // A page is measured by whichever viewport does the scrolling: the grid's own for a
        // million contacts, the page's for 300.
        const int shown = view->scrollsRows() ? view->viewport()->height() : fixture.page.viewport()->height();
        // n rows have n - 1 gaps between them, so one gap is added before dividing by a row and
        // its gap. The division drops a row that is partly visible. If five whole rows fit, the
        // target from tile 1 is 1 + 5 * 3 = 16.
        to = from + (shown + ContactGridView::spacing) / (view->grid().tileHeight + ContactGridView::spacing) * 3;
    }

    view->setFocus();
    view->setCurrentIndex(fixture.rows.index(from));
    QTest::keyClick(view, Qt::Key(key));
    QCOMPARE(view->currentIndex().row(), to);
    // Moving the current index is not enough, the tile has to be wholly visible in the page. This
    // is waited for because scrolling may follow the key later.
    QTRY_VERIFY2(fixture.page.viewport()->rect().contains(fixture.inPage(to)),
                 qPrintable(u"tile %1 out of view"_s.arg(to)));
    QCOMPARE(view->indexAt(view->visualRect(view->currentIndex()).center()), view->currentIndex());
}

void tst_contactsview::hoverFollowsThePointerAsTheGridScrolls_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("the page scrolls the grid") << 300;
    QTest::newRow("the grid scrolls its rows") << 1'000'000;
}

// The tile under the pointer shows its delete button at full strength; when
// a row scrolls by under a still pointer, the tile now under it does.
void tst_contactsview::hoverFollowsThePointerAsTheGridScrolls()
{
    QFETCH(int, count);
    GridInPage fixture(count);
    ContactGridView* view = fixture.view;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.page, PellixTest::patienceMs));
    QTRY_VERIFY(fixture.settled());
    const int columns = view->grid().columns;
    // Grabs just the button's rectangle, so the sampled pixel is counted from the button's corner:
    // the middle, near its lower edge. The colour tells a button at full strength from a faint
    // one.
    const auto strength = [&](int row) {
        const QRect button = view->deleteButtonRect(row);
        return view->viewport()->grab(button).toImage().pixelColor(button.width() / 2, button.height() - 3);
    };
    // Taken before any pointer has entered, from the first tile of the third row. It is the colour
    // of a button at rest that the later samples are held against.
    const QColor faint = strength(2 * columns);

    // The pointer comes to rest over the second row.
    const QPoint pointer = view->visualRect(fixture.rows.index(columns)).center();
    // Sent straight to the viewport, so the test does not depend on where the real pointer is. The
    // old position lies outside, as for a pointer that has just come in.
    QHoverEvent enter(QEvent::HoverEnter, pointer, view->viewport()->mapToGlobal(pointer), QPoint(-1, -1));
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(strength(columns) != faint);
    QCOMPARE(strength(2 * columns), faint);
    // Both ways move the tiles up by one row: the grid's scroll bar counts rows, so 1 is enough,
    // while the page's counts pixels and needs a tile's height and its gap. No hover event is sent
    // afterwards, so the grid has to notice the new tile from the scrolling alone.
    if (view->scrollsRows())
        view->verticalScrollBar()->setValue(1);
    else
        fixture.page.verticalScrollBar()->setValue(view->grid().tileHeight + ContactGridView::spacing);
    // The second row has moved up; the third is under the pointer.
    QVERIFY(strength(2 * columns) != faint);
    // The tile that was left must fade again, otherwise two buttons would look active at once.
    QCOMPARE(strength(columns), faint);
}

// Widgets need a full QApplication, which this macro creates. The class is declared in a source
// file, so moc's output for it is included below.
QTEST_MAIN(tst_contactsview)
#include "tst_contactsview.moc"
