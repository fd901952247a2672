// The system users page against the demo portal: the loader, counters and
// cards, the seat limit, adding, editing, deactivating and activating through
// the form (local and server checks), refresh, failed loads, a record without
// an id, the search, and closing the page while it works.
#include "AdminTestSupport.h"

#include "demo-portal/FaultPlan.h"
#include "pages/admin/AdminButtonStyles.h"
#include "pages/admin/PasswordStrength.h"
#include "pages/admin/PermissionSectionCard.h"
#include "pages/admin/SeatsCard.h"
#include "pages/admin/SystemUsersView.h"
#include "pages/admin/UserCard.h"
#include "pages/admin/UserFormSheet.h"
#include "pages/admin/UserGrid.h"
#include "pages/admin/UserPermissionsModel.h"
#include "pages/admin/UserPermissionsSheet.h"
#include "pages/admin/UserStatTile.h"
#include "shell/ShellStore.h"
#include "support/AccessibleDriver.h"
#include "support/FakePortal.h"
#include "support/Pending.h"
#include "support/SignedInPortal.h"
#include "support/TempSettings.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/kit/ToastOverlay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <functional>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Kind = ToastMessage::Kind;

// Each test builds a real page with open() on its own signed-in demo portal, drives it with mouse
// and key events, and finds its widgets by object name. Results are read from three sides: the
// widgets, the request bodies the portal recorded, and the portal's own state. Requests are
// answered only while the event loop runs, so whatever depends on a reply is awaited with a QTRY
// macro, and what must hold at once is checked with a plain one.
class tst_systemusersview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loaderThenTheUsers();
    void addAtTheLimit();
    void addWithinTheLimit();
    void localChecksSendNothing();
    void serverChecksShowUnderTheFields();
    void firstErrorComesIntoView();
    void editDeactivateAndActivate_data();
    void editDeactivateAndActivate();
    void cardButtonsNameTheirUser();
    void refresh_data();
    void refresh();
    void failedFirstLoad();
    void recordWithoutIdHasNoActions();
    void searchFilters();
    void closingThePageMidLoad();
    void lostAddReply();
    void onlyTheLatestLoadReports();
    void closingTheFormMidSave();
    void closingThePageMidSave();
    // Only with PELLIX_SCREENSHOT_DIR set: the page and its sheets at the
    // default and the smallest content size, for a look.
    void screenshots();

private:
    // `before` runs on the portal before the page is built (and loads).
    SystemUsersView* open(DemoPortalOptions options = {}, const std::function<void(DemoPortal&)>& before = {});
    // Polls while running the event loop. On a timeout the macro returns from this helper only:
    // the test is marked failed, but its caller goes on.
    void waitForLoad() const { QTRY_VERIFY(!m_page->model()->isLoading()); }
    template<class T = QWidget>
    T* find(const QString& name) const
    {
        // The lookup needs both the name and the type to fit, so a wrong T also ends in nullptr.
        // Callers mostly dereference the result directly; the warning then names the widget that
        // was missing.
        T* widget = m_page->findChild<T*>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    // Empty while no toast is shown, so a test that dereferences it must first be sure that one
    // has appeared.
    std::optional<ToastMessage> toast() const { return m_page->toastOverlay()->toast(); }
    QList<qint64> shownIds() const;
    void click(QWidget* widget) const;
    QPointer<UserFormSheet> openForm(QWidget* button);
    static void type(UserFormSheet* sheet, const QString& key, const QString& text);

    // Declared in order of dependence. Members are destroyed in reverse, so the page goes before
    // the shell and the portal it points to, the same order cleanup() uses.
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<SystemUsersView> m_page;
};

void tst_systemusersview::initTestCase()
{
    // Fonts and locale are fixed once for the whole run, so text sizes and locale-dependent
    // formatting do not vary with the machine.
    installAppFonts();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_systemusersview::init()
{
    // Runs before each test function and each data row, so no settings carry over from one to the
    // next. It comes before open(), which builds the portal and the page.
    m_settings = std::make_unique<TempSettings>();
}

void tst_systemusersview::cleanup()
{
    // The page holds raw pointers to the shell and to the portal's API, and the shell was built on
    // that API too. Resetting them in another order would leave a living object with a dangling
    // pointer.
    m_page.reset();
    m_shell.reset();
    m_portal.reset();
    m_settings.reset();
}

// The order matters: the portal must listen first, then `before` can plant replies or faults, and
// only then is the page built, because its first load starts with it. The options choose the
// portal's starting data, such as the number of sub-users.
SystemUsersView* tst_systemusersview::open(DemoPortalOptions options, const std::function<void(DemoPortal&)>& before)
{
    m_portal = std::make_unique<SignedInPortal>(options);
    // QVERIFY returns without a value, which does not fit a function that returns a pointer, and
    // no test could go on without a portal.
    if (!m_portal->isListening())
        qFatal("the demo portal does not listen");
    if (before)
        before(m_portal->demo());
    m_shell = std::make_unique<ShellStore>(m_portal->api());
    AuthUser owner;
    owner.id = 10234;
    owner.name = u"Nuwan Perera"_s;
    m_page = std::make_unique<SystemUsersView>(PageContext{nullptr, m_shell.get(), &m_portal->api(), nullptr, owner});
    m_page->resize(1440, 900);
    m_page->show();
    return m_page.get();
}

QList<qint64> tst_systemusersview::shownIds() const
{
    QList<qint64> ids;
    // A hidden grid counts as showing nothing, whatever cards it may still hold. isHidden() looks
    // at the grid's own flag, not at whether its parents are on screen.
    if (m_page->grid()->isHidden())
        return ids;
    for (UserCard* card : m_page->grid()->cards())
        ids << card->item().id;
    return ids;
}

void tst_systemusersview::click(QWidget* widget) const
{
    QVERIFY(widget);
    // Brings the widget into the viewport first, since a pointer could reach it only there. This
    // works for widgets inside the page's scroll area; buttons on a sheet are clicked directly
    // with QTest instead.
    find<QScrollArea>(u"systemUsersScroll"_s)->ensureWidgetVisible(widget, 0, 0);
    QTest::mouseClick(widget, Qt::LeftButton);
}

QPointer<UserFormSheet> tst_systemusersview::openForm(QWidget* button)
{
    // The result is null if the click opened no form. As a QPointer it also turns null when the
    // sheet is destroyed, which is how the tests see that a form has really gone and not just been
    // hidden.
    click(button);
    return m_page->formSheet();
}

void tst_systemusersview::type(UserFormSheet* sheet, const QString& key, const QString& text)
{
    QLineEdit* field = sheet->field(key);
    QVERIFY(field);
    // Selecting first makes the typed keys replace what is there: in an edit form "Kasun
    // Jayasinghe" becomes "Kasun J.", not a mix of both. Sending real keys lets the field react as
    // it does to a user.
    field->selectAll();
    QTest::keyClicks(field, text);
}

void tst_systemusersview::loaderThenTheUsers()
{
    open();
    // Checked before the event loop has had a chance to deliver the reply, so the page must still
    // show its loader and keep the sections hidden.
    QVERIFY(find<PageLoader>(u"pageLoader"_s)->isVisible());
    QVERIFY(!find(u"systemUsersSections"_s)->isVisible());
    waitForLoad();
    QVERIFY(!find<PageLoader>(u"pageLoader"_s)->isVisible());

    QCOMPARE(shownIds(), (QList<qint64>{201, 202}));
    QCOMPARE(find<StyledButton>(u"addUserButton"_s)->title(), u"Add User (2/2)"_s);
    QCOMPARE(find<StyledButton>(u"addUserButton"_s)->toolTip(), u"Account limit reached"_s);
    QCOMPARE(find<SeatsCard>(u"seatsCard"_s)->headline(), u"All seats in use"_s);
    // Two of two seats: 2 / 2 = 1.0. With one user the ring stands at 0.5, as addWithinTheLimit()
    // checks.
    QCOMPARE(find<SeatsCard>(u"seatsCard"_s)->ringFraction(), 1.0);
    QCOMPARE(find<UserStatTile>(u"statTile:active"_s)->value(), 1);
    QCOMPARE(find<UserStatTile>(u"statTile:deactivated"_s)->value(), 1);
    // This is the deactivated user counted a second time: one active and one deactivated make up
    // the two users, and the reset is counted on top.
    QCOMPARE(find<UserStatTile>(u"statTile:resetDue"_s)->value(), 1);
    QCOMPARE(find<UserStatTile>(u"statTile:resetDue"_s)->accessibleName(), u"Password reset due: 1"_s);

    UserCard* kasun = m_page->grid()->card(201);
    UserCard* dilani = m_page->grid()->card(202);
    QCOMPARE(kasun->findChild<QWidget*>(u"statusBadge"_s)->accessibleName(), u"Active"_s);
    QCOMPARE(dilani->findChild<QWidget*>(u"statusBadge"_s)->accessibleName(), u"Deactivated"_s);
    QVERIFY(!kasun->findChild<QWidget*>(u"resetNotice"_s));
    QVERIFY(dilani->findChild<QWidget*>(u"resetNotice"_s));
    // The signed-in owner has id 10234, which is not the id of this card.
    QVERIFY(!kasun->findChild<QWidget*>(u"youBadge"_s));
    QCOMPARE(kasun->findChild<QLabel*>(u"phoneLine"_s)->text(), u"0712345678"_s);
    QVERIFY(kasun->findChild<QLabel*>(u"createdLine"_s)->text().startsWith(u"Added "_s));
    // Opening the page must ask for the list exactly once.
    QCOMPARE(m_portal->requestCount(u"GET", u"system-users"), 1);
}

void tst_systemusersview::addAtTheLimit()
{
    open();
    waitForLoad();
    // At the limit the button still takes the click: it answers with a toast that gives the reason
    // and opens no form.
    click(find(u"addUserButton"_s));
    QVERIFY(!m_page->formSheet());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, u"Account limit reached \u2014 a maximum of 2 users is allowed."_s);
}

void tst_systemusersview::addWithinTheLimit()
{
    open({.subUsers = 1});
    waitForLoad();
    QCOMPARE(find<StyledButton>(u"addUserButton"_s)->title(), u"Add User (1/2)"_s);
    QCOMPARE(find<SeatsCard>(u"seatsCard"_s)->headline(), u"1 seat available"_s);
    QCOMPARE(find<SeatsCard>(u"seatsCard"_s)->ringFraction(), 0.5);

    QPointer<UserFormSheet> sheet = openForm(find(u"addUserButton"_s));
    QVERIFY(sheet && !sheet->isEditing());
    // The spaces around the name are typed on purpose: the body checked below must hold "Ruwan
    // Silva" without them, while the password keeps its leading space.
    type(sheet, u"name"_s, u"  Ruwan Silva "_s);
    type(sheet, u"username"_s, u"ruwan.s"_s);
    type(sheet, u"email"_s, u"ruwan@lankaspice.example"_s);
    type(sheet, u"phone"_s, u"0751234567"_s);
    type(sheet, u"password"_s, u" Secret1!"_s);
    QVERIFY(sheet->findChild<PasswordStrength*>()->isVisible());
    QCOMPARE(sheet->findChild<PasswordStrength*>()->labelText(), u"Strong"_s);
    type(sheet, u"confirmPassword"_s, u" Secret1!"_s);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);

    // Waits for the sheet to be destroyed, which happens only after the portal has accepted the
    // user.
    QTRY_VERIFY(!sheet);
    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, u"User created successfully."_s);
    // The list is loaded again after the save, so the second card can arrive later than the toast.
    QTRY_COMPARE(shownIds().size(), 2);
    QCOMPARE(find<StyledButton>(u"addUserButton"_s)->title(), u"Add User (2/2)"_s);

    const QList<QJsonObject> sent = bodiesOf(m_portal->demo(), u"POST"_s, u"system-users"_s);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value(u"name"_s).toString(), u"Ruwan Silva"_s);
    QCOMPARE(sent.first().value(u"status"_s).toString(), u"Active"_s);
    // Passwords go as typed, spaces included, under the form's own keys.
    QCOMPARE(sent.first().value(u"password"_s).toString(), u" Secret1!"_s);
    QCOMPARE(sent.first().value(u"confirmPassword"_s).toString(), u" Secret1!"_s);
    // The five keys an edit sends, plus password and confirmPassword.
    QCOMPARE(sent.first().size(), 7);

    // Now at the limit: no form.
    click(find(u"addUserButton"_s));
    QVERIFY(!m_page->formSheet());
    QCOMPARE(toast()->kind, Kind::Error);
}

void tst_systemusersview::localChecksSendNothing()
{
    open({.subUsers = 0});
    waitForLoad();
    QVERIFY(find(u"usersEmpty"_s)->isVisible());
    QCOMPARE(m_page->findChild<ContentUnavailablePanel*>()->title(), u"No users yet"_s);
    QPointer<UserFormSheet> sheet = openForm(find(u"addUserButton"_s));
    QVERIFY(sheet);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    // The blank form has six text fields but gives five messages. They are there right after the
    // click, as no request is involved.
    QCOMPARE(sheet->errors().size(), 5);
    QVERIFY(sheet->findChild<FieldError*>(u"nameError"_s)->isVisible());
    QCOMPARE(sheet->findChild<FieldError*>(u"phoneError"_s)->text(), u"Phone number is required"_s);
    // Messages that belong to fields leave the general line hidden; it is for failures that belong
    // to none.
    QVERIFY(!sheet->findChild<FieldError*>(u"formErrorLine"_s)->isVisible());

    // Typing in one field clears only its own message.
    type(sheet, u"name"_s, u"A"_s);
    QVERIFY(!sheet->findChild<FieldError*>(u"nameError"_s)->isVisible());
    QVERIFY(sheet->findChild<FieldError*>(u"emailError"_s)->isVisible());

    // Each value breaks one rule: the phone has a country code where 07 is expected, the password
    // has five characters where six are needed, and the confirmation is still empty and so differs
    // from "12345".
    type(sheet, u"phone"_s, u"+94751234567"_s);
    type(sheet, u"password"_s, u"12345"_s);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    QCOMPARE(sheet->errors().value(u"phone"_s), u"Use the format 07XXXXXXXX"_s);
    QCOMPARE(sheet->errors().value(u"password"_s), u"At least 6 characters"_s);
    QCOMPARE(sheet->errors().value(u"confirmPassword"_s), u"Passwords do not match"_s);
    // Counts over the whole test: neither of the two presses on Save may reach the portal.
    QCOMPARE(m_portal->requestCount(u"POST", u"system-users"), 0);
}

void tst_systemusersview::serverChecksShowUnderTheFields()
{
    // One seat must be free, or the form would not open. The one existing user holds the username
    // tried below.
    open({.subUsers = 1});
    waitForLoad();
    QPointer<UserFormSheet> sheet = openForm(find(u"addUserButton"_s));
    type(sheet, u"name"_s, u"Another Kasun"_s);
    type(sheet, u"username"_s, u"kasun.j"_s);  // taken
    type(sheet, u"email"_s, u"other@lankaspice.example"_s);
    type(sheet, u"phone"_s, u"0751234567"_s);
    type(sheet, u"password"_s, u"secret1"_s);
    type(sheet, u"confirmPassword"_s, u"secret1"_s);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    // This message comes from the portal's reply, so it has to be awaited, unlike the local
    // checks.
    QTRY_VERIFY(sheet->findChild<FieldError*>(u"usernameError"_s)->isVisible());
    QCOMPARE(sheet->errors().value(u"username"_s), u"The username has already been taken."_s);
    // The form must be ready for another try, with the general line empty because the message
    // belongs to a field.
    QVERIFY(!sheet->isSaving());
    QVERIFY(!sheet->errorMessage());
    // Everything typed stays, and nothing was created.
    QCOMPARE(sheet->field(u"password"_s)->text(), u"secret1"_s);
    QCOMPARE(m_portal->demo().state().subUsers.size(), 1);

    // Another failure shows its text in the general line.
    type(sheet, u"username"_s, u"another.k"_s);
    // The new username is free, so the unreadable reply is the only thing left that can fail. The
    // fault is set for the next request alone.
    m_portal->demo().setFaults({.next = {PortalFault::Garbage}});
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    // Waiting for a value first makes the dereference on the next line valid.
    QTRY_VERIFY(sheet->errorMessage().has_value());
    QCOMPARE(*sheet->errorMessage(), u"Unexpected response from the server."_s);
    QVERIFY(sheet);
}

void tst_systemusersview::firstErrorComesIntoView()
{
    // The smallest window: the sheet shows its upper fields; the password's
    // error line would open below the fold.
    open({.subUsers = 1});
    // The page becomes 712 by 640 before the form opens, so the sheet is laid out for the small
    // size from the start.
    m_page->resize(1000 - 288, 640);
    waitForLoad();
    QPointer<UserFormSheet> sheet = openForm(find(u"addUserButton"_s));
    QVERIFY(m_page->geometry().contains(sheet->geometry()));
    auto* viewport = sheet->findChild<QScrollArea*>(u"userFormScroll"_s)->viewport();
    // Maps the widget's rectangle into the viewport's coordinates and asks for all of it to be
    // inside; a message cut off at the edge does not count as visible.
    const auto inView = [viewport](const QWidget* widget) {
        return viewport->rect().contains(QRect(widget->mapTo(viewport, QPoint()), widget->size()));
    };
    // The four fields above the password get valid values, which makes the password the first
    // error, the one the form has to scroll to.
    type(sheet, u"name"_s, u"Nimali Silva"_s);
    type(sheet, u"username"_s, u"nimali.s"_s);
    type(sheet, u"email"_s, u"nimali@lankaspice.example"_s);
    type(sheet, u"phone"_s, u"0751234567"_s);
    auto* error = sheet->findChild<FieldError*>(u"passwordError"_s);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    // The error is set at once, but scrolling to it may need a layout pass, so the position is
    // awaited after this.
    QCOMPARE(sheet->errors().value(u"password"_s), u"Password is required"_s);
    // Scrolled to the first error, with its field.
    QTRY_VERIFY(inView(error));
    // Not awaited any more: the scroll that shows the message must have brought its field along.
    QVERIFY(inView(sheet->field(u"password"_s)));
}

void tst_systemusersview::editDeactivateAndActivate_data()
{
    QTest::addColumn<bool>("viaAccessibility");
    QTest::newRow("pointer") << false;
    // The status pills' Toggle action, as a screen reader or voice control sends it.
    QTest::newRow("assistive technology") << true;
}

void tst_systemusersview::editDeactivateAndActivate()
{
    QFETCH(bool, viaAccessibility);
    // Both rows follow the same steps and differ only in how a pill is pressed. A failed QVERIFY
    // returns from the lambda only, so the test runs on to its later checks.
    const auto choose = [viaAccessibility](QAbstractButton* pill) {
        if (viaAccessibility)
            QVERIFY(AccessibleDriver::toggle(pill));
        else
            QTest::mouseClick(pill, Qt::LeftButton);
    };
    open();
    waitForLoad();
    QPointer<UserFormSheet> sheet = openForm(m_page->grid()->card(201)->editButton());
    QVERIFY(sheet && sheet->isEditing());
    QCOMPARE(sheet->field(u"name"_s)->text(), u"Kasun Jayasinghe"_s);
    QCOMPARE(sheet->field(u"phone"_s)->text(), u"0712345678"_s);
    // The saved values are filled in, but the password starts empty; leaving it so means it is not
    // changed.
    QVERIFY(sheet->field(u"password"_s)->text().isEmpty());
    auto* pills = sheet->findChild<SegmentedPills*>(u"statusPills"_s);
    QCOMPARE(pills->selection().toString(), u"Active"_s);
    // Pill 0 is Active and pill 1 is Deactivated. Choosing one must release the other, whichever
    // way it was pressed.
    choose(pills->pill(1));
    QVERIFY(!pills->pill(0)->isChecked());
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!sheet);
    QCOMPARE(toast()->text, u"User updated successfully."_s);
    // The counters change with the reloaded list: active goes from 1 to 0 and deactivated from 1
    // to 2. Once the first tile has changed, the second is checked without waiting.
    QTRY_COMPARE(find<UserStatTile>(u"statTile:active"_s)->value(), 0);
    QCOMPARE(find<UserStatTile>(u"statTile:deactivated"_s)->value(), 2);
    const QList<QJsonObject> sent = bodiesOf(m_portal->demo(), u"PUT"_s, u"system-users/201"_s);
    QCOMPARE(sent.size(), 1);
    // No password typed: five keys, none of them a password.
    QCOMPARE(sent.first().keys(), (QStringList{u"email"_s, u"name"_s, u"phone"_s, u"status"_s, u"username"_s}));
    // The status travels as the same word the list uses for it.
    QCOMPARE(sent.first().value(u"status"_s).toString(), u"Deactivated"_s);

    // The card is looked up again, since the list has been loaded anew after the first save.
    sheet = openForm(m_page->grid()->card(201)->editButton());
    choose(sheet->findChild<SegmentedPills*>(u"statusPills"_s)->pill(0));
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!sheet);
    QTRY_COMPARE(find<UserStatTile>(u"statTile:active"_s)->value(), 1);
    // Checks the portal's stored record as well, so the page cannot pass by changing only what it
    // shows.
    QCOMPARE(m_portal->demo().state().findSubUser(201)->status, u"Active"_s);
}

// Every card reads "Edit" and "Permissions": a listener hears whose.
void tst_systemusersview::cardButtonsNameTheirUser()
{
    open();
    waitForLoad();
    UserCard* card = m_page->grid()->card(201);
    const QString who = m_portal->demo().state().findSubUser(201)->name;
    // With an empty name the comparisons below would pass for a button that names nobody.
    QVERIFY(!who.isEmpty());
    QCOMPARE(AccessibleDriver::name(card->editButton()), u"Edit, "_s + who);
    QCOMPARE(AccessibleDriver::name(card->permissionsButton()), u"Permissions, "_s + who);
}

void tst_systemusersview::refresh_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("success") << false;
    QTest::newRow("failure") << true;
}

void tst_systemusersview::refresh()
{
    QFETCH(bool, fails);
    open();
    waitForLoad();
    // Removes user 202 on the portal behind the page's back, so the cards tell whether the
    // refreshed list was taken over.
    m_portal->demo().state().subUsers.removeLast();
    if (fails)
        m_portal->demo().overrideReply(u"GET"_s, u"system-users"_s, 500, QJsonObject{{u"message"_s, u"Down"_s}});
    m_page->model()->refresh();
    // Relies on the first load having left no toast; otherwise this would pass at once on an old
    // one.
    QTRY_VERIFY(toast().has_value());
    if (fails) {
        // The failure is not papered over with "Data refreshed".
        QCOMPARE(toast()->kind, Kind::Error);
        QCOMPARE(toast()->text, u"Failed to load users"_s);
        // The earlier list stays, including user 202, whom the portal no longer has: a failed
        // refresh must not empty the page.
        QCOMPARE(shownIds(), (QList<qint64>{201, 202}));
    } else {
        QCOMPARE(toast()->kind, Kind::Success);
        QCOMPARE(toast()->text, u"Data refreshed"_s);
        QCOMPARE(shownIds(), (QList<qint64>{201}));
    }
}

void tst_systemusersview::failedFirstLoad()
{
    // Planted through `before`, because the first load starts with the page and a reply set after
    // open() could come too late for it.
    open({}, [](DemoPortal& demo) {
        demo.overrideReply(u"GET"_s, u"system-users"_s, 500, QJsonObject{{u"message"_s, u"Down"_s}});
    });
    waitForLoad();
    // A failed first load ends the loader and shows the same panel as an empty account; only the
    // toast tells the two apart.
    QVERIFY(!find<PageLoader>(u"pageLoader"_s)->isVisible());
    QVERIFY(find(u"usersEmpty"_s)->isVisible());
    QCOMPARE(m_page->findChild<ContentUnavailablePanel*>()->title(), u"No users yet"_s);
    QCOMPARE(toast()->text, u"Failed to load users"_s);
    QCOMPARE(toast()->kind, Kind::Error);
}

void tst_systemusersview::recordWithoutIdHasNoActions()
{
    open();
    // Set after open(), so the first load is not relied on to get this reply. The refresh below
    // asks again once the override is surely in place.
    m_portal->demo().overrideReply(u"GET"_s, u"system-users"_s, 200,
                                   QJsonArray{QJsonObject{{u"name"_s, u"Ghost User"_s}, {u"username"_s, u"ghost"_s}}});
    waitForLoad();
    m_page->model()->refresh();
    // A record without an id is read as id 0, and its card is found under that number.
    QTRY_COMPARE(shownIds(), (QList<qint64>{0}));
    UserCard* ghost = m_page->grid()->card(0);
    QVERIFY(!ghost->editButton()->isEnabled());
    QVERIFY(!ghost->permissionsButton()->isEnabled());
    // The clicks go to disabled buttons and must have no effect.
    click(ghost->editButton());
    click(ghost->permissionsButton());
    // Even asked directly, the model opens nothing for it.
    m_page->model()->editUser(ghost->item());
    m_page->model()->openPermissions(ghost->item());
    QVERIFY(!m_page->formSheet());
    QVERIFY(!m_page->permissionsSheet());
    // Looks through every recorded request: none may have been built with the id 0 in its path.
    for (const PortalRequest& request : m_portal->demo().requests())
        QVERIFY2(!request.path.contains(u"system-users/0"_s), qPrintable(request.path));
}

void tst_systemusersview::searchFilters()
{
    open();
    waitForLoad();
    auto* search = find<SearchField>(u"userSearch"_s);
    // The text is trimmed and compared without case, so it finds "Deactivated", the status of user
    // 202. Filtering follows each key directly, so nothing is awaited.
    QTest::keyClicks(search->lineEdit(), u"  DEACT "_s);
    QCOMPARE(shownIds(), (QList<qint64>{202}));
    search->lineEdit()->clear();
    // Part of the phone number 0712345678 of user 201.
    QTest::keyClicks(search->lineEdit(), u"45678"_s);
    QCOMPARE(shownIds(), (QList<qint64>{201}));
    // Typed without clearing, so the search is now "45678zz" and matches nobody.
    QTest::keyClicks(search->lineEdit(), u"zz"_s);
    QCOMPARE(shownIds(), QList<qint64>{});
    // Differs from the "No users yet" of an empty account, as there are users here that the search
    // hides.
    QCOMPARE(m_page->findChild<ContentUnavailablePanel*>()->title(), u"No matching users"_s);
    // The counters keep counting everyone.
    QCOMPARE(find<StyledButton>(u"addUserButton"_s)->title(), u"Add User (2/2)"_s);
}

void tst_systemusersview::closingThePageMidLoad()
{
    open();
    // A rate of 1 slows every request from here on, unlike `next`, which covers only the requests
    // listed in it.
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 300ms});
    m_page->model()->refresh();
    // Destroys the page while its load is still running; the reply then arrives with nobody left
    // to take it.
    m_page.reset();
    // Keeps the event loop going until the portal is idle, so a late reply that touches the
    // destroyed page would show up in this test.
    QTRY_VERIFY(m_portal->isQuiet());
}

// The portal adds the user, the reply is cut off: the form says the user
// may have been added, and the list (and its seat count) reloads, so a
// second press is not invited blind.
void tst_systemusersview::lostAddReply()
{
    open({.subUsers = 1});
    waitForLoad();
    QPointer<UserFormSheet> sheet = openForm(find(u"addUserButton"_s));
    type(sheet, u"name"_s, u"Ruwan Silva"_s);
    type(sheet, u"username"_s, u"ruwan.s"_s);
    type(sheet, u"email"_s, u"ruwan@lankaspice.example"_s);
    type(sheet, u"phone"_s, u"0751234567"_s);
    type(sheet, u"password"_s, u"Secret1!"_s);
    type(sheet, u"confirmPassword"_s, u"Secret1!"_s);
    // Cuts off only the reply to the save. With the rate at 0, the reload that follows gets
    // through.
    m_portal->demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!sheet->isSaving());
    // Compares with the model's own constant, so the wording can change in one place.
    QCOMPARE(sheet->findChild<FieldError*>(u"formErrorLine"_s)->text(), SystemUsersModel::unconfirmedAdd.text());
    // The second card shows that the portal did create the user and that the list was reloaded
    // without a successful save.
    QTRY_COMPARE(shownIds().size(), 2);
    QCOMPARE(find<StyledButton>(u"addUserButton"_s)->title(), u"Add User (2/2)"_s);
}

// Only the load started last speaks: an older one that fails after a newer
// one succeeded says nothing.
void tst_systemusersview::onlyTheLatestLoadReports()
{
    FakePortal fake;
    APIClient api(fake.baseURL());
    SystemUsersModel model(api);
    QList<ToastMessage> toasts;
    connect(&model, &SystemUsersModel::toastRequested, this, [&toasts](const ToastMessage& t) { toasts << t; });
    // Replies are handed out in the order they are queued: the first request fails after 300 ms,
    // the second succeeds at once, so the older load ends last.
    fake.enqueue(FakePortal::Reply::json(500, "{}").after(300ms));
    fake.enqueue(FakePortal::Reply::json(
        200, R"([{"id":5,"name":"Ann Lee","username":"ann","email":"ann@x.example","phone":"0771234567","status":"Active"}])"));
    Pending<bool> older(model.load());
    // The second load starts only when the first request has arrived. Otherwise the two could
    // reach the portal in either order and swap their replies.
    QTRY_COMPARE(fake.requests().size(), 1);
    Pending<bool> newer(model.load());
    QTRY_VERIFY(older.isDone() && newer.isDone());
    // The late failure must neither clear the newer list nor raise a toast.
    QCOMPARE(model.users().size(), 1);
    QVERIFY(toasts.isEmpty());
}

void tst_systemusersview::closingTheFormMidSave()
{
    open({.subUsers = 1});
    waitForLoad();
    QPointer<UserFormSheet> sheet = openForm(m_page->grid()->card(201)->editButton());
    type(sheet, u"name"_s, u"Kasun J."_s);
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 300ms});
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    // The form enters its saving state within the click itself, before any reply can come in.
    QVERIFY(sheet->isSaving());
    // Cancel has to work during a save: it closes the form but does not call back the request.
    QTest::mouseClick(sheet->findChild<QWidget*>(u"cancelButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!sheet);
    // The save sent goes through and is reported by the page.
    QTRY_COMPARE(toast().value_or(ToastMessage{}).text, u"User updated successfully."_s);
    // The name is read from the card's record after the reload, so the page shows what the portal
    // stored.
    QTRY_COMPARE(m_page->grid()->card(201)->item().name, u"Kasun J."_s);
}

void tst_systemusersview::closingThePageMidSave()
{
    open({.subUsers = 1});
    waitForLoad();
    QPointer<UserFormSheet> sheet = openForm(m_page->grid()->card(201)->editButton());
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 300ms});
    QTest::mouseClick(sheet->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    QVERIFY(sheet->isSaving());
    // The sheet goes down together with its page, so the pointer checked next must be null even
    // though the save is still open.
    m_page.reset();
    QVERIFY(!sheet);
    // Lets the slow reply arrive while the portal is still alive, with both page and form already
    // gone.
    QTRY_VERIFY(m_portal->isQuiet());
}

void tst_systemusersview::screenshots()
{
    const QString dir = qEnvironmentVariable("PELLIX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("PELLIX_SCREENSHOT_DIR is not set");
    open();
    waitForLoad();
    for (const QSize size : {QSize(1440, 900), QSize(1000, 640)}) {
        const QString suffix = u"-page-%1x%2.png"_s.arg(size.width()).arg(size.height());
        m_page->resize(size);
        // A window's resize may be applied later by the platform, so the picture waits until the
        // size is right.
        QTRY_COMPARE(m_page->size(), size);
        QVERIFY(m_page->grab().save(dir + u"/system-users"_s + suffix));
        QPointer<UserFormSheet> form = openForm(m_page->grid()->card(201)->editButton());
        QVERIFY(form);
        // Typed with keyClicks directly, without the selection type() makes, so the "9" joins the
        // saved phone number instead of replacing it. The save press then brings the form's
        // messages into the picture.
        QTest::keyClicks(form->field(u"password"_s), u"abcdeF1"_s);
        QTest::keyClicks(form->field(u"phone"_s), u"9"_s);
        QTest::mouseClick(form->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
        // Delivers the pending layout requests now; otherwise the picture could show the form
        // before its new messages have found their place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(form->grab().save(dir + u"/user-form"_s + suffix));
        form->close();
        // The form must be gone before the next sheet opens on the same page.
        QTRY_VERIFY(!form);
        click(m_page->grid()->card(201)->permissionsButton());
        QPointer<UserPermissionsSheet> sheet = m_page->permissionsSheet();
        QVERIFY(sheet);
        // The section cards come from the loaded permissions, so one can be expanded only after
        // the load.
        QTRY_VERIFY(!sheet->model()->isLoading());
        QTest::mouseClick(sheet->card(2)->findChild<QWidget*>(u"expandButton"_s), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(sheet->grab().save(dir + u"/permissions"_s + suffix));
        sheet->close();
        QTRY_VERIFY(!sheet);
    }
}

// Needs a full application object, as the tests show widgets and depend on its event loop for
// replies.
QTEST_MAIN(tst_systemusersview)
#include "tst_systemusersview.moc"
