/*
 * These tests build a TopBarView from a user, a title and an optional subtitle and refresh action,
 * find its parts by object name, and check what they show and how they react. Input goes in as
 * clicks, key presses, resizes and direct calls, and results are read from the widgets, from the
 * shared ShellStore or from a captured callback. A fresh client, store and updater surround each
 * test, and the bars only borrow them. Effects that need the event loop are awaited with QTRY
 * macros, while plain comparisons expect the change to be there at once. The last test checks the
 * route table and the coming-soon looks without a bar.
 */
#include "api/APIClient.h"
#include "shell/AppUpdater.h"
#include "shell/ComingSoonPage.h"
#include "shell/DateLine.h"
#include "shell/RouteTable.h"
#include "shell/ShellStore.h"
#include "shell/TopBarButtons.h"
#include "shell/TopBarView.h"
#include "support/FakePortal.h"
#include "support/PendingTask.h"
#include "support/ShellReplies.h"
#include "ui/kit/ElidedLabel.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Arrangement = TopBarView::Arrangement;

namespace {

// An absent value and a present one are different inputs, so each field stays an optional and a
// caller passes {} to leave it out. The id is fixed at 1, as these tests tell users apart by their
// texts alone.
AuthUser user(std::optional<QString> name, std::optional<QString> username, std::optional<QString> email = {})
{
    AuthUser u;
    u.id = 1;
    u.name = std::move(name);
    u.username = std::move(username);
    u.email = std::move(email);
    return u;
}

} // namespace

// Qt Test finds the tests as private slots. initTestCase runs once, while init and cleanup
// surround every test and every data row, so no store state carries over from one row to the next.
class tst_topbar : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts are American English, such as "Tuesday, December 15, 2026" and
    // "1,000,000", so the default locale is pinned before a bar formats anything.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init();
    void cleanup();

    void displayNames_data();
    void displayNames();
    void subtitleOrDate();
    void dateLineFollowsTheClock();
    void refreshRetriesAFailedMenu();
    void pillNameBindsNoShortcut();
    void refreshOnlyWithAnAction();
    void bellFollowsUnreadCount();
    void narrowingDropsClockThenLabels();
    void longTitleIsCutBeforeTheActions();
    void accountMenu();
    void routeMatching_data();
    void routeMatching();

private:
    // Ties a user to the objects of the current test. It is valid only between init and cleanup,
    // and a test that needs its own store builds its PageContext by hand.
    PageContext context(const AuthUser& u) const { return PageContext{nullptr, m_shell, m_api, m_updater, u}; }

    // Owned by the fixture through init and cleanup. The store is built on the client, which
    // therefore has to outlive it.
    APIClient* m_api = nullptr;
    ShellStore* m_shell = nullptr;
    AppUpdater* m_updater = nullptr;
};

void tst_topbar::init()
{
    // A loopback address keeps stray requests on this machine. The test that needs real replies
    // starts a FakePortal and its own client.
    m_api = new APIClient(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    m_shell = new ShellStore(*m_api);
    // The store starts with its menu filled in, so bars made from context() do not begin with a
    // failed menu.
    m_shell->setMenuSections(ShellReplies::ownerMenu());
    m_updater = new AppUpdater(QUrl(u"http://127.0.0.1:1/appcast.xml"_s), u"1.0"_s);
}

void tst_topbar::cleanup()
{
    // Deleted in the reverse order of creation, the store before the client it refers to. The bars
    // are locals or children of local windows, so they are gone by the time this runs, even when a
    // check ended the test early.
    delete m_updater;
    delete m_shell;
    delete m_api;
}

void tst_topbar::displayNames_data()
{
    QTest::addColumn<AuthUser>("who");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pill");

    // The rows walk down the fallback: the name is taken before the username, and with neither the
    // word "there" stands in.
    QTest::newRow("two words") << user(u"nimal perera"_s, u"nimal"_s) << "nimal perera" << "Account menu for nimal perera";
    QTest::newRow("username") << user({}, u"kasun"_s) << "kasun" << "Account menu for kasun";
    QTest::newRow("neither") << user({}, {}) << "there" << "Account menu for there";
    QTest::newRow("empty name counts") << user(u""_s, u"kasun"_s) << "" << "Account menu for ";
}

void tst_topbar::displayNames()
{
    QFETCH(AuthUser, who);
    QFETCH(QString, name);
    QFETCH(QString, pill);
    // The static helper is checked first, then the button of a real bar, so a row also fails when
    // the pill builds its label from something else.
    QCOMPARE(TopBarView::displayName(who), name);
    TopBarView bar(context(who), u"Title"_s);
    auto* button = bar.findChild<AccountPill*>(u"accountPill"_s);
    QCOMPARE(button->accessibleName(), pill);
}

void tst_topbar::subtitleOrDate()
{
    // With no subtitle argument the line shows today's date in the locale's long format.
    TopBarView dated(context(user(u"A"_s, {})), u"Dashboard"_s);
    QCOMPARE(dated.findChild<ElidedLabel*>(u"topBarSubtitle"_s)->text(),
             QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
    // A subtitle that is passed takes the place of the date even when it has no text, so what
    // decides is whether the optional is set. The title is unaffected.
    TopBarView empty(context(user(u"A"_s, {})), u"Dashboard"_s, u""_s);
    QCOMPARE(empty.findChild<ElidedLabel*>(u"topBarSubtitle"_s)->text(), QString());
    QCOMPARE(empty.findChild<ElidedLabel*>(u"topBarTitle"_s)->text(), u"Dashboard"_s);
}

void tst_topbar::dateLineFollowsTheClock()
{
    // The clock lambda below holds this variable by reference, so assigning to it moves the time
    // the label sees. At 23:59:58 there are 2000 ms left in the day, and the accepted range of
    // 2000 to 3000 leaves up to a second of delay past midnight.
    QDateTime now(QDate(2026, 12, 15), QTime(23, 59, 58));
    QWidget window;
    auto* bar = new TopBarView(context(user(u"A"_s, {})), u"Dashboard"_s, std::nullopt, {}, &window);
    // The dated subtitle is a DateLine under the same object name that other tests look up as an
    // ElidedLabel.
    auto* date = bar->findChild<DateLine*>(u"topBarSubtitle"_s);
    QVERIFY(date);
    date->setClock([&now] { return now; });
    // No event loop runs between the two lines, so setClock has to refresh the text itself.
    QCOMPARE(date->text(), u"Tuesday, December 15, 2026"_s);
    // Drawn again just after midnight.
    QVERIFY(date->msecsToNextDay() >= 2000 && date->msecsToNextDay() <= 3000);
    window.resize(1200, TopBarView::barHeight);
    window.show();
    // The later repaint draws only a visible widget, so the window must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));

    // A window left open past midnight: the next drawing shows the new day.
    now = QDateTime(QDate(2026, 12, 16), QTime(0, 0, 1));
    // repaint() paints before it returns, so the new day has to come from the drawing itself and
    // not from a timer that fires later.
    date->repaint();
    QCOMPARE(date->text(), u"Wednesday, December 16, 2026"_s);
    QCOMPARE(date->displayedText(), u"Wednesday, December 16, 2026"_s);
}

void tst_topbar::refreshRetriesAFailedMenu()
{
    FakePortal portal;
    // Replies are used in the order they are queued: the first load gets the 500 and the retry
    // gets the menu.
    portal.enqueue(FakePortal::Reply::json(500, R"({"message":"Menu service down"})"));
    portal.enqueue(FakePortal::Reply::json(200, ShellReplies::bytes(ShellReplies::menu())));
    APIClient api(portal.baseURL());
    ShellStore shell(api);
    // The load is asynchronous. PendingTask holds it while QTRY_VERIFY runs the event loop until
    // it finishes.
    PendingTask failed(shell.loadMenus());
    QTRY_VERIFY(failed.isDone());
    QCOMPARE(shell.menuLoadError(), std::optional(u"Menu service down"_s));

    int refreshed = 0;
    // Built by hand because context() would hand over the fixture's store, whose menu is already
    // filled in.
    TopBarView bar(PageContext{nullptr, &shell, &api, m_updater, user(u"A"_s, {})}, u"T"_s, std::nullopt,
                   [&refreshed] { ++refreshed; });
    bar.resize(1200, TopBarView::barHeight);
    bar.show();
    QTest::mouseClick(bar.findChild<QWidget*>(u"refreshButton"_s), Qt::LeftButton);
    // The page's callback runs within the click, while the menu reload ends later and is therefore
    // awaited on the next line.
    QCOMPARE(refreshed, 1);
    QTRY_COMPARE(shell.menuSections().size(), 4);
    QVERIFY(!shell.menuLoadError());
    // With the menu there, a refresh is the page's alone.
    QTest::mouseClick(bar.findChild<QWidget*>(u"refreshButton"_s), Qt::LeftButton);
    QCOMPARE(refreshed, 2);
    // One request for the failed load and one for the retry, so the second click is expected to
    // add none.
    QCOMPARE(portal.requests().size(), 2);
}

void tst_topbar::pillNameBindsNoShortcut()
{
    // A name from the server is shown as written, "&" and all, and Alt+P
    // does not open the menu.
    QWidget window;
    auto* bar = new TopBarView(context(user(u"Nimal &Perera"_s, {})), u"T"_s, std::nullopt, {}, &window);
    window.resize(1200, TopBarView::barHeight);
    window.show();
    // Shortcuts are matched in the active window only. Without this wait the key press could go
    // unanswered for the wrong reason, and the test would pass without proving anything.
    QVERIFY(QTest::qWaitForWindowActive(&window, PellixTest::patienceMs));
    auto* pill = bar->findChild<AccountPill*>(u"accountPill"_s);
    QCOMPARE(pill->displayName(), u"Nimal &Perera"_s);
    QCOMPARE(pill->accessibleName(), u"Account menu for Nimal &Perera"_s);
    // A mnemonic would press the pill at once (and click it a moment later).
    QSignalSpy pressed(pill, &QAbstractButton::pressed);
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(pressed.size(), 0);
    QVERIFY(!pill->isDown());
    // An ordinary click does open the menu, which shows that the silence after Alt+P is not down
    // to a dead button.
    QTest::mouseClick(pill, Qt::LeftButton);
    QTRY_VERIFY(bar->accountMenu());
}

void tst_topbar::refreshOnlyWithAnAction()
{
    TopBarView plain(context(user(u"A"_s, {})), u"T"_s);
    // Without a refresh action the button is not created at all, rather than hidden or disabled.
    QVERIFY(!plain.findChild<QWidget*>(u"refreshButton"_s));

    QWidget window;
    int refreshed = 0;
    auto* bar = new TopBarView(context(user(u"A"_s, {})), u"T"_s, std::nullopt, [&refreshed] { ++refreshed; }, &window);
    window.resize(1200, 64);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, PellixTest::patienceMs));
    QTest::mouseClick(bar->findChild<QWidget*>(u"refreshButton"_s), Qt::LeftButton);
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_R));
    // One call from the button and one from Ctrl+R, so both ways reach the same action once each.
    QCOMPARE(refreshed, 2);

    QTest::mouseClick(bar->findChild<QWidget*>(u"rechargeButton"_s), Qt::LeftButton);
    // The recharge button does not open anything through the bar's own interface here: its effect
    // is read as a flag in the shared store.
    QVERIFY(m_shell->showRecharge());
}

void tst_topbar::bellFollowsUnreadCount()
{
    TopBarView bar(context(user(u"A"_s, {})), u"T"_s);
    auto* bell = bar.findChild<BellButton*>(u"notificationsBell"_s);
    QCOMPARE(bell->accessibleName(), u"Notifications"_s);
    // The name is compared right after each change, without an event loop turn, so the bell must
    // follow the store directly. A count below zero reads the same as none.
    m_shell->setUnreadCount(1);
    QCOMPARE(bell->accessibleName(), u"Notifications, 1 unread"_s);
    m_shell->setUnreadCount(1000000);
    QCOMPARE(bell->accessibleName(), u"Notifications, 1,000,000 unread"_s);
    m_shell->setUnreadCount(-2);
    QCOMPARE(bell->accessibleName(), u"Notifications"_s);

    bar.show();
    bar.toggleNotifications();
    QTRY_VERIFY(bar.notificationsPopup() && bar.notificationsPopup()->isVisible());
    bar.toggleNotifications();
    // After the second toggle the accessor returns null once the popup has gone, which may take a
    // turn of the event loop.
    QTRY_VERIFY(!bar.notificationsPopup());
}

void tst_topbar::narrowingDropsClockThenLabels()
{
    QWidget window;
    // The empty action is there so that the refresh button exists and takes up room like on a real
    // page.
    auto* bar = new TopBarView(context(user(u"Nimal Perera"_s, {})), u"Dashboard"_s, std::nullopt, [] {}, &window);
    window.show();
    // The page area at 1440 points beside the open sidebar has room for all.
    bar->resize(1440 - 288, TopBarView::barHeight);
    QCOMPARE(bar->arrangement(), Arrangement::WithClock);
    QVERIFY(bar->findChild<QWidget*>(u"liveClock"_s)->isVisible());
    // Narrowing: the clock goes first, then the labels; never back.
    QList<Arrangement> seen{Arrangement::WithClock};
    // The widths run 1152, 1142 and so on down to 302. The bar has no layout around it, so each
    // resize sets its width directly.
    for (int width = 1440 - 288; width >= 300; width -= 10) {
        bar->resize(width, TopBarView::barHeight);
        // Only changes are recorded, so a bar that flickered back to an earlier arrangement would
        // leave a fourth entry and fail the comparison.
        if (bar->arrangement() != seen.last())
            seen.append(bar->arrangement());
    }
    // The extra parentheses keep the commas inside the braces from being read as macro arguments.
    QCOMPARE(seen, (QList<Arrangement>{Arrangement::WithClock, Arrangement::Wide, Arrangement::Compact}));
    QVERIFY(!bar->findChild<QWidget*>(u"liveClock"_s)->isVisible());
    QVERIFY(!bar->findChild<AccountPill*>()->showsName());
    // The title keeps its text.
    QCOMPARE(bar->findChild<ElidedLabel*>(u"topBarTitle"_s)->displayedText(), u"Dashboard"_s);
}

void tst_topbar::longTitleIsCutBeforeTheActions()
{
    // A greeting with a name as long as the server may send.
    const QString greeting = u"Good morning, "_s + QString(500, u'W');
    QWidget window;
    auto* bar = new TopBarView(context(user(u"Nimal Perera"_s, {})), greeting, std::nullopt, [] {}, &window);
    window.show();
    bar->resize(1440 - 288, TopBarView::barHeight);
    auto* title = bar->findChild<ElidedLabel*>(u"topBarTitle"_s);
    // The full text stays in text() while displayedText() holds what fits, so the long title gives
    // way and the clock and labels stay. A failed check returns from this lambda only, and the
    // test function carries on after the call.
    const auto actionsKeepTheirRoom = [&] {
        QCOMPARE(bar->arrangement(), Arrangement::WithClock);
        QVERIFY(bar->findChild<QWidget*>(u"liveClock"_s)->isVisible());
        QVERIFY(bar->findChild<AccountPill*>()->showsName());
        QTRY_VERIFY(title->displayedText().endsWith(u'…'));
        QVERIFY(title->displayedText().startsWith(u"Good morning, WW"_s));
        QCOMPARE(title->text(), greeting);
    };
    actionsKeepTheirRoom();

    // A title changed in place (the greeting follows the time) is arranged too.
    bar->resize(700, TopBarView::barHeight);
    // At 700 the long greeting leaves the bar Compact, yet the shorter title brings it to Wide at
    // the same width. The arrangement thus depends on the title as well as the width, and setTitle
    // has to work it out again without a resize.
    QCOMPARE(bar->arrangement(), Arrangement::Compact);
    bar->setTitle(u"Good evening, Nimal"_s);
    QCOMPARE(bar->arrangement(), Arrangement::Wide);
    QTRY_COMPARE(title->displayedText(), u"Good evening, Nimal"_s);
    bar->resize(1440 - 288, TopBarView::barHeight);
    bar->setTitle(greeting);
    actionsKeepTheirRoom();
}

void tst_topbar::accountMenu()
{
    QList<AppUpdater::CheckResult> checks;
    // Collects the results in a list, so the test can count them and read the outcome.
    m_updater->setPresenter([&checks](const AppUpdater::CheckResult& r) { checks.append(r); });
    TopBarView bar(context(user(u"Nimal Perera"_s, u"nimal"_s, u"nimal@lankaspice.example"_s)), u"T"_s);
    bar.show();

    bar.toggleUserMenu();
    QTRY_VERIFY(bar.accountMenu());
    // The address shows whole: the menu is as wide as it needs.
    auto* email = bar.accountMenu()->findChild<ElidedLabel*>(u"accountMenuEmail"_s);
    QVERIFY(email);
    QTRY_COMPARE(email->displayedText(), u"nimal@lankaspice.example"_s);
    // 220 is the width for an address that fits. The longer addresses below are measured against
    // it.
    QCOMPARE(bar.accountMenu()->width(), 220);
    QTest::mouseClick(bar.accountMenu()->findChild<QWidget*>(u"profileMenuRow"_s), Qt::LeftButton);
    QTRY_VERIFY(!bar.accountMenu());
    QCOMPARE(m_shell->currentPath(), u"/profile"_s);

    // Always enabled, even while no check may start.
    bar.toggleUserMenu();
    QTRY_VERIFY(bar.accountMenu());
    auto* updates = bar.accountMenu()->findChild<QWidget*>(u"checkForUpdatesMenuRow"_s);
    QVERIFY(updates->isEnabled());
    QTest::mouseClick(updates, Qt::LeftButton);
    QTRY_COMPARE(checks.size(), 1);
    QCOMPARE(checks[0].outcome, AppUpdater::CheckResult::Outcome::Failed);

    // About PellixSMS: the product and its version.
    bar.toggleUserMenu();
    QTRY_VERIFY(bar.accountMenu());
    QTest::mouseClick(bar.accountMenu()->findChild<QWidget*>(u"aboutMenuRow"_s), Qt::LeftButton);
    QTRY_VERIFY(!bar.accountMenu());
    QMessageBox* about = nullptr;
    // The box may appear only after some event loop turns, so each try looks it up again and
    // stores it. The inner parentheses mark the assignment as intended.
    QTRY_VERIFY((about = bar.window()->findChild<QMessageBox*>(u"aboutBox"_s)) && about->isVisible());
    QCOMPARE(about->windowTitle(), u"About PellixSMS"_s);
    QVERIFY(about->informativeText().startsWith(u"Version "_s));
    QTest::mouseClick(about->findChild<QWidget*>(u"closeAboutBoxButton"_s), Qt::LeftButton);
    // The box must leave the object tree after closing, not merely hide, or a later lookup could
    // find the old one.
    QTRY_VERIFY(!bar.window()->findChild<QMessageBox*>(u"aboutBox"_s));

    // A long address widens the menu, up to a point; past it the address
    // is shortened and whole in its tooltip.
    const QString longer = u"nuwan.perera.accounts@lankaspicetraders.example"_s;
    TopBarView wide(context(user(u"Nuwan"_s, {}, longer)), u"T"_s);
    wide.show();
    wide.toggleUserMenu();
    QTRY_VERIFY(wide.accountMenu() && wide.accountMenu()->isVisible());
    QVERIFY(wide.accountMenu()->width() > 220);
    QTRY_COMPARE(wide.accountMenu()->findChild<ElidedLabel*>(u"accountMenuEmail"_s)->displayedText(), longer);
    const QString absurd = QString(80, u'x') + u"@example.com"_s;
    // The width can be asked for without opening a menu. This address has 92 characters, 80 plus
    // the 12 of the domain part, and the width stops at 360.
    QCOMPARE(TopBarView::accountMenuWidth(user(u"N"_s, {}, absurd)), 360);
    TopBarView widest(context(user(u"N"_s, {}, absurd)), u"T"_s);
    widest.show();
    widest.toggleUserMenu();
    QTRY_VERIFY(widest.accountMenu() && widest.accountMenu()->isVisible());
    auto* cut = widest.accountMenu()->findChild<ElidedLabel*>(u"accountMenuEmail"_s);
    QVERIFY(cut->displayedText().endsWith(u"…"_s));
    QVERIFY(cut->toolTip().contains(absurd));

    TopBarView noEmail(context(user(u"Nimal"_s, {})), u"T"_s);
    noEmail.show();
    noEmail.toggleUserMenu();
    QTRY_VERIFY(noEmail.accountMenu());
    // Without an address the label is left out entirely, so no empty line remains in the menu.
    QVERIFY(!noEmail.accountMenu()->findChild<QWidget*>(u"accountMenuEmail"_s));
}

void tst_topbar::routeMatching_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("routed");
    QTest::addColumn<int>("look");

    QTest::newRow("routed") << "/sms/send" << true << int(ComingSoonPage::Look::Plain);
    QTest::newRow("contacts") << "/contacts" << true << int(ComingSoonPage::Look::Plain);
    QTest::newRow("contact groups") << "/contacts/groups" << true << int(ComingSoonPage::Look::Plain);
    QTest::newRow("analytics") << "/analytics" << true << int(ComingSoonPage::Look::Plain);
    // Paths match exactly: a trailing slash or another letter case is a different path and finds
    // no page.
    QTest::newRow("trailing slash") << "/sms/send/" << false << int(ComingSoonPage::Look::Plain);
    QTest::newRow("other case") << "/SMS/send" << false << int(ComingSoonPage::Look::Plain);
    QTest::newRow("unknown") << "/reports/delivery" << false << int(ComingSoonPage::Look::Plain);
    QTest::newRow("profile") << "/profile" << false << int(ComingSoonPage::Look::Plain);
    // The look is chosen apart from the routing, so a path with no page can still have a hero of
    // its own. It needs an exact match too, as the "other case" row shows.
    QTest::newRow("whatsapp hero") << "/settings/whatsapp-api" << false << int(ComingSoonPage::Look::WhatsAppHero);
    QTest::newRow("subscriptions hero") << "/finance/subscriptions" << false << int(ComingSoonPage::Look::TechHero);
    QTest::newRow("hero, other case") << "/Settings/whatsapp-api" << false << int(ComingSoonPage::Look::Plain);
}

void tst_topbar::routeMatching()
{
    QFETCH(QString, path);
    QFETCH(bool, routed);
    QFETCH(int, look);

    RouteTable routes;
    // Every path the table knows gets a page, so a missing page in the check below means the path
    // itself did not match.
    for (const QString& p : RouteTable::routedPaths())
        QVERIFY(routes.setPage(p, [](const PageContext&, QWidget* parent) { return new QWidget(parent); }));
    // setPage refuses a path outside the known list and reports it by returning false. Had it been
    // stored, the "unknown" row would find a page.
    QVERIFY(!routes.setPage(u"/reports/delivery"_s, [](const PageContext&, QWidget*) { return nullptr; }));
    QCOMPARE(bool(routes.pageFor(path)), routed);
    // Before its page is set, a routed path shows the coming-soon page too.
    QVERIFY(!RouteTable().pageFor(path));
    QCOMPARE(int(ComingSoonPage::lookFor(path)), look);
}

// Supplies main() with an application object and runs the slots. The class has Q_OBJECT inside a
// .cpp file, so its generated moc code must be included after it.
QTEST_MAIN(tst_topbar)
#include "tst_topbar.moc"
