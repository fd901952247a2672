// The window end to end against the in-process demo portal: sign-in lands on
// the shell with the server's menu, pages follow the path, a 401 returns to
// the login screen, and signing in again starts a new shell.
#include "api/APIClient.h"
#include "demo-portal/DemoPortal.h"
#include "session/SessionStore.h"
#include "shell/AppUpdater.h"
#include "shell/AppWindow.h"
#include "shell/ComingSoonPage.h"
#include "shell/MainView.h"
#include "ui/kit/ToastOverlay.h"
#include "shell/NotificationPoll.h"
#include "shell/RootView.h"
#include "shell/ShellStore.h"
#include "shell/SidebarButton.h"
#include "shell/SidebarView.h"
#include "shell/TopBarView.h"
#include "support/shell/DemoAppWindow.h"

#include <QApplication>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using Kind = SessionPhase::Kind;

namespace {

constexpr int waitMs = DemoAppWindow::waitMs;

// A page set in the route table, standing in for a real one.
class ProbePage : public QWidget
{
public:
    ProbePage(const PageContext& context, QWidget* parent) : QWidget(parent), user(context.user)
    {
        setObjectName(u"probePage"_s);
        ++built;
    }
    AuthUser user;
    static inline int built = 0;
};

} // namespace

class tst_shellwindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowSizeWithoutMenuBar();
    void signInLandsOnTheShell();
    void pagesFollowThePath();
    void unauthorizedReturnsToLogin();
    void signOutAndInAgainStartsANewShell();
    void rechargeSheetFollowsTheFlag();
    void subUserReachesOnlyWhatItsMenuHolds();
    void sidebarReachesItsLastSectionsAtTheMinimumSize();

private:
    void signInThroughTheScreens() { m_app->signInThroughTheScreens(u"  demo "_s); }
    MainView* mainView() const { return m_app->mainView(); }

    std::unique_ptr<DemoAppWindow> m_app;
};

void tst_shellwindow::init()
{
    RouteTable routes;
    QVERIFY(routes.setPage(RouteTable::sendSMS, pageOf<ProbePage>()));
    QVERIFY(routes.setPage(RouteTable::referralProgram, pageOf<ProbePage>()));
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

void tst_shellwindow::cleanup()
{
    m_app.reset();
}

void tst_shellwindow::windowSizeWithoutMenuBar()
{
    QCOMPARE(m_app->window->size(), AppWindow::defaultSize);
    QCOMPARE(m_app->window->rootView()->minimumSize(), AppWindow::minimumContentSize);
    // No bar holding a lone "Help": About and the update check are in the
    // account menu.
    QVERIFY(!m_app->window->menuWidget());
    QVERIFY(!m_app->window->findChild<QMenuBar*>());
}

void tst_shellwindow::signInLandsOnTheShell()
{
    signInThroughTheScreens();
    MainView* shell = mainView();
    QCOMPARE(shell->shell().currentPath(), u"/dashboard"_s);
    QCOMPARE(shell->context().user.username, std::optional(u"demo"_s));

    // The sidebar is built from the server's menu.
    QTRY_COMPARE_WITH_TIMEOUT(shell->shell().menuSections().size(), m_app->portal->state().menu.size(), waitMs);
    for (const DemoMenuSection& section : m_app->portal->state().menu)
        QTRY_VERIFY_WITH_TIMEOUT(shell->sidebar()->findChild<SidebarButton*>(u"sidebarSection:"_s + section.name), waitMs);

    // The dashboard has no page yet: coming soon, titled from the menu.
    auto* page = qobject_cast<ComingSoonPage*>(shell->currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(page && page->title() == u"Dashboard"_s, waitMs);
    QCOMPARE(page->look(), ComingSoonPage::Look::Plain);

    // The poll and the referral summary came with the shell.
    QVERIFY(shell->notificationPoll()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(shell->shell().referral(), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(shell->shell().unreadCount() > 0, waitMs);
}

void tst_shellwindow::pagesFollowThePath()
{
    signInThroughTheScreens();
    MainView* shell = mainView();
    QTRY_VERIFY_WITH_TIMEOUT(!shell->shell().menuSections().isEmpty(), waitMs);

    SidebarButton* sms = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((sms = shell->sidebar()->findChild<SidebarButton*>(u"sidebarSection:SMS"_s)), waitMs);
    QTest::mouseClick(sms, Qt::LeftButton);
    SidebarButton* send = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((send = shell->sidebar()->findChild<SidebarButton*>(u"sidebarItem:/sms/send"_s)), waitMs);
    const int built = ProbePage::built;
    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shell->currentPage()->objectName(), u"probePage"_s, waitMs);
    QCOMPARE(ProbePage::built, built + 1);
    QCOMPARE(static_cast<ProbePage*>(shell->currentPage())->user.username, std::optional(u"demo"_s));

    // The hero paths, and a path that differs only by a trailing "/".
    shell->shell().navigate(u"/settings/whatsapp-api"_s);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ComingSoonPage*>(shell->currentPage()), waitMs);
    auto* hero = qobject_cast<ComingSoonPage*>(shell->currentPage());
    QCOMPARE(hero->look(), ComingSoonPage::Look::WhatsAppHero);
    QCOMPARE(hero->findChild<QLabel*>(u"comingSoonHeadline"_s)->text(), u"WhatsApp API is coming soon"_s);

    shell->shell().navigate(u"/sms/send/"_s);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ComingSoonPage*>(shell->currentPage())
                && shell->currentPage()->property("routedPath") == u"/sms/send/"_s, waitMs);

    // Back to a routed path builds its page anew.
    shell->shell().navigate(u"/sms/send"_s);
    QTRY_COMPARE_WITH_TIMEOUT(ProbePage::built, built + 2, waitMs);

    // The shell's reports (of requests whose page has gone) show over
    // whichever page is on screen, above it.
    const ToastMessage report = ToastMessage::success(u"Scheduled successfully."_s);
    shell->shell().report(report);
    QCOMPARE(shell->reports()->toast(), std::optional(report));
    QVERIFY(shell->reports()->isVisible());
    QVERIFY(shell->reports()->geometry().contains(shell->currentPage()->geometry()));
    const QObjectList siblings = shell->reports()->parentWidget()->children();
    QVERIFY(siblings.indexOf(shell->reports()) > siblings.indexOf(shell->currentPage()));
}

void tst_shellwindow::unauthorizedReturnsToLogin()
{
    signInThroughTheScreens();
    MainView* shell = mainView();
    QTRY_VERIFY_WITH_TIMEOUT(shell->shell().referral(), waitMs);
    // The next referral load finds the session gone on the server.
    m_app->portal->overrideReply(u"GET"_s, u"referral"_s, 401, QJsonObject{{"message", "Unauthenticated."}});
    shell->shell().bumpBalanceVersion();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->window->findChild<QLineEdit*>(u"usernameField"_s), waitMs);
}

void tst_shellwindow::signOutAndInAgainStartsANewShell()
{
    signInThroughTheScreens();
    MainView* first = mainView();
    QTRY_VERIFY_WITH_TIMEOUT(!first->shell().menuSections().isEmpty(), waitMs);
    first->shell().setSidebarCollapsed(true);
    // Logout from the account menu of the profile's (coming-soon) page.
    first->shell().navigate(u"/profile"_s);
    TopBarView* bar = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(first->currentPage()->property("routedPath") == u"/profile"_s
                && (bar = first->currentPage()->findChild<TopBarView*>()), waitMs);
    QCOMPARE(qobject_cast<ComingSoonPage*>(first->currentPage())->title(), u"Profile"_s);
    QVERIFY(bar);
    bar->toggleUserMenu();
    QTRY_VERIFY_WITH_TIMEOUT(bar->accountMenu(), waitMs);
    auto* logout = bar->accountMenu()->findChild<QWidget*>(u"logoutMenuRow"_s);
    QVERIFY(logout);
    QTest::mouseClick(logout, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);

    signInThroughTheScreens();
    MainView* second = mainView();
    QVERIFY(second != first);
    QCOMPARE(second->shell().currentPath(), u"/dashboard"_s);
    QVERIFY(!second->shell().sidebarCollapsed());
    QTRY_VERIFY_WITH_TIMEOUT(!second->shell().menuSections().isEmpty(), waitMs);
}

void tst_shellwindow::rechargeSheetFollowsTheFlag()
{
    signInThroughTheScreens();
    MainView* shell = mainView();
    auto* bar = shell->currentPage()->findChild<TopBarView*>();
    QTRY_VERIFY_WITH_TIMEOUT((bar = mainView()->currentPage()->findChild<TopBarView*>()), waitMs);
    QWidget* recharge = bar->findChild<QWidget*>(u"rechargeButton"_s);
    QTest::mouseClick(recharge, Qt::LeftButton);
    QVERIFY(shell->shell().showRecharge());
    QTRY_VERIFY_WITH_TIMEOUT(shell->rechargeSheet() && shell->rechargeSheet()->isVisible(), waitMs);
    QDialog* sheet = shell->rechargeSheet();
    // Asking again while open changes nothing.
    shell->shell().setShowRecharge(true);
    QCOMPARE(shell->rechargeSheet(), sheet);
    sheet->reject();
    QVERIFY(!shell->shell().showRecharge());
}

// Kasun, a sub-user of the demo account, may use the SMS and Contacts
// sections only: no page, top-bar entry or sheet outside them is offered.
void tst_shellwindow::subUserReachesOnlyWhatItsMenuHolds()
{
    m_app->portal->state().findSubUser(201)->setPassword(u"secret1"_s);
    m_app->signInThroughTheScreens(u"kasun.j"_s, u"secret1"_s);
    QVERIFY(!QTest::currentTestFailed());
    MainView* shell = mainView();
    // The first page is the first it may reach, not the dashboard.
    QTRY_COMPARE_WITH_TIMEOUT(shell->shell().currentPath(), u"/sms/send"_s, waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(shell->currentPage()->objectName(), u"probePage"_s, waitMs);
    QVERIFY(!shell->shell().allows(RouteTable::dashboard));

    // A path outside its menu shows no page, whatever the route table holds.
    const int built = ProbePage::built;
    shell->shell().navigate(RouteTable::referralProgram);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ComingSoonPage*>(shell->currentPage()), waitMs);
    QCOMPARE(ProbePage::built, built);

    // Its top bar offers neither Recharge nor the referral earnings, though
    // the server sent the summary.
    QTRY_VERIFY_WITH_TIMEOUT(shell->shell().referral(), waitMs);
    auto* bar = shell->currentPage()->findChild<TopBarView*>();
    QVERIFY(bar);
    QVERIFY(bar->findChild<QWidget*>(u"rechargeButton"_s)->isHidden());
    QVERIFY(bar->findChild<QWidget*>(u"referralEarningsBadge"_s)->isHidden());
    // Nor does the flag open the sheet.
    shell->shell().setShowRecharge(true);
    QVERIFY(!shell->shell().showRecharge());
    QVERIFY(!shell->rechargeSheet());
}

void tst_shellwindow::sidebarReachesItsLastSectionsAtTheMinimumSize()
{
    signInThroughTheScreens();
    MainView* shell = mainView();
    QTRY_VERIFY_WITH_TIMEOUT(!shell->shell().menuSections().isEmpty(), waitMs);
    m_app->window->resize(AppWindow::minimumContentSize);
    QSet<QString> all;
    for (const MenuSection& section : shell->shell().menuSections())
        all.insert(section.name);
    shell->shell().setExpandedSections(all);

    SidebarView* sidebar = shell->sidebar();
    auto* menu = sidebar->findChild<QScrollArea*>(u"sidebarMenu"_s);
    QWidget* header = sidebar->findChild<QWidget*>(u"sidebarHeader"_s);
    const QString lastPath = shell->shell().menuSections().last().menus.last().path;
    SidebarButton* last = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((last = sidebar->findChild<SidebarButton*>(u"sidebarItem:"_s + lastPath)), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->height(), AppWindow::minimumContentSize.height(), waitMs);
    auto shown = [&] {
        const QRect inView(last->mapTo(menu->viewport(), QPoint(0, 0)), last->size());
        return menu->viewport()->rect().contains(inView) && menu->isVisible()
               && sidebar->rect().contains(QRect(last->mapTo(sidebar, QPoint(0, 0)), last->size()));
    };
    QVERIFY(!shown());

    // The wheel over the list scrolls it, under a header that stays.
    const QPoint at = menu->viewport()->rect().center();
    for (int turn = 0; turn < 60 && !shown(); ++turn) {
        QWheelEvent wheel(at, menu->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(menu->viewport(), &wheel);
    }
    QVERIFY(shown());
    QCOMPARE(header->mapTo(sidebar, QPoint(0, 0)), QPoint(0, 0));
    QVERIFY(header->isVisible());

    // Choosing it rebuilds the menu; the list stays where it was.
    const int scrolled = menu->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    QTest::mouseClick(last, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shell->shell().currentPath(), lastPath, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT((last = sidebar->findChild<SidebarButton*>(u"sidebarItem:"_s + lastPath))
                                 && last->isSelected(), waitMs);
    QTRY_VERIFY(shown());
    QCOMPARE(menu->verticalScrollBar()->value(), scrolled);
}

QTEST_MAIN(tst_shellwindow)
#include "tst_shellwindow.moc"
