// The analytics page in the whole window against the in-process demo portal:
// opened from the sidebar entry the portal's menu gives, and signing out while
// its first load runs.
#include "demo-portal/DemoPortal.h"
#include "pages/analytics/AnalyticsModel.h"
#include "pages/analytics/AnalyticsView.h"
#include "session/SessionStore.h"
#include "shell/AppWindow.h"
#include "shell/MainView.h"
#include "shell/RootView.h"
#include "shell/ShellStore.h"
#include "shell/SidebarButton.h"
#include "shell/SidebarView.h"
#include "support/PendingTask.h"
#include "support/shell/DemoAppWindow.h"

#include <QPointer>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Kind = SessionPhase::Kind;

namespace {
constexpr int waitMs = DemoAppWindow::waitMs;
} // namespace

class tst_analyticswindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensFromTheMenu();
    void signingOutWhileLoading();

private:
    void signInAndOpen();

    std::unique_ptr<DemoAppWindow> m_app;
    QPointer<AnalyticsView> m_page;
};

void tst_analyticswindow::init()
{
    RouteTable routes;
    QVERIFY(routes.setPage(RouteTable::analytics, pageOf<AnalyticsView>()));
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

void tst_analyticswindow::cleanup()
{
    m_app.reset();
}

void tst_analyticswindow::signInAndOpen()
{
    m_app->signInThroughTheScreens();
    if (QTest::currentTestFailed())
        return;
    MainView* shell = m_app->mainView();
    SidebarButton* section = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((section = shell->sidebar()->findChild<SidebarButton*>(u"sidebarSection:Analytics"_s)),
                             waitMs);
    QTest::mouseClick(section, Qt::LeftButton);
    SidebarButton* item = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((item = shell->sidebar()->findChild<SidebarButton*>(u"sidebarItem:/analytics"_s)),
                             waitMs);
    QTest::mouseClick(item, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT((m_page = qobject_cast<AnalyticsView*>(shell->currentPage())), waitMs);
}

void tst_analyticswindow::opensFromTheMenu()
{
    signInAndOpen();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->model()->isLoading(), waitMs);
    QCOMPARE(m_app->mainView()->shell().currentPath(), u"/analytics"_s);
    QCOMPARE(m_page->model()->days(), 30);
    QVERIFY(m_page->model()->data().totals.totalSent > 0);
    QVERIFY(!m_page->model()->errorMessage());
}

void tst_analyticswindow::signingOutWhileLoading()
{
    m_app->portal->setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 1500ms});
    signInAndOpen();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_page->model()->isLoading());
    PendingTask logout(m_app->session->logout());
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(logout.isDone() && !m_page, waitMs);
}

QTEST_MAIN(tst_analyticswindow)
#include "tst_analyticswindow.moc"
