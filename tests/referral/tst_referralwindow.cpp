// The referral page in the whole window against the in-process demo portal:
// opened from the sidebar, a transfer updates the top bar's earnings badge
// through the shell, and signing out while the page loads is clean. With
// PELLIX_SCREENSHOT_DIR set, it saves the window at 1440 x 900 and at the
// smallest size, 1000 x 640, scrolled to each part of the page.
#include "pages/referral/ReferralProgramView.h"
#include "pages/referral/ReferralStatCard.h"
#include "session/SessionStore.h"
#include "shell/MainView.h"
#include "shell/ReferralEarningsBadge.h"
#include "shell/RootView.h"
#include "shell/ShellStore.h"
#include "shell/SidebarButton.h"
#include "shell/SidebarView.h"
#include "support/PendingTask.h"
#include "support/shell/DemoAppWindow.h"
#include "ui/kit/ToastOverlay.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
constexpr int waitMs = DemoAppWindow::waitMs;
} // namespace

// Qt Test runs init() and cleanup() around each test slot, so each one starts with its own window
// and portal, and balances, faults or sessions left by one test don't reach the next.
class tst_referralwindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void transferUpdatesTheShell();
    void signingOutWhileLoading();
    void screenshots();

private:
    void signInAndOpen();
    MainView* mainView() const { return m_app->mainView(); }

    std::unique_ptr<DemoAppWindow> m_app;
    // A QPointer because the window owns the page's lifetime: it turns null when the page is
    // destroyed, which signingOutWhileLoading() waits for.
    QPointer<ReferralProgramView> m_page;
};

void tst_referralwindow::init()
{
    // Pins number formatting, since the stat card's text is compared with what the default QLocale
    // produces.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RouteTable routes;
    QVERIFY(routes.setPage(RouteTable::referralProgram, pageOf<ReferralProgramView>()));
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

void tst_referralwindow::cleanup()
{
    m_app.reset();
}

// Signs in, then reaches the page by clicking the sidebar section and its item, and returns once
// the loader is gone. A failed check here returns only from this helper, so callers must test
// currentTestFailed() before they touch m_page.
void tst_referralwindow::signInAndOpen()
{
    m_app->signInThroughTheScreens();
    if (QTest::currentTestFailed())
        return;
    SidebarButton* section = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (section = mainView()->sidebar()->findChild<SidebarButton*>(u"sidebarSection:Referrals"_s)), waitMs);
    QTest::mouseClick(section, Qt::LeftButton);
    SidebarButton* item = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (item = mainView()->sidebar()->findChild<SidebarButton*>(u"sidebarItem:/referral-program"_s)), waitMs);
    QTest::mouseClick(item, Qt::LeftButton);
    // The cast gives null while another page is current, so the wait repeats until navigation has
    // finished.
    QTRY_VERIFY_WITH_TIMEOUT((m_page = qobject_cast<ReferralProgramView*>(mainView()->currentPage())), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->model()->showsLoader(), waitMs);
}

void tst_referralwindow::transferUpdatesTheShell()
{
    signInAndOpen();
    if (QTest::currentTestFailed())
        return;
    ShellStore& shell = mainView()->shell();
    QTRY_VERIFY_WITH_TIMEOUT(shell.referral(), waitMs);
    // Both amounts are copied before the transfer, because the later checks compare against these
    // starting values.
    const double available = shell.referral()->wallet.available;
    const double balance = m_app->portal->state().balance;
    auto* badge = m_page->findChild<ReferralEarningsBadge*>(u"referralEarningsBadge"_s);
    QVERIFY(badge && badge->isVisible());

    auto* field = m_page->findChild<QLineEdit*>(u"amountField"_s);
    QTest::keyClicks(field, u"800"_s);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->toastOverlay()->toast(), waitMs);
    QCOMPARE(m_page->toastOverlay()->toast()->kind, ToastMessage::Kind::Success);
    // The toast alone doesn't show that the transfer has ended, so the model's flag is awaited
    // before the totals are checked.
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->model()->isTransferring(), waitMs);
    QCOMPARE(shell.balanceVersion(), 1);
    // The badge's summary, also after the shell's own reload.
    QTRY_COMPARE_WITH_TIMEOUT(qRound64(shell.referral()->wallet.available * 100), qRound64((available - 800) * 100), waitMs);
    QCOMPARE(m_page->statCard(3)->value(), u"LKR "_s + QLocale().toString(available - 800, 'f', 2));
    // Amounts are compared as whole cents, so floating-point residue can't fail the test: a
    // balance of 100.10 must become 90010.
    QCOMPARE(qRound64(m_app->portal->state().balance * 100), qRound64((balance + 800) * 100));
}

void tst_referralwindow::signingOutWhileLoading()
{
    signInAndOpen();
    if (QTest::currentTestFailed())
        return;
    // Set before startLoad(), so that the 500 ms delay can keep the reload in flight while logout
    // runs.
    m_app->portal->setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 500ms});
    m_page->model()->startLoad();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->portal->requests().size() > 0, waitMs);
    PendingTask logout(m_app->session->logout());
    // Logout must finish and the page must be destroyed, in either order, before the root view is
    // checked.
    QTRY_VERIFY_WITH_TIMEOUT(logout.isDone() && !m_page, waitMs);
    QCOMPARE(m_app->window->rootView()->shownKind(), SessionPhase::Kind::signedOut);
}

void tst_referralwindow::screenshots()
{
    const QString dir = QString::fromLocal8Bit(qgetenv("PELLIX_SCREENSHOT_DIR"));
    // Skips before signing in, so ordinary runs don't pay for the window's setup through the
    // screens.
    if (dir.isEmpty())
        QSKIP("PELLIX_SCREENSHOT_DIR is not set");
    signInAndOpen();
    if (QTest::currentTestFailed())
        return;
    QDir().mkpath(dir);
    auto* scroll = m_page->findChild<QScrollArea*>(u"referralScroll"_s);
    for (const QSize size : {QSize(1440, 900), QSize(1000, 640)}) {
        m_app->window->resize(size);
        // The window keeps its own minimum (the content's, plus the menu bar).
        QTRY_VERIFY_WITH_TIMEOUT(m_app->window->width() <= std::max(size.width(), m_app->window->minimumWidth()), waitMs);
        QScrollBar* bar = scroll->verticalScrollBar();
        int part = 0;
        // Steps by the viewport height less 40 pixels, so neighbouring shots overlap. The bar
        // clamps the last step: with a viewport of 600 and a maximum of 1000, at runs 0, 560, 1120
        // and the third shot shows the bottom at 1000. A page that fits has maximum 0 and gets one
        // shot.
        for (int at = 0;; at += scroll->viewport()->height() - 40) {
            bar->setValue(at);
            QCoreApplication::processEvents();
            // Named after the requested size, even if the window's minimum made it larger; parts
            // restart at 1 for each size, as in referral-1440x900-1.png.
            const QString file =
                u"%1/referral-%2x%3-%4.png"_s.arg(dir).arg(size.width()).arg(size.height()).arg(++part);
            QVERIFY(m_app->window->grab().save(file));
            if (at >= bar->maximum())
                break;
        }
    }
}

QTEST_MAIN(tst_referralwindow)
#include "tst_referralwindow.moc"
