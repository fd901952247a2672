// The billing page and the real recharge sheet in the whole window against
// the in-process demo portal: a card recharge paid on the portal's payment
// page updates the page's balance and the shell's balance version (the top
// bar's referral badge reloads), and a 401 on the page signs out.
#include "pages/billing/BillingBalanceCard.h"
#include "pages/billing/BillingStatTile.h"
#include "pages/billing/HistoryCard.h"
#include "pages/billing/BillingViewModel.h"
#include "pages/billing/BillingsView.h"
#include "pages/billing/PackageCard.h"
#include "pages/billing/RechargeSheet.h"
#include "pages/billing/RechargeSheetModel.h"
#include "session/SessionStore.h"
#include "shell/ExternalLinks.h"
#include "shell/MainView.h"
#include "shell/RootView.h"
#include "shell/ShellStore.h"
#include "support/shell/DemoAppWindow.h"
#include "support/shell/PageFit.h"
#include "ui/blocks/CardTableView.h"
#include "ui/blocks/WrappingRow.h"
#include "ui/kit/Formatters.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using Kind = SessionPhase::Kind;

namespace {
constexpr int waitMs = DemoAppWindow::waitMs;
} // namespace

// Each test gets a whole window with its own portal from init() and loses it in cleanup().
// openBillingPage() signs in, goes to the page and leaves it in m_page, and the tests then act on
// real widgets and read the result from the page, the shell store or the portal.
class tst_billingwindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Runs after a failed test too, so a window left half way through a step does not reach the
    // next test.
    void cleanup() { m_app.reset(); }

    void cardRechargeUpdatesThePageAndTheShell();
    void unauthorizedLoadSignsOut();
    void pageFitsTheWindow_data();
    void pageFitsTheWindow();
    void rechargeSheetFitsAndFollowsTheWindow();

private:
    // Leaves the page in m_page.
    void openBillingPage();
    // Counts the portal requests behind the top bar's badge. Tests compare two readings, as
    // loading the shell may already have made some.
    int referralLoads() const;

    std::unique_ptr<DemoAppWindow> m_app;
    // Does not own the page. It turns null when the window destroys the page, so a test can see
    // that it is gone.
    QPointer<BillingsView> m_page;
};

void tst_billingwindow::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RouteTable routes;
    // A failed check in init() makes Qt Test skip the test function, so the tests can rely on the
    // route being set and the window being ready.
    QVERIFY(routes.setPage(RouteTable::billings, pageOf<BillingsView>()));
    routes.setRechargeSheet(sheetOf<RechargeSheet>());
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

void tst_billingwindow::openBillingPage()
{
    m_app->signInThroughTheScreens();
    // A failed check inside a helper returns from that helper alone, so the failure has to be
    // asked for here. Callers in turn check m_page, which stays null when the sign-in did not
    // work.
    if (QTest::currentTestFailed())
        return;
    MainView* shell = m_app->mainView();
    shell->shell().navigate(RouteTable::billings);
    // The assignment is part of the condition, so each try fetches the current page again. The
    // cast gives null until the billing page is shown, and the second half then waits for its
    // first load to end.
    QTRY_VERIFY_WITH_TIMEOUT((m_page = qobject_cast<BillingsView*>(shell->currentPage())) && !m_page->model().isInitialLoading(),
                             waitMs);
}

int tst_billingwindow::referralLoads() const
{
    int count = 0;
    // endsWith gives true or false, which adds 1 or 0 to the count.
    for (const PortalRequest& request : m_app->portal->requests())
        count += request.path.endsWith(u"/referral"_s);
    return count;
}

void tst_billingwindow::cardRechargeUpdatesThePageAndTheShell()
{
    // Declared before the opener that fills it, so it outlives the opener's reference to it.
    QList<QUrl> opened;
    ScopedLinkOpener opener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    openBillingPage();
    QVERIFY(m_page);
    BillingsView* page = m_page;
    MainView* shell = m_app->mainView();
    const double before = m_app->portal->state().balance;
    QCOMPARE(page->balanceCard()->balanceText(), formatAmount(before));

    QTest::mouseClick(page->findChild<QWidget*>(u"rechargeNowButton"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<RechargeSheet*>(shell->rechargeSheet()), waitMs);
    QPointer<RechargeSheet> sheet = qobject_cast<RechargeSheet*>(shell->rechargeSheet());
    // Has to be set before the payment starts: polls every 50 ms keep the test short, and the
    // limit of 60 s keeps the wait from timing out first.
    sheet->model().setPollTiming(std::chrono::milliseconds(50), std::chrono::seconds(60));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->model().phase().kind, RechargeSheetModel::Phase::Kind::Choosing, waitMs);
    QTest::mouseClick(sheet->findChild<PackageCard*>(u"packageCard:1000"_s), Qt::LeftButton);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"payButton"_s), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->model().phase().kind, RechargeSheetModel::Phase::Kind::Waiting, waitMs);
    QCOMPARE(opened.size(), 1);

    // Read just before the payment is completed, so that a later increase can be tied to the new
    // balance and not to the sign-in.
    const int referralsBefore = referralLoads();
    QVERIFY(m_app->portal->completePayment(sheet->model().checkout()->fields.value(u"order_id"_s).value, true));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->model().phase().kind, RechargeSheetModel::Phase::Kind::Paid, waitMs);
    QCOMPARE(shell->shell().balanceVersion(), 1);
    // The page under the sheet reloads, and so does the top bar's badge.
    QTRY_COMPARE_WITH_TIMEOUT(page->balanceCard()->balanceText(), formatAmount(before + 1000), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(referralLoads() > referralsBefore, waitMs);

    QTest::mouseClick(sheet->findChild<QWidget*>(u"doneButton"_s), Qt::LeftButton);
    // The sheet is deleted some time after the click, and the guarded pointer turning null shows
    // it. The shell's own flag must be down as well, since it is what opens the sheet.
    QTRY_VERIFY_WITH_TIMEOUT(!sheet, waitMs);
    QVERIFY(!shell->shell().showRecharge());
}

void tst_billingwindow::unauthorizedLoadSignsOut()
{
    openBillingPage();
    QVERIFY(m_page);
    QPointer<BillingsView> page = m_page;
    // Set after the page has loaded once, so the sign-in and the first load succeed and the reload
    // alone meets the 401.
    m_app->portal->overrideReply(u"GET"_s, u"billing"_s, 401, QJsonObject{{"message", "Unauthenticated."}});
    page->startReload();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page, waitMs);
}

void tst_billingwindow::pageFitsTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1440x900") << AppWindow::defaultSize;
    QTest::newRow("1000x640") << AppWindow::minimumContentSize;
}

void tst_billingwindow::pageFitsTheWindow()
{
    QFETCH(QSize, size);
    // Resized before the page is opened, so the page is laid out for this size from the start.
    m_app->window->resize(size);
    openBillingPage();
    QVERIFY(m_page);
    PageFit::settleLayouts();
    auto* scroll = m_page->findChild<QScrollArea*>(u"billingsScroll"_s);
    // The helper returns the widgets that stick out, so an empty list passes and a failure names
    // them. It is retried because layouts may still be settling.
    QTRY_VERIFY2(PageFit::pastViewport(scroll).isEmpty(), qPrintable(PageFit::pastViewport(scroll).join(u"; "_s)));
    // The history's date, invoice and amounts whole; only the reference and
    // the description may be cut.
    // The tiles keep their labels whole: in the smallest window under the
    // balance card.
    for (BillingStatTile* tile : m_page->tiles())
        QVERIFY2(PageFit::showsWholeText(tile->findChild<QWidget*>(u"tileLabel"_s)), qPrintable(tile->label()));
    // The summary row is expected to wrap at the minimum size and to stay on one line at the
    // default size; both directions are checked by the one comparison.
    QCOMPARE(m_page->findChild<WrappingRow*>(u"summaryRow"_s)->isWrapped(), size == AppWindow::minimumContentSize);
    CardTableView* table = m_page->historyCard()->table();
    QTRY_VERIFY2(PageFit::cutColumns(table).isEmpty(), qPrintable(PageFit::cutColumns(table).join(u"; "_s)));
    for (BillingStatTile* tile : m_page->tiles()) {
        QWidget* footnote = tile->findChild<QWidget*>(u"tileFootnote"_s);
        QVERIFY2(PageFit::showsWholeText(footnote), qPrintable(tile->footnote()));
    }
}

void tst_billingwindow::rechargeSheetFitsAndFollowsTheWindow()
{
    m_app->window->resize(AppWindow::defaultSize);
    openBillingPage();
    QVERIFY(m_page);
    MainView* shell = m_app->mainView();
    // Opens the sheet through the shell's flag, the same one that the Done button is expected to
    // clear in the recharge test.
    shell->shell().setShowRecharge(true);
    QPointer<RechargeSheet> sheet;
    QTRY_VERIFY_WITH_TIMEOUT((sheet = qobject_cast<RechargeSheet*>(shell->rechargeSheet())), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->model().phase().kind, RechargeSheetModel::Phase::Kind::Choosing, waitMs);
    auto* scroll = sheet->findChild<QScrollArea*>(u"rechargeScroll"_s);

    // Inside the window, centred on it, with the screen's main button in
    // view under the scrolling body, for each method, as the window shrinks.
    const auto checkFit = [&](const char* button) {
        const QRect window = m_app->window->geometry();
        QTRY_VERIFY2(window.contains(sheet->geometry()),
                     qPrintable(u"sheet %1,%2 %3x%4"_s.arg(sheet->x()).arg(sheet->y()).arg(sheet->width())
                                    .arg(sheet->height())));
        // One pixel of slack, because the centre of a rectangle is rounded to whole pixels.
        QVERIFY(std::abs(sheet->geometry().center().y() - window.center().y()) <= 1);
        QWidget* main = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((main = sheet->findChild<QWidget*>(QString::fromLatin1(button))) && main->isVisible(),
                                 waitMs);
        // The button must not sit inside the scroll area, or a short window could scroll it out of
        // sight.
        QVERIFY2(!scroll->isAncestorOf(main), button);
        // The button's corner is mapped to the sheet's coordinates first, as its own position is
        // relative to its direct parent.
        QVERIFY(sheet->rect().contains(QRect(main->mapTo(sheet, QPoint()), main->size())));
    };
    checkFit("payButton");
    m_app->window->resize(AppWindow::minimumContentSize);
    checkFit("payButton");
    QTest::mouseClick(sheet->findChild<QWidget*>(u"method:bank"_s), Qt::LeftButton);
    checkFit("bankContinueButton");
    // Taller than the window: the body scrolls.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // Growing the window again checks that the sheet follows in both directions and not just when
    // it has to shrink.
    m_app->window->resize(QSize(1200, 760));
    checkFit("bankContinueButton");
}

QTEST_MAIN(tst_billingwindow)
#include "tst_billingwindow.moc"
