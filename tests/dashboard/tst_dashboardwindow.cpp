// The dashboard in the whole window against the in-process demo portal: it is
// the first page after sign-in, a 401 on one of its loads returns to the
// login screen, and signing out while it loads is clean. With
// PELLIX_SCREENSHOT_DIR set, the window is saved at 1440 × 900 and at its
// minimum size for a person to look at.
#include "demo-portal/DemoPortal.h"
#include "pages/dashboard/ActivityPoll.h"
#include "pages/dashboard/BalanceHero.h"
#include "pages/dashboard/DashboardView.h"
#include "pages/dashboard/DashboardViewModel.h"
#include "pages/dashboard/OverviewSection.h"
#include "session/SessionStore.h"
#include "shell/AppWindow.h"
#include "shell/ComingSoonPage.h"
#include "shell/MainView.h"
#include "shell/RootView.h"
#include "shell/ShellStore.h"
#include "ui/scenes/AnimatedScene.h"
#include "support/PendingTask.h"
#include "support/PoolHandoff.h"
#include "support/shell/DemoAppWindow.h"

#include <QDebug>
#include <QDir>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Kind = SessionPhase::Kind;

namespace {
constexpr int waitMs = DemoAppWindow::waitMs;
} // namespace

class tst_dashboardwindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstPageAfterSignIn();
    void unauthorizedLoadReturnsToLogin();
    void signingOutWhileLoading();
    void screenshots_data();
    void screenshots();
    void idleRepaintsStayOnTheirThread();

private:
    DashboardView* signIn();

    std::unique_ptr<DemoAppWindow> m_app;
};

void tst_dashboardwindow::init()
{
    RouteTable routes;
    QVERIFY(routes.setPage(RouteTable::dashboard, pageOf<DashboardView>()));
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

void tst_dashboardwindow::cleanup()
{
    m_app.reset();
}

DashboardView* tst_dashboardwindow::signIn()
{
    m_app->signInThroughTheScreens();
    if (QTest::currentTestFailed())
        return nullptr;
    DashboardView* page = nullptr;
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT((page = qobject_cast<DashboardView*>(m_app->mainView()->currentPage())), waitMs);
    }();
    return page;
}

void tst_dashboardwindow::firstPageAfterSignIn()
{
    QPointer<DashboardView> page = signIn();
    QVERIFY(page);
    QCOMPARE(m_app->mainView()->shell().currentPath(), QStringLiteral("/dashboard"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), waitMs);
    QVERIFY(page->model()->overview().totalSmsCount > 0);
    QVERIFY(page->activityPoll()->isActive());
}

void tst_dashboardwindow::unauthorizedLoadReturnsToLogin()
{
    m_app->portal->overrideReply(u"GET"_s, u"dashboard/chart"_s, 401, QJsonObject{{"message", "Unauthenticated."}});
    // The 401 can end the session before a wait for the signed-in window or
    // its page looks: the page is caught as its request reaches the portal
    // (on this thread, before the reply leaves).
    QPointer<DashboardView> page;
    bool refused = false;
    bool pageLoading = false;
    connect(m_app->portal.get(), &DemoPortal::requestHandled, this,
            [&](const QString&, const QString& path, int status, const QString&) {
                if (!path.endsWith(u"/dashboard/chart"_s) || status != 401 || refused)
                    return;
                refused = true;
                page = m_app->window->findChild<DashboardView*>();
                pageLoading = page;
            });
    m_app->submitSignInScreens();
    QTRY_VERIFY_WITH_TIMEOUT(refused, waitMs);
    QVERIFY(pageLoading);
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->window->findChild<QLineEdit*>(u"usernameField"_s), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page, waitMs);
}

void tst_dashboardwindow::signingOutWhileLoading()
{
    m_app->portal->setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = std::chrono::milliseconds(2000)});
    QPointer<DashboardView> page = signIn();
    QVERIFY(page);
    QVERIFY(page->isLoading());
    // The page goes with the shell while its four requests are on their way.
    PendingTask logout(m_app->session->logout());
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(logout.isDone() && !page, waitMs);
}

void tst_dashboardwindow::screenshots_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("overviewWide");
    QTest::newRow("1440x900") << QSize(1440, 900) << true;
    QTest::newRow("1000x640") << QSize(1000, 640) << false;
}

void tst_dashboardwindow::screenshots()
{
    QFETCH(QSize, size);
    QFETCH(bool, overviewWide);
    m_app->window->resize(size);
    QPointer<DashboardView> page = signIn();
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), waitMs);
    QCOMPARE(m_app->window->width(), size.width());
    // The page itself asks for no more than the window's minimum.
    QVERIFY(page->minimumSizeHint().height() <= 640);
    if (m_app->window->height() != size.height())
        qInfo() << "window kept" << m_app->window->size() << "minimum" << m_app->window->minimumSizeHint()
                << "page minimum" << page->minimumSizeHint();
    QTRY_COMPARE(page->overview()->isWideLayout(), overviewWide);
    // Nothing of the page is wider than the window: no sideways scrolling.
    auto* scroll = page->findChild<QScrollArea*>(u"dashboardScroll"_s);
    QTRY_VERIFY(scroll->widget()->width() <= scroll->viewport()->width());
    // The column has grown to its sections' natural heights: it scrolls.
    QTRY_VERIFY(scroll->widget()->height() >= scroll->widget()->minimumSizeHint().height());
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QVERIFY(page->overview()->hero()->height() >= 300);

    const QString dir = qEnvironmentVariable("PELLIX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QString name = QStringLiteral("dashboard-%1x%2").arg(size.width()).arg(size.height());
    QVERIFY(m_app->window->grab().save(dir + "/" + name + ".png"));
    // And scrolled to the lower cards.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    QVERIFY(m_app->window->grab().save(dir + "/" + name + "-middle.png"));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QVERIFY(m_app->window->grab().save(dir + "/" + name + "-bottom.png"));
}

void tst_dashboardwindow::idleRepaintsStayOnTheirThread()
{
    // What repaints on every frame while nobody touches the window (over
    // the backdrops, or moving itself) does all its painting on the window's
    // thread: waking Qt's pool for a share of it and waiting costs more than
    // the share. The backdrops draw their frames on that pool by design.
    auto isScene = [](QWidget* w) { return qobject_cast<AnimatedScene*>(w) != nullptr; };
    auto check = [&] {
        const QStringList handing = idleRepaintsHandingOff(m_app->window.get(), 1300, isScene);
        QVERIFY2(handing.isEmpty(), qPrintable(handing.join(u", ")));
    };
    check();
    if (QTest::currentTestFailed())
        return;

    QPointer<DashboardView> page = signIn();
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), waitMs);
    check();
    if (QTest::currentTestFailed())
        return;

    m_app->mainView()->shell().navigate(QStringLiteral("/settings/whatsapp-api"));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ComingSoonPage*>(m_app->mainView()->currentPage()), waitMs);
    check();
}

QTEST_MAIN(tst_dashboardwindow)
#include "tst_dashboardwindow.moc"
