// The permission editor sheet against the demo portal: the merged load, the
// switches, boxes, column toggles, search and expansion on screen, a save
// read back from the portal, the failed loads (catalogue, saved permissions,
// the owner's own menu) that keep saving disabled, a failed save, and
// closing the sheet while it loads or saves.
#include "AdminTestSupport.h"

#include "demo-portal/FaultPlan.h"
#include "pages/admin/AdminButtonStyles.h"
#include "pages/admin/PermissionControls.h"
#include "pages/admin/PermissionSectionCard.h"
#include "pages/admin/SystemUsersModel.h"
#include "pages/admin/UserPermissionsModel.h"
#include "pages/admin/UserPermissionsSheet.h"
#include "shell/ShellStore.h"
#include "support/AccessibleDriver.h"
#include "support/SignedInPortal.h"
#include "support/ToolTipText.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/SearchField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <QCoroTask>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// What goes wrong in a row of failedLoads(). Rows carry a name for the case and not the override
// itself, because the data function runs before init() has made a portal to set it on.
enum class LoadCase { CatalogueFails, CatalogueNull, SavedFails, SavedNotAnObject, SavedNull, OwnerMenuFails, OwnerMenuLate };
} // namespace
Q_DECLARE_METATYPE(LoadCase)

class tst_userpermissionssheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsAndMerges();
    void longNameKeepsTheHandle();
    void changeSaveAndReadBack_data();
    void changeSaveAndReadBack();
    void failedLoads_data();
    void failedLoads();
    void failedSaveKeepsTheChoices();
    void searchShowsMatchingRows();
    void expandAll();
    void toolTipsReadAsWritten();
    void closingMidSave();
    void closingMidLoad();

private:
    // The sheet for Kasun (201); the owner's menu loaded unless told otherwise.
    UserPermissionsSheet* open(bool loadOwnerMenu = true, const QString& name = QStringLiteral("Kasun Jayasinghe"));
    // Runs the event loop until the load ends, well or badly. The pointer is tested first, so a
    // sheet that has gone away counts as not loaded.
    void waitForLoad() const { QTRY_VERIFY(m_sheet && !m_sheet->model()->isLoading()); }
    // Looks in the given widget, or in the whole sheet without one. Names such as sectionSwitch
    // and menuTable occur on more than one card, so the card has to be passed for those. A miss is
    // logged by name and gives null.
    template<class T = QWidget>
    T* find(const QString& name, QWidget* in = nullptr) const
    {
        T* widget = (in ? in : m_sheet.data())->findChild<T*>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    QString pill() const { return find<CapsuleBadge>(u"sectionsPill"_s)->text(); }
    bool saveEnabled() const { return find(u"savePermissionsButton"_s)->isEnabled(); }
    // A hidden line reads as empty, whatever text it may still hold, so comparing with QString()
    // means that no error is on screen.
    QString errorLine() const
    {
        auto* line = find<FieldError>(u"permissionsErrorLine"_s);
        return line->isVisible() ? line->text() : QString();
    }
    // With the pointer, or as assistive technology does (Toggle, Press).
    void clickIn(qint64 section, const QString& name) const
    {
        // Switches, boxes, column toggles and expand buttons are all found as QAbstractButton, so
        // one helper drives them. The name is looked up within the card, as other cards have
        // buttons of the same name.
        auto* button = find<QAbstractButton>(name, m_sheet->card(section));
        QVERIFY(button);
        if (m_viaAccessibility)
            QVERIFY(AccessibleDriver::operate(button));
        else
            QTest::mouseClick(button, Qt::LeftButton);
    }

    // Chooses the route clickIn() takes. init() sets it back, so a row that turned it on does not
    // affect the tests after it.
    bool m_viaAccessibility = false;

    // The store and the page's model work on the portal's API, so the portal is made before them
    // and destroyed after them.
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<SystemUsersModel> m_page;
    // Collected from the page's model and not from the sheet, so a message that comes after the
    // sheet has closed is still seen.
    QList<ToastMessage> m_toasts;
    // Turns null when the sheet is deleted, which is what the tests wait for after a save or a
    // close.
    QPointer<UserPermissionsSheet> m_sheet;
};

void tst_userpermissionssheet::initTestCase()
{
    // Text widths depend on the font, and longNameKeepsTheHandle() relies on them for eliding and
    // positions.
    installAppFonts();
}

// Runs before each test and each data row. The new portal means that overrides, faults and saved
// rights do not carry over from one to the next.
void tst_userpermissionssheet::init()
{
    m_viaAccessibility = false;
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
    m_shell = std::make_unique<ShellStore>(m_portal->api());
    m_page = std::make_unique<SystemUsersModel>(m_portal->api());
    m_toasts.clear();
    connect(m_page.get(), &SystemUsersModel::toastRequested, this, [this](const ToastMessage& t) { m_toasts.append(t); });
}

void tst_userpermissionssheet::cleanup()
{
    // The sheet goes first, since it was given pointers to the store and the page's model.
    // Deleting is harmless when the sheet has already closed, because the pointer is then null.
    delete m_sheet;
    m_page.reset();
    m_shell.reset();
    m_portal.reset();
}

// Expects an earlier sheet to be gone: m_sheet follows just the latest one, and cleanup() deletes
// no other. Tests that open a second sheet wait for the first to disappear.
UserPermissionsSheet* tst_userpermissionssheet::open(bool loadOwnerMenu, const QString& name)
{
    if (loadOwnerMenu) {
        // Blocks until the menu is there, so the sheet starts with the owner's sections known.
        // Nine is the count the tests' pill texts and card counts build on, so going on with
        // another number would be pointless.
        QCoro::waitFor(m_shell->loadMenus());
        if (m_shell->menuSections().size() != 9)
            qFatal("the owner's menu did not load");
    }
    SystemUser kasun;
    kasun.id = 201;
    kasun.name = name;
    kasun.username = u"kasun.j"_s;
    m_sheet = new UserPermissionsSheet(kasun, m_portal->api(), m_shell.get(), m_page.get());
    m_sheet->show();
    return m_sheet;
}

void tst_userpermissionssheet::loadsAndMerges()
{
    open();
    // Checked before the event loop runs again, while the replies cannot have been handled yet.
    QCOMPARE(find<QStackedWidget>(u"permissionsContent"_s)->currentWidget()->objectName(), u"permissionsLoading"_s);
    QVERIFY(!saveEnabled());
    waitForLoad();
    QCOMPARE(find<ElidedLabel>(u"permissionsName"_s)->displayedText(), u"Kasun Jayasinghe"_s);
    QCOMPARE(find<ElidedLabel>(u"permissionsHandle"_s)->displayedText(), u" \u00B7 @kasun.j"_s);
    // On screen the name and the handle are two labels, the second starting with its own
    // separator. Assistive technology gets them as one text.
    QCOMPARE(find(u"permissionsSubtitle"_s)->accessibleName(), u"Kasun Jayasinghe \u00B7 @kasun.j"_s);
    QCOMPARE(m_sheet->cards().size(), 9);
    // Sections 2 and 3 are the two that are on; the tests below count from this starting point.
    QCOMPARE(pill(), u"2 of 9 sections"_s);
    QVERIFY(find<ToggleSwitch>(u"sectionSwitch"_s, m_sheet->card(2))->isChecked());
    QVERIFY(find<ToggleSwitch>(u"sectionSwitch"_s, m_sheet->card(3))->isChecked());
    QVERIFY(!find<ToggleSwitch>(u"sectionSwitch"_s, m_sheet->card(1))->isChecked());
    // One of the four SMS menus has no right yet. It is menu 5, which changeSaveAndReadBack()
    // grants.
    QCOMPARE(find<QLabel>(u"sectionCount"_s, m_sheet->card(2))->text(), u"3/4 menus"_s);
    // Cards start closed.
    QVERIFY(!find(u"menuTable"_s, m_sheet->card(2))->isVisible());
    QVERIFY(saveEnabled());
    QCOMPARE(errorLine(), QString());
}

void tst_userpermissionssheet::longNameKeepsTheHandle()
{
    open(true, u"Kasun Jayasinghe Wickramasinghe Arachchige Don Perera Senanayake Bandaranayake"_s);
    waitForLoad();
    auto* name = find<ElidedLabel>(u"permissionsName"_s);
    auto* handle = find<ElidedLabel>(u"permissionsHandle"_s);
    // The name is cut only once the layout has given it a width, hence the retry.
    QTRY_VERIFY(name->displayedText().endsWith(u"\u2026"_s));
    QCOMPARE(handle->displayedText(), u" \u00B7 @kasun.j"_s);
    // Beside the name, clear of the sections pill.
    QWidget* pill = find(u"sectionsPill"_s);
    // Positions are mapped to the sheet, because x() alone is relative to a widget's own parent.
    // The handle must start at or after the right edge of the name and end at or before the left
    // edge of the pill.
    QVERIFY(handle->mapTo(m_sheet, QPoint(0, 0)).x() >= name->mapTo(m_sheet, QPoint(name->width(), 0)).x());
    QVERIFY(handle->mapTo(m_sheet, QPoint(handle->width(), 0)).x() <= pill->mapTo(m_sheet, QPoint(0, 0)).x());
}

// Both rows run the same steps, so each control must do the same for assistive technology as for
// the pointer.
void tst_userpermissionssheet::changeSaveAndReadBack_data()
{
    QTest::addColumn<bool>("viaAccessibility");
    QTest::newRow("pointer") << false;
    QTest::newRow("assistive technology") << true;
}

void tst_userpermissionssheet::changeSaveAndReadBack()
{
    QFETCH(bool, viaAccessibility);
    m_viaAccessibility = viaAccessibility;
    open();
    waitForLoad();
    // Cards start closed, so this one is opened before a box in its table is clicked.
    clickIn(2, u"expandButton"_s);
    QVERIFY(find(u"menuTable"_s, m_sheet->card(2))->isVisible());
    QCOMPARE(find(u"expandButton"_s, m_sheet->card(2))->accessibleName(), u"Collapse SMS"_s);
    clickIn(2, u"grant:5:view"_s);  // Sender IDs: view
    QVERIFY(find<GrantCheckBox>(u"grant:5:view"_s, m_sheet->card(2))->isChecked());
    // View alone is enough for a menu to count as granted: 3/4 becomes 4/4.
    QCOMPARE(find<QLabel>(u"sectionCount"_s, m_sheet->card(2))->text(), u"4/4 menus"_s);
    clickIn(5, u"sectionSwitch"_s);  // Reports on: every right on its menu
    clickIn(3, u"sectionSwitch"_s);  // Contacts off: its rights cleared
    // The total is the same as at the start, but the sections are not: 2 and 3 were on, now 2 and
    // 5.
    QCOMPARE(pill(), u"2 of 9 sections"_s);

    QTest::mouseClick(find(u"savePermissionsButton"_s), Qt::LeftButton);
    // A successful save closes the sheet, which then deletes itself.
    QTRY_VERIFY(!m_sheet);
    QCOMPARE(m_toasts.size(), 1);
    QCOMPARE(m_toasts.first().text, u"Permissions saved successfully"_s);
    QCOMPARE(m_toasts.first().kind, ToastMessage::Kind::Success);

    const QList<QJsonObject> sent = bodiesOf(m_portal->demo(), u"POST"_s, u"system-users/201/permissions"_s);
    QCOMPARE(sent.size(), 1);
    // The body holds the complete state, all 9 sections and 15 menus, and not just the three
    // changes made above.
    QCOMPARE(sent.first().value(u"sections"_s).toArray().size(), 9);
    QCOMPARE(sent.first().value(u"menus"_s).toArray().size(), 15);
    // Index 4 is the fifth section, Reports. The whole object is compared, so enabled has to be
    // the number 1 and no further key may appear.
    const QJsonObject reports = sent.first().value(u"sections"_s).toArray().at(4).toObject();
    QCOMPARE(reports, (QJsonObject{{u"section_id"_s, 5}, {u"enabled"_s, 1}}));

    const DemoSubUser* kasun = m_portal->demo().state().findSubUser(201);
    // Asks the portal's own state, which shows that the body was understood and not merely sent.
    // Sections and single menus are stored apart, so both are checked.
    QVERIFY(kasun->sections.value(5) && !kasun->sections.value(3));
    QVERIFY(kasun->menus.value(5).canView && !kasun->menus.value(6).canView && kasun->menus.value(9).canEdit);

    // Read back by a new sheet.
    open();
    waitForLoad();
    // This sheet knows nothing of the earlier choices, so its numbers come from the saved reply
    // merged with the catalogue. Reports has its one menu granted, Contacts neither of its two.
    QCOMPARE(pill(), u"2 of 9 sections"_s);
    QVERIFY(find<ToggleSwitch>(u"sectionSwitch"_s, m_sheet->card(5))->isChecked());
    QCOMPARE(find<QLabel>(u"sectionCount"_s, m_sheet->card(5))->text(), u"1/1 menus"_s);
    QCOMPARE(find<QLabel>(u"sectionCount"_s, m_sheet->card(3))->text(), u"0/2 menus"_s);
}

void tst_userpermissionssheet::failedLoads_data()
{
    QTest::addColumn<LoadCase>("loadCase");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("cards");
    // The model's own constant, so the rows fix which message appears and not how it is worded.
    const QString failed = UserPermissionsModel::loadFailedText;
    QTest::newRow("catalogue fails") << LoadCase::CatalogueFails << failed << 0;
    // Status 200 does not make it a success: a null catalogue has no sections to show and counts
    // as failed.
    QTest::newRow("catalogue null") << LoadCase::CatalogueNull << failed << 0;
    // A failed saved-permissions reply is not "nothing saved": a save could
    // only overwrite the rights with all-false.
    QTest::newRow("saved fails") << LoadCase::SavedFails << failed << 0;
    QTest::newRow("saved not an object") << LoadCase::SavedNotAnObject << failed << 0;
    // Null means the opposite here than for the catalogue: it is a proper answer for a user with
    // no rights saved, so all nine cards appear, switched off, and saving is allowed.
    QTest::newRow("saved null: nothing saved") << LoadCase::SavedNull << QString() << 9;
    // Without the owner's menu the sections that may be granted are unknown.
    QTest::newRow("owner's menu fails") << LoadCase::OwnerMenuFails << UserPermissionsModel::ownerMenuFailedText << 0;
    QTest::newRow("owner's menu loads late") << LoadCase::OwnerMenuLate << QString() << 9;
}

// Sets up the broken reply, opens the sheet, and checks the error, the cards and the save button
// together. The override has to be in place before open(), since the sheet loads as soon as it is
// opened.
void tst_userpermissionssheet::failedLoads()
{
    QFETCH(LoadCase, loadCase);
    QFETCH(QString, error);
    QFETCH(int, cards);
    DemoPortal& demo = m_portal->demo();
    const QString saved = u"system-users/201/permissions"_s;
    bool ownerMenu = true;
    switch (loadCase) {
    case LoadCase::CatalogueFails:
        demo.overrideReply(u"GET"_s, u"menu-sections"_s, 500, QJsonObject{{u"message"_s, u"Down"_s}});
        break;
    case LoadCase::CatalogueNull:
        demo.overrideReply(u"GET"_s, u"menu-sections"_s, 200, QJsonValue());
        break;
    case LoadCase::SavedFails:
        demo.overrideReply(u"GET"_s, saved, 500, QJsonObject{{u"message"_s, u"Down"_s}});
        break;
    case LoadCase::SavedNotAnObject:
        // Valid JSON of the wrong shape, with status 200: it must end like the 500 above and not
        // be read as "nothing saved".
        demo.overrideReply(u"GET"_s, saved, 200, QJsonArray{1, 2});
        break;
    case LoadCase::SavedNull:
        demo.overrideReply(u"GET"_s, saved, 200, QJsonValue());
        break;
    case LoadCase::OwnerMenuFails:
        demo.overrideReply(u"GET"_s, u"my-menus"_s, 500, QJsonObject{{u"message"_s, u"Down"_s}});
        // open() must not load the menu first here, because it aborts the program when the menu
        // does not arrive.
        ownerMenu = false;
        break;
    case LoadCase::OwnerMenuLate:
        // Nothing is broken in this case; the menu is just not loaded yet, so the sheet has to
        // fetch it itself. The check at the end finds the nine sections in the store.
        ownerMenu = false;
        break;
    }
    open(ownerMenu);
    waitForLoad();
    QCOMPARE(errorLine(), error);
    QCOMPARE(m_sheet->cards().size(), cards);
    // One rule for all rows: saving is possible exactly when no error is shown.
    QCOMPARE(saveEnabled(), error.isEmpty());
    if (cards == 0) {
        QCOMPARE(find<QStackedWidget>(u"permissionsContent"_s)->currentWidget()->objectName(), u"permissionsEmpty"_s);
        // Nothing can be sent, not even through the keyboard.
        QTest::keyClick(m_sheet, Qt::Key_Return);
        // Calls the save directly, past the disabled button, so the refusal has to come from the
        // code behind it too.
        m_sheet->startSave();
        QCOMPARE(countOf(demo, u"POST"_s, saved), 0);
    } else {
        QCOMPARE(pill(), loadCase == LoadCase::SavedNull ? u"0 of 9 sections"_s : u"2 of 9 sections"_s);
    }
    if (loadCase == LoadCase::OwnerMenuLate)
        QCOMPARE(m_shell->menuSections().size(), 9);
}

void tst_userpermissionssheet::failedSaveKeepsTheChoices()
{
    open();
    waitForLoad();
    // A third section on top of the two saved ones, so that a lost choice would show as 2 of 9
    // below.
    clickIn(1, u"sectionSwitch"_s);
    const QString path = u"system-users/201/permissions"_s;
    // The reply carries its own message and a message for a field; the sheet shows its fixed text
    // instead of either.
    m_portal->demo().overrideReply(u"POST"_s, path, 422,
                                   QJsonObject{{u"message"_s, u"Invalid."_s}, {u"errors"_s, QJsonObject{{u"sections"_s, u"Bad."_s}}}});
    QTest::mouseClick(find(u"savePermissionsButton"_s), Qt::LeftButton);
    QTRY_COMPARE(errorLine(), u"Failed to save permissions"_s);
    QVERIFY(m_sheet && m_toasts.isEmpty());
    // The button must come back from its saving state, enabled and with its old title, or the user
    // could not try again.
    QVERIFY(saveEnabled());
    QCOMPARE(find<StyledButton>(u"savePermissionsButton"_s)->displayedTitle(), u"Save Permissions"_s);
    QCOMPARE(pill(), u"3 of 9 sections"_s);
    QVERIFY(find<ToggleSwitch>(u"sectionSwitch"_s, m_sheet->card(1))->isChecked());

    // The second attempt repeats no choice. That section 1 arrives at the portal shows that the
    // choices outlived the failure.
    m_portal->demo().clearOverride(u"POST"_s, path);
    QTest::mouseClick(find(u"savePermissionsButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!m_sheet);
    QVERIFY(m_portal->demo().state().findSubUser(201)->sections.value(1));
}

void tst_userpermissionssheet::searchShowsMatchingRows()
{
    open();
    waitForLoad();
    auto* search = find<SearchField>(u"permissionSearch"_s);
    QTest::keyClicks(search->lineEdit(), u"HISTORY"_s);
    QCOMPARE(m_sheet->cards().size(), 1);
    // Fetched after typing, so that it is the card the search left on show.
    PermissionSectionCard* sms = m_sheet->card(2);
    // Open while searching, with only the matching row.
    QVERIFY(find(u"menuTable"_s, sms)->isVisible());
    QVERIFY(find(u"menuRow:4"_s, sms));
    // Uses findChild() directly, because find() would log a warning for a row that is rightly
    // absent.
    QVERIFY(!sms->findChild<QWidget*>(u"menuRow:5"_s));
    // The column toggle still covers the hidden menus: View is not granted on
    // Sender IDs, so the column is not full and filling it reaches that menu.
    QVERIFY(!find<ColumnToggle>(u"columnToggle:view"_s, sms)->isFull());
    // Fills the column while menu 5 is filtered out. The editor is asked for the value, as there
    // is no box on screen to look at.
    clickIn(2, u"columnToggle:view"_s);
    QVERIFY(m_sheet->model()->editor().grantValue(5, PermissionKind::View));
    QCOMPARE(find<QLabel>(u"sectionCount"_s, m_sheet->card(2))->text(), u"4/4 menus"_s);

    search->lineEdit()->clear();
    QTest::keyClicks(search->lineEdit(), u"zzz"_s);
    QCOMPARE(find<QStackedWidget>(u"permissionsContent"_s)->currentWidget()->objectName(), u"permissionsEmpty"_s);
    search->lineEdit()->clear();
    // Clearing a QLineEdit from code does not emit its textEdited, which is meant for the user's
    // typing. The search field's signal is therefore emitted by hand to bring all cards back.
    emit search->textEdited(QString());
    QCOMPARE(m_sheet->cards().size(), 9);
    // The card was open only because of the search, so it is closed again afterwards.
    QVERIFY(!find(u"menuTable"_s, m_sheet->card(2))->isVisible());
}

// A section's name holding "&" or "<" reads the same in its tooltips.
void tst_userpermissionssheet::toolTipsReadAsWritten()
{
    // Renamed in the portal before the sheet opens, so the name arrives through the normal load.
    for (DemoMenuSection& section : m_portal->demo().state().menu) {
        if (section.id == 2)
            section.name = u"SMS & <Alerts>"_s;
    }
    open();
    waitForLoad();
    clickIn(2, u"expandButton"_s);
    QWidget* expand = find(u"expandButton"_s, m_sheet->card(2));
    QCOMPARE(expand->accessibleName(), u"Collapse SMS & <Alerts>"_s);
    // Qt shows a tooltip that looks like rich text as markup, where a plain "<Alerts>" would be
    // taken for a tag. The text as read is therefore compared with the accessible name, which is
    // plain.
    QCOMPARE(toolTipAsRead(expand->toolTip()), expand->accessibleName());
    QWidget* toggle = find(u"columnToggle:view"_s, m_sheet->card(2));
    QVERIFY(toggle->accessibleName().endsWith(u"SMS & <Alerts>"_s));
    QCOMPARE(toolTipAsRead(toggle->toolTip()), toggle->accessibleName());
}

void tst_userpermissionssheet::expandAll()
{
    open();
    waitForLoad();
    auto* button = find<StyledButton>(u"expandAllButton"_s);
    // The title tells what the next click will do, so it changes with every click.
    QCOMPARE(button->title(), u"Expand all"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->title(), u"Collapse all"_s);
    for (PermissionSectionCard* card : m_sheet->cards())
        QVERIFY(find(u"menuTable"_s, card)->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->title(), u"Expand all"_s);

    // Grant all, then Clear all, reach every section.
    QTest::mouseClick(find(u"grantAllButton"_s), Qt::LeftButton);
    // Both buttons work while the cards are collapsed, since they act on the rights and not on
    // what is open.
    QCOMPARE(pill(), u"9 of 9 sections"_s);
    QTest::mouseClick(find(u"clearAllButton"_s), Qt::LeftButton);
    QCOMPARE(pill(), u"0 of 9 sections"_s);
}

void tst_userpermissionssheet::closingMidSave()
{
    open();
    waitForLoad();
    clickIn(1, u"sectionSwitch"_s);
    // Set after the load, so that the delay falls on the save and leaves time to close the sheet
    // during it.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 300ms});
    QTest::mouseClick(find(u"savePermissionsButton"_s), Qt::LeftButton);
    // Saving must show at once, before the delayed reply, so this is checked without waiting.
    QVERIFY(m_sheet->model()->isSaving());
    QCOMPARE(find<StyledButton>(u"savePermissionsButton"_s)->displayedTitle(), u"Saving\u2026"_s);
    QTest::mouseClick(find(u"cancelButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!m_sheet);
    // The save sent completes and is reported by the page.
    QTRY_COMPARE(m_toasts.size(), 1);
    // The sheet is gone by now, so the request and its message must not depend on it.
    QCOMPARE(m_toasts.first().text, u"Permissions saved successfully"_s);
    QVERIFY(m_portal->demo().state().findSubUser(201)->sections.value(1));
}

void tst_userpermissionssheet::closingMidLoad()
{
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 300ms});
    // The owner's menu is left to the sheet, because open() would otherwise sit through its
    // delayed reply before there is a sheet to close.
    open(false);
    QVERIFY(m_sheet->model()->isLoading());
    m_sheet->close();
    QTRY_VERIFY(!m_sheet);
    // And the page going away while a save runs.
    m_portal->demo().clearFaults();
    open();
    waitForLoad();
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 300ms});
    m_sheet->startSave();
    // Destroys the page's model while the request is still out. The test then waits for the portal
    // to fall quiet, so the reply is dealt with before cleanup() takes the rest down.
    m_page.reset();
    QTRY_VERIFY(m_portal->isQuiet());
}

QTEST_MAIN(tst_userpermissionssheet)
#include "tst_userpermissionssheet.moc"
