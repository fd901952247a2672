// The recharge sheet: its loads, the package choice and the card checkout
// against the demo portal and its payment page (paid, failed, cancelled,
// timed out, an account that may not pay online), and against a scripted
// portal what the server sends oddly: the order id as text with "/", "?" and
// "#", as a number, or missing, a paid order with or without the new balance
// in the header, and closing the sheet mid-checkout.
#include "pages/billing/BankRechargeModel.h"
#include "pages/billing/BankRechargeView.h"
#include "pages/billing/FilledButton.h"
#include "pages/billing/PackageCard.h"
#include "pages/billing/RechargeChoosingView.h"
#include "pages/billing/RechargeHeaderBand.h"
#include "pages/billing/RechargeSheet.h"
#include "pages/billing/RechargeSheetModel.h"
#include "pages/billing/RechargeStatusView.h"
#include "ui/kit/IconButton.h"
#include "shell/ExternalLinks.h"
#include "shell/ShellStore.h"
#include "support/FakePortal.h"
#include "support/SignedInPortal.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/DetailRow.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/PlainLabel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using namespace Qt::StringLiterals;
using Kind = RechargeSheetModel::Phase::Kind;
using Reply = FakePortal::Reply;

namespace {

// The scripted account behind the sums in the tests below: a balance of 500 plus a package of 700
// makes 1,200, and 700 at 0.35 each makes 2,000 SMS.
const QByteArray activeBilling = R"({"balance":"500","rate_per_sms":"0.35","status":"active","transactions":[]})";

// The checkout a payment page was opened with, read back from its address.
QJsonObject openedCheckout(const QUrl& url)
{
    // The checkout travels as percent-encoded JSON after the "#". The fragment is taken fully
    // encoded and decoded once, so a "%" inside a value survives. Text that is not JSON gives an
    // empty object.
    const QByteArray json = QByteArray::fromPercentEncoding(url.fragment(QUrl::FullyEncoded).toLatin1());
    return QJsonDocument::fromJson(json).object();
}

} // namespace

using namespace std::chrono_literals;

// A test opens the sheet with openOnDemo() for a portal that keeps real state, or openOnFake() for
// replies scripted word by word. It then goes through choose() and pay() with mouse clicks and
// follows the model's phase. cleanup() takes everything down in a fixed order, because the sheet
// uses the shell store and the client until it is destroyed.
class tst_rechargesheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installAppFonts();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init();
    void cleanup();

    void opensWithTheServersPackages();
    void packagesFallBackToTheDefaults_data();
    void packagesFallBackToTheDefaults();
    void choosingAPackage();
    void paidByCard();
    void failedByCard();
    void cancelWhileWaiting();
    void timesOutWithAShortLimit();
    void accountThatMayNotPayOnline();
    void checkoutRefused();
    void escapeClosesInEveryPhase();

    void orderIdIsOnePathSegment_data();
    void orderIdIsOnePathSegment();
    void unusableCheckout_data();
    void unusableCheckout();
    void browserThatDoesNotOpen();
    void paidHeaderShowsNoStaleBalance_data();
    void paidHeaderShowsNoStaleBalance();
    void closingWhilePreparingOpensNoBrowser();
    void closingWhileWaitingStopsThePoll();
    void bankUploadOutlivesTheView_data();
    void bankUploadOutlivesTheView();

private:
    // The sheet over a window, on the demo portal (or the scripted one).
    RechargeSheet* openSheet(APIClient& api);
    RechargeSheet* openOnDemo();
    // An empty reply leaves the checkout without a route, for tests that do not pay or that script
    // the route themselves.
    RechargeSheet* openOnFake(const QByteArray& checkoutReply);
    void choose(qint64 amount);
    void pay();
    QString orderId() const;
    RechargeSheetModel& model() const { return m_sheet->model(); }
    // Looked up on each call rather than kept, so no pointer outlives the sheet it belongs to.
    FilledButton* payButton() const { return m_sheet->findChild<FilledButton*>(u"payButton"_s); }

    std::unique_ptr<SignedInPortal> m_demo;
    std::unique_ptr<FakePortal> m_fake;
    std::unique_ptr<APIClient> m_fakeApi;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<QWidget> m_window;
    // The window owns the sheet. This pointer turns null when the sheet is deleted, which is how
    // the tests see that closing it has really finished.
    QPointer<RechargeSheet> m_sheet;
    std::unique_ptr<ScopedLinkOpener> m_opener;
    QList<QUrl> m_opened;
};

void tst_rechargesheet::init()
{
    m_opened.clear();
    // Stands in for the browser in every test: addresses are collected in m_opened and reported as
    // opened, so no page is shown on the machine that runs the tests.
    m_opener = std::make_unique<ScopedLinkOpener>([this](const QUrl& url) {
        m_opened.append(url);
        return true;
    });
}

void tst_rechargesheet::cleanup()
{
    m_window.reset();  // takes the sheet with it
    m_shell.reset();
    // Closing the sheet aborts its requests, but the portal learns of that through the event loop.
    // Waiting here also catches a request left open by a test.
    if (m_fake)
        QTRY_COMPARE(m_fake->openConnections(), 0);
    // The client goes before the portal it talks to, and the shell store, which was built on the
    // client, is already gone.
    m_fakeApi.reset();
    m_fake.reset();
    m_demo.reset();
    m_opener.reset();
}

RechargeSheet* tst_rechargesheet::openSheet(APIClient& api)
{
    m_shell = std::make_unique<ShellStore>(api);
    m_window = std::make_unique<QWidget>();
    m_window->resize(1440, 900);
    m_window->show();
    // Two parts of the context are left null, so the sheet must get through these tests on the
    // shell store, the client and a default user.
    m_sheet = new RechargeSheet(PageContext{nullptr, m_shell.get(), &api, nullptr, AuthUser{}}, m_window.get());
    // open() returns at once and leaves the event loop to the test, where exec() would block here
    // until the sheet closes.
    m_sheet->open();
    return m_sheet;
}

RechargeSheet* tst_rechargesheet::openOnDemo()
{
    m_demo = std::make_unique<SignedInPortal>();
    // The null makes the caller's QVERIFY fail at the start, instead of letting the test wait for
    // replies that cannot come.
    if (!m_demo->isListening())
        return nullptr;
    openSheet(m_demo->api());
    // Set once the sheet is open and before any checkout. A poll every 40 ms shows a result
    // quickly, while the limit of 60 s leaves the timeout to the one test that shortens it.
    model().setPollTiming(std::chrono::milliseconds(40), std::chrono::seconds(60));
    return m_sheet;
}

RechargeSheet* tst_rechargesheet::openOnFake(const QByteArray& checkoutReply)
{
    m_fake = std::make_unique<FakePortal>();
    m_fakeApi = std::make_unique<APIClient>(m_fake->baseURL());
    m_fakeApi->setSessionToken(u"tok"_s);
    m_fake->route("GET", "billing", Reply::json(200, activeBilling));
    // Unlike both the demo portal's packages and the built-in list, so finding 300 and 700 shows
    // that the server's reply was used.
    m_fake->route("GET", "billing/recharge/packages", Reply::json(200, R"({"packages":[300,700]})"));
    if (!checkoutReply.isEmpty())
        m_fake->route("POST", "billing/recharge/web-checkout", Reply::json(200, checkoutReply));
    openSheet(*m_fakeApi);
    model().setPollTiming(std::chrono::milliseconds(40), std::chrono::seconds(60));
    return m_sheet;
}

void tst_rechargesheet::choose(qint64 amount)
{
    // The cards are there once both loads have ended, so each caller can choose right after
    // opening the sheet.
    QTRY_COMPARE(model().phase().kind, Kind::Choosing);
    auto* card = m_sheet->findChild<PackageCard*>(u"packageCard:%1"_s.arg(amount));
    QVERIFY(card);
    // Laid out (a click lands inside it) once the screen has been arranged.
    QTRY_VERIFY(card->isVisible() && card->height() > 0);
    QTest::mouseClick(card, Qt::LeftButton);
    QCOMPARE(model().amount(), amount);
}

void tst_rechargesheet::pay()
{
    // A click on a disabled button does nothing, so without this check a test would fail later,
    // while waiting for a phase that cannot come.
    QVERIFY(payButton()->isEnabled());
    QTest::mouseClick(payButton(), Qt::LeftButton);
}

QString tst_rechargesheet::orderId() const
{
    // Empty while there is no checkout, for instance before the first payment.
    return model().checkout() ? model().checkout()->fields.value(u"order_id"_s).value : QString();
}

void tst_rechargesheet::opensWithTheServersPackages()
{
    QVERIFY(openOnDemo());
    // The replies need the event loop, which has not run since the sheet was opened, so the
    // loading screen can be checked without a race.
    QCOMPARE(model().phase().kind, Kind::Loading);
    QVERIFY(m_sheet->findChild<QWidget*>(u"rechargeLoading"_s)->isVisible());
    QTRY_COMPARE(model().phase().kind, Kind::Choosing);
    QCOMPARE(model().packages(), (QList<qint64>{500, 1000, 2500, 5000, 10000, 25000}));
    QCOMPARE(m_sheet->choosingView()->packageCards().size(), 6);
    QCOMPARE(m_sheet->header()->balanceText(), formatLKR(m_demo->demo().state().balance, 2));
    QCOMPARE(m_sheet->header()->subtitle(), u"Secure payment via PayHere"_s);
    // Opening the sheet asks for the record and the packages once each.
    QCOMPARE(m_demo->requestCount(u"GET", u"billing"), 1);
    QCOMPARE(m_demo->requestCount(u"GET", u"billing/recharge/packages"), 1);
    // Nothing chosen: the button waits for a package, and no notice shows.
    QVERIFY(!payButton()->isEnabled());
    QCOMPARE(payButton()->title(), u"Select a package"_s);
    QVERIFY(!m_sheet->findChild<QWidget*>(u"rechargeNotice"_s)->isVisible());
    QVERIFY(m_sheet->findChild<QWidget*>(u"packageRibbon:2500"_s)->isVisible());
    QVERIFY(m_sheet->findChild<QWidget*>(u"packageRibbon:25000"_s)->isVisible());
    QCOMPARE(m_sheet->findChild<QWidget*>(u"rechargeCloseButton"_s)->accessibleName(), u"Close"_s);
}

void tst_rechargesheet::packagesFallBackToTheDefaults_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("body");
    // Four ways to end up without a usable package: an empty list, no object at all, a failed
    // request, and a list whose one amount is not a whole number.
    QTest::newRow("empty list") << 200 << QJsonValue(QJsonObject{{"packages", QJsonArray{}}});
    QTest::newRow("null") << 200 << QJsonValue(QJsonValue::Null);
    QTest::newRow("500") << 500 << QJsonValue(QJsonObject{{"message", "Down"}});
    QTest::newRow("fractions") << 200 << QJsonValue(QJsonObject{{"packages", QJsonArray{2.5}}});
}

void tst_rechargesheet::packagesFallBackToTheDefaults()
{
    QFETCH(int, status);
    QFETCH(QJsonValue, body);
    m_demo = std::make_unique<SignedInPortal>();
    // The sheet starts to load as soon as it is opened, so both replies have to be in place before
    // openSheet().
    m_demo->demo().overrideReply(u"GET"_s, u"billing/recharge/packages"_s, status, body);
    // The billing record fails too: the sheet still lets the user choose.
    m_demo->demo().overrideReply(u"GET"_s, u"billing"_s, 503, QJsonObject{});
    openSheet(m_demo->api());
    QTRY_COMPARE(model().phase().kind, Kind::Choosing);
    QCOMPARE(model().packages(), (QList<qint64>{50, 100, 500, 1000, 2500, 5000, 10000, 15000, 25000}));
    QCOMPARE(m_sheet->choosingView()->packageCards().size(), 9);
    QVERIFY(!model().billing());
    auto* notice = m_sheet->findChild<QWidget*>(u"rechargeNotice"_s);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->accessibleName(), u"We couldn't load your account details. Please try again in a moment."_s);
    // Without a record the header shows zero. The notice above is what tells the user that this is
    // not the real balance.
    QCOMPARE(m_sheet->header()->balanceText(), u"LKR 0.00"_s);
    choose(2500);
    // A package can be chosen without an account record, but paying stays shut, since nothing says
    // that the account may pay online.
    QVERIFY(!payButton()->isEnabled());
    // No rate, no estimate: the summary has no SMS column.
    QVERIFY(m_sheet->findChild<QWidget*>(u"summary:newBalance"_s)->isVisible());
    QVERIFY(!m_sheet->findChild<QWidget*>(u"summary:sms"_s)->isVisible());
}

void tst_rechargesheet::choosingAPackage()
{
    QVERIFY(openOnFake(QByteArray()));
    QTRY_COMPARE(model().phase().kind, Kind::Choosing);
    QCOMPARE(model().packages(), (QList<qint64>{300, 700}));
    auto* summary = m_sheet->findChild<QWidget*>(u"summaryPanel"_s);
    QCOMPARE(summary->accessibleName(), u"Select a package to see your new balance"_s);
    choose(700);
    auto* card = m_sheet->findChild<PackageCard*>(u"packageCard:700"_s);
    QVERIFY(card->isSelected());
    // 700 divided by the rate of 0.35 gives 2,000 messages.
    QCOMPARE(card->estimateText(), u"\u2248 2,000 SMS"_s);
    QCOMPARE(payButton()->title(), u"Continue to Pay Rs. 700"_s);
    QCOMPARE(summary->findChild<QWidget*>(u"summary:youPay"_s)->findChild<PlainLabel*>(u"summaryValue"_s)->text(),
             u"Rs. 700.00"_s);
    // The balance of 500 from the scripted record plus the 700 chosen.
    QCOMPARE(summary->findChild<QWidget*>(u"summary:newBalance"_s)->findChild<PlainLabel*>(u"summaryValue"_s)->text(),
             u"LKR 1,200.00"_s);
    // A second press on the chosen card keeps it chosen.
    QTest::mouseClick(card, Qt::LeftButton);
    QVERIFY(card->isSelected());
    // The bank method keeps the package for its amount and back.
    QTest::mouseClick(m_sheet->findChild<QWidget*>(u"method:bank"_s), Qt::LeftButton);
    QCOMPARE(model().method(), RechargeSheetModel::PayMethod::Bank);
    QCOMPARE(m_sheet->header()->subtitle(), u"Bank transfer or deposit \u2014 confirmed by our team"_s);
    QVERIFY(!payButton()->isVisible());
    QTest::mouseClick(m_sheet->findChild<QWidget*>(u"method:online"_s), Qt::LeftButton);
    QVERIFY(payButton()->isVisible());
    // The card stayed selected through the switch to bank transfer and back, so changing the
    // method does not reset the amount.
    QVERIFY(card->isSelected());
}

void tst_rechargesheet::paidByCard()
{
    QVERIFY(openOnDemo());
    const double before = m_demo->demo().state().balance;
    choose(2500);
    QSignalSpy version(m_shell.get(), &ShellStore::balanceVersionChanged);
    pay();
    // Busy from the press: a second press and Return do nothing.
    QCOMPARE(payButton()->title(), u"Preparing secure payment\u2026"_s);
    // Checked without waiting: the button has to shut within the click itself, before the portal
    // has answered, or a quick second press could start a second checkout.
    QVERIFY(!payButton()->isEnabled());
    QTest::mouseClick(payButton(), Qt::LeftButton);
    QTRY_COMPARE(model().phase().kind, Kind::Waiting);
    QCOMPARE(m_demo->requestCount(u"POST", u"billing/recharge/web-checkout"), 1);
    QCOMPARE(m_opened.size(), 1);
    const QString order = orderId();
    const QString statusPath = u"billing/recharge/status/"_s + order;
    QVERIFY(m_sheet->findChild<QWidget*>(u"statusScreen:waiting"_s));
    const QJsonObject checkout = openedCheckout(m_opened.first());
    // The page that opens must carry the same order that the sheet polls for, or a payment made
    // there would not be seen here.
    QCOMPARE(checkout.value("fields").toObject().value("order_id").toString(), orderId());
    QCOMPARE(m_opened.first().path(), u"/payhere-redirect.html"_s);

    // Reopening shows the same page, without a request.
    QTest::mouseClick(m_sheet->findChild<QWidget*>(u"reopenPaymentButton"_s), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened.at(1), m_opened.at(0));
    QCOMPARE(m_demo->requestCount(u"POST", u"billing/recharge/web-checkout"), 1);

    // The payment page's "paid" button.
    QTRY_VERIFY(m_demo->requestCount(u"GET", statusPath) >= 1);
    QVERIFY(m_demo->demo().completePayment(order, true));
    QTRY_COMPARE(model().phase().kind, Kind::Paid);
    // One step of the version per payment. The rest of the shell reloads on it, so a second signal
    // would mean needless requests.
    QCOMPARE(version.size(), 1);
    QCOMPARE(m_shell->balanceVersion(), 1);
    QCOMPARE(m_demo->demo().state().balance, before + 2500);
    auto* screen = m_sheet->findChild<RechargeStatusView*>(u"statusScreen:paid"_s);
    QVERIFY(screen);
    QCOMPARE(screen->findChild<DetailRow*>(u"receiptRow:invoice"_s)->value(), model().phase().invoice.value());
    QCOMPARE(screen->findChild<DetailRow*>(u"receiptRow:amount"_s)->value(), u"Rs. 2,500.00"_s);
    QCOMPARE(screen->findChild<DetailRow*>(u"receiptRow:balance"_s)->value(), formatLKR(before + 2500, 2));
    // The header no longer shows the balance the sheet opened with.
    QVERIFY(m_sheet->header()->isBalanceShown());
    QCOMPARE(m_sheet->header()->balanceText(), formatLKR(before + 2500, 2));
    // Taken once the order is paid and compared again at the end: the sheet must stop asking after
    // a final answer, also while the receipt is still on screen.
    const int polls = m_demo->requestCount(u"GET", statusPath);

    QSignalSpy finished(m_sheet.data(), &QDialog::finished);
    // Return works as the receipt's main button. The dialog finishes within the key press, but it
    // is deleted later, hence the wait that follows.
    QTest::keyClick(screen, Qt::Key_Return);
    QCOMPARE(finished.size(), 1);
    QTRY_VERIFY(!m_sheet);
    QCOMPARE(m_demo->requestCount(u"GET", statusPath), polls);
}

void tst_rechargesheet::failedByCard()
{
    QVERIFY(openOnDemo());
    choose(1000);
    pay();
    QTRY_COMPARE(model().phase().kind, Kind::Waiting);
    QVERIFY(m_demo->demo().completePayment(orderId(), false));
    QTRY_COMPARE(model().phase().kind, Kind::Failed);
    auto* screen = m_sheet->findChild<RechargeStatusView*>(u"statusScreen:failed"_s);
    QVERIFY(screen);
    QCOMPARE(screen->findChild<PlainLabel*>(u"statusMessage"_s)->text(), u"Payment declined by the card issuer."_s);
    // A declined payment leaves the balance as it was, so the shell has nothing to reload.
    QCOMPARE(m_shell->balanceVersion(), 0);
    QTest::mouseClick(screen->findChild<QWidget*>(u"tryAgainButton"_s), Qt::LeftButton);
    QCOMPARE(model().phase().kind, Kind::Choosing);
    // Trying again keeps the package, so the user does not have to choose it a second time.
    QCOMPARE(model().amount(), 1000);
    QVERIFY(m_sheet->findChild<PackageCard*>(u"packageCard:1000"_s)->isSelected());
}

void tst_rechargesheet::cancelWhileWaiting()
{
    QVERIFY(openOnDemo());
    choose(500);
    pay();
    QTRY_COMPARE(model().phase().kind, Kind::Waiting);
    // Kept because the second checkout replaces the order that orderId() reads.
    const QString first = orderId();
    QTest::mouseClick(m_sheet->findChild<QWidget*>(u"cancelWaitingButton"_s), Qt::LeftButton);
    QCOMPARE(model().phase().kind, Kind::Choosing);
    QVERIFY(!model().isPolling());
    // Paid later: the sheet no longer follows that order.
    QVERIFY(m_demo->demo().completePayment(first, true));
    QCOMPARE(model().phase().kind, Kind::Choosing);
    QCOMPARE(m_shell->balanceVersion(), 0);

    // A second checkout follows its own order.
    pay();
    QTRY_COMPARE(model().phase().kind, Kind::Waiting);
    // A new checkout must bring a new order id; following the cancelled order, which has been paid
    // meanwhile, would show a payment for the wrong one.
    QVERIFY(orderId() != first);
    QVERIFY(model().isPolling());
}

void tst_rechargesheet::timesOutWithAShortLimit()
{
    QVERIFY(openOnDemo());
    // Replaces the long limit set by openOnDemo(): at one poll every 20 ms, 150 ms leaves room for
    // about seven before the wait gives up.
    model().setPollTiming(std::chrono::milliseconds(20), std::chrono::milliseconds(150));
    choose(5000);
    pay();
    QTRY_COMPARE(model().phase().kind, Kind::Waiting);
    // Failures count as not finished yet, like the open order's own replies.
    m_demo->demo().setFaults({.modes = {PortalFault::ServerError, PortalFault::Garbage, PortalFault::Null}, .rate = 0.5});
    // Reached although polls failed on the way: a server error, an unreadable reply or a null
    // keeps the sheet waiting and does not show the payment as failed.
    QTRY_COMPARE(model().phase().kind, Kind::TimedOut);
    QVERIFY(!model().isPolling());
    auto* screen = m_sheet->findChild<RechargeStatusView*>(u"statusScreen:timedOut"_s);
    QVERIFY(screen);
    QCOMPARE(screen->findChild<PlainLabel*>(u"statusTitle"_s)->text(), u"Payment is still processing"_s);
    QTest::mouseClick(screen->findChild<QWidget*>(u"statusCloseButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!m_sheet);
}

void tst_rechargesheet::accountThatMayNotPayOnline()
{
    m_demo = std::make_unique<SignedInPortal>();
    // Set before the sheet opens, so its first load already finds the suspended account.
    m_demo->demo().overrideReply(u"GET"_s, u"billing"_s, 200,
                                 QJsonObject{{"balance", "20"}, {"rate_per_sms", "0.35"}, {"status", "suspended"}});
    openSheet(m_demo->api());
    choose(2500);
    auto* notice = m_sheet->findChild<QWidget*>(u"rechargeNotice"_s);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->accessibleName(),
             u"This account is suspended and can't be recharged online. Please contact support."_s);
    QVERIFY(!payButton()->isEnabled());
    // Goes past the disabled button to the model itself, which must refuse on its own. The Return
    // key is the other way round the button.
    model().beginCheckout();
    QTest::keyClick(m_sheet, Qt::Key_Return);
    QVERIFY(!model().isStarting());
    QCOMPARE(m_demo->requestCount(u"POST", u"billing/recharge/web-checkout"), 0);
    // The bank method stays open to such an account.
    QTest::mouseClick(m_sheet->findChild<QWidget*>(u"method:bank"_s), Qt::LeftButton);
    QTRY_VERIFY(m_sheet->findChild<QWidget*>(u"bankRechargeView"_s));
}

void tst_rechargesheet::checkoutRefused()
{
    QVERIFY(openOnDemo());
    choose(2500);
    // Both a message and a field error are sent, and the line under the button shows the message
    // and not "Too small.".
    m_demo->demo().overrideReply(u"POST"_s, u"billing/recharge/web-checkout"_s, 422,
                                 QJsonObject{{"message", "The amount is invalid."},
                                             {"errors", QJsonObject{{"amount", QJsonArray{"Too small."}}}}});
    pay();
    auto* error = m_sheet->findChild<PlainLabel*>(u"checkoutError"_s);
    QTRY_VERIFY(error->isVisible());
    QCOMPARE(error->text(), u"The amount is invalid."_s);
    QCOMPARE(model().phase().kind, Kind::Choosing);
    // The sheet is back to choosing with the package still selected, so the payment can be tried
    // again straight away.
    QVERIFY(payButton()->isEnabled());
    QVERIFY(m_opened.isEmpty());
    // Pressing again clears the line first.
    m_demo->demo().clearOverrides();
    pay();
    // Checked directly after the press, so the old error has to go when the new request starts and
    // not when it is answered.
    QVERIFY(!error->isVisible());
    QTRY_COMPARE(model().phase().kind, Kind::Waiting);
}

void tst_rechargesheet::escapeClosesInEveryPhase()
{
    QVERIFY(openOnDemo());
    // No waiting before this key: the sheet is still loading, so this covers closing with its
    // first requests open.
    QTest::keyClick(m_sheet, Qt::Key_Escape);
    QTRY_VERIFY(!m_sheet);
    // Uses the same portal again. The first sheet has to be gone by now, because openSheet()
    // replaces the shell store before it replaces the window.
    openSheet(m_demo->api());
    choose(500);
    pay();
    QTRY_COMPARE(model().phase().kind, Kind::Waiting);
    QTest::keyClick(m_sheet, Qt::Key_Escape);
    QTRY_VERIFY(!m_sheet);
}

void tst_rechargesheet::orderIdIsOnePathSegment_data()
{
    QTest::addColumn<QByteArray>("orderField");
    QTest::addColumn<QByteArray>("statusPath");
    // The quotes inside the raw string are part of the JSON value. In the address each "/" becomes
    // %2F, "?" becomes %3F and "#" becomes %23, so the id can neither add a path step nor start a
    // query.
    QTest::newRow("text with / ? #") << QByteArray(R"("../a/b?c#d")")
                                     << QByteArray("/api/pulse/billing/recharge/status/..%2Fa%2Fb%3Fc%23d");
    // The id itself contains "%2F". Its "%" has to be encoded to %25, giving RCH%252F1; left
    // alone, the server would read the id as "RCH/1".
    QTest::newRow("percent") << QByteArray(R"("RCH%2F1")")
                             << QByteArray("/api/pulse/billing/recharge/status/RCH%252F1");
    // Sent without quotes, so the id arrives as a JSON number and must still come out as plain
    // digits.
    QTest::newRow("number") << QByteArray("48213") << QByteArray("/api/pulse/billing/recharge/status/48213");
}

void tst_rechargesheet::orderIdIsOnePathSegment()
{
    QFETCH(QByteArray, orderField);
    QFETCH(QByteArray, statusPath);
    // The field is pasted in as it stands, so each data row decides whether the id is text or a
    // number.
    const QByteArray checkout = R"({"checkout_url":"https://pay.example/checkout","fields":{"order_id":)" + orderField + "}}";
    QVERIFY(openOnFake(checkout));
    // The route is given without the "/api/pulse/" prefix, while the recorded request below has
    // the whole path, so the prefix is cut off here.
    m_fake->route("GET", statusPath.mid(QByteArrayLiteral("/api/pulse/").size()),
                  Reply::json(200, R"({"found":true,"status":"paid","amount":"700","balance_after":"1200"})"));
    choose(700);
    pay();
    QTRY_COMPARE(model().phase().kind, Kind::Paid);
    // A paid reply ends the polling, so the last request is still the status request.
    QCOMPARE(m_fake->requests().last().path, statusPath);
    // The reply holds the new balance as the text "1200", and the phase holds it as a number.
    QCOMPARE(model().phase().balanceAfter, 1200.0);
    QCOMPARE(m_opened.size(), 1);
}

// A checkout the sheet cannot follow opens no browser and leaves the sheet
// choosing: one without a usable order id, or whose address is not https
// (http only on loopback), as for a fee invoice.
void tst_rechargesheet::unusableCheckout_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("fields");
    const QByteArray https = "https://pay.example/checkout";
    // The address is fine here, so the missing id alone must stop the payment; without it there is
    // no order to poll.
    QTest::newRow("no order id") << https << QByteArray(R"({"amount":"700"})");
    // The client never asks for such a path: the wait could only time out.
    QTest::newRow("order id ..") << https << QByteArray(R"({"order_id":".."})");
    QTest::newRow("order id .") << https << QByteArray(R"({"order_id":"."})");
    // A usable id for the next three rows, so that the address is the one thing wrong in them.
    const QByteArray order = R"({"order_id":"RCH1","amount":"700"})";
    QTest::newRow("javascript address") << QByteArray("javascript:alert(1)") << order;
    QTest::newRow("file address") << QByteArray("file:///etc/passwd") << order;
    QTest::newRow("http elsewhere") << QByteArray("http://pay.example/checkout") << order;
}

void tst_rechargesheet::unusableCheckout()
{
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, fields);
    const QByteArray checkout = R"({"checkout_url":")" + address + R"(","fields":)" + fields + "}";
    QVERIFY(openOnFake(checkout));
    choose(700);
    pay();
    auto* error = m_sheet->findChild<PlainLabel*>(u"checkoutError"_s);
    QTRY_VERIFY(error->isVisible());
    QCOMPARE(error->text(), u"Couldn't start the payment. Please try again."_s);
    // The address and the order id have to be checked before the browser is asked to open, not
    // after.
    QVERIFY(m_opened.isEmpty());
    // A refused checkout is not kept, so no order is left for the sheet to reopen or poll.
    QVERIFY(!model().checkout());
    QVERIFY(payButton()->isEnabled());
    QCOMPARE(model().phase().kind, Kind::Choosing);
}

// The browser does not take the payment page: the wait says so, offers the
// link to copy, and still follows the order.
void tst_rechargesheet::browserThatDoesNotOpen()
{
    // One opener at a time: they restore each other in reverse order.
    m_opener.reset();
    m_opener = std::make_unique<ScopedLinkOpener>([this](const QUrl& url) {
        m_opened.append(url);
        // Reports that nothing opened, but still records the address, to compare it with the
        // copied link.
        return false;
    });
    QVERIFY(openOnDemo());
    choose(500);
    pay();
    QTRY_COMPARE(model().phase().kind, Kind::Waiting);
    QVERIFY(!model().phase().pageOpened);
    auto* screen = m_sheet->findChild<RechargeStatusView*>(u"statusScreen:waiting"_s);
    QVERIFY(screen);
    QCOMPARE(screen->findChild<PlainLabel*>(u"statusTitle"_s)->text(), paymentPageNotOpenedTitle);
    QCOMPARE(screen->findChild<PlainLabel*>(u"statusMessage"_s)->text(), paymentPageNotOpenedText);
    // Emptied first, so an address left over from earlier cannot pass for the copied one.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(screen->findChild<QWidget*>(u"copyPaymentLinkButton"_s), Qt::LeftButton);
    // Compared as QUrl, so a difference in how the same address is written does not matter.
    QCOMPARE(QUrl(QGuiApplication::clipboard()->text()), m_opened.first());
    // Polling must run even so, since the user may pay in a browser through the copied link.
    QTRY_VERIFY(m_demo->requestCount(u"GET", u"billing/recharge/status/"_s + orderId()) >= 1);

    // Opened on a second try: the usual wait.
    m_opener.reset();
    m_opener = std::make_unique<ScopedLinkOpener>([](const QUrl&) { return true; });
    QTest::mouseClick(screen->findChild<QWidget*>(u"reopenPaymentButton"_s), Qt::LeftButton);
    QTRY_VERIFY(model().phase().pageOpened);
    // The screen is built anew; the old one goes later.
    QTRY_COMPARE(m_sheet->findChildren<RechargeStatusView*>().size(), 1);
    // Has to be looked up again: the pointer from before belongs to the old screen, which is
    // deleted by now.
    screen = m_sheet->findChild<RechargeStatusView*>(u"statusScreen:waiting"_s);
    QVERIFY(!screen->findChild<QWidget*>(u"copyPaymentLinkButton"_s));
    QCOMPARE(screen->findChild<PlainLabel*>(u"statusTitle"_s)->text(), u"Waiting for your payment…"_s);
}

void tst_rechargesheet::paidHeaderShowsNoStaleBalance_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QString>("header");  // empty: no figure
    QTest::newRow("new balance") << QByteArray(R"({"found":true,"status":"paid","amount":"700","balance_after":"1200"})")
                                 << u"LKR 1,200.00"_s;
    // A paid order whose reply lacks balance_after. The old figure would be wrong and the new one
    // is unknown, so the header is expected to show none.
    QTest::newRow("no new balance") << QByteArray(R"({"found":true,"status":"paid","amount":"700"})") << QString();
}

void tst_rechargesheet::paidHeaderShowsNoStaleBalance()
{
    QFETCH(QByteArray, status);
    QFETCH(QString, header);
    const QByteArray checkout = R"({"checkout_url":"https://pay.example/checkout","fields":{"order_id":"48213"}})";
    QVERIFY(openOnFake(checkout));
    m_fake->route("GET", "billing/recharge/status/48213", Reply::json(200, status));
    choose(700);
    // The balance before the payment, kept to make sure that the header has let go of it
    // afterwards.
    const QString opened = m_sheet->header()->balanceText();
    QVERIFY(m_sheet->header()->isBalanceShown());
    QVERIFY(!opened.isEmpty());
    pay();
    QTRY_COMPARE(model().phase().kind, Kind::Paid);
    auto* figure = m_sheet->header()->findChild<QWidget*>(u"rechargeHeaderBalance"_s);
    // The header's own answer and the widget on screen are both checked, so neither can drift from
    // the other.
    QCOMPARE(m_sheet->header()->isBalanceShown(), !header.isEmpty());
    QCOMPARE(figure->isVisible(), !header.isEmpty());
    if (!header.isEmpty())
        QCOMPARE(m_sheet->header()->balanceText(), header);
    // Holds in both cases: the text is either the new balance or no longer the old one, even while
    // it is hidden.
    QVERIFY(m_sheet->header()->balanceText() != opened);
}

void tst_rechargesheet::closingWhilePreparingOpensNoBrowser()
{
    QVERIFY(openOnFake(QByteArray()));
    // The checkout's reply would come long after the sheet is gone.
    m_fake->route("POST", "billing/recharge/web-checkout",
                  Reply::json(200, R"({"checkout_url":"https://pay.example/c","fields":{"order_id":"R1"}})")
                      .after(std::chrono::seconds(30)));
    choose(300);
    pay();
    // The record, the packages and the checkout make three requests, so the checkout has reached
    // the portal and is waiting for its delayed reply when the sheet is closed.
    QTRY_COMPARE(m_fake->requests().size(), 3);
    QCOMPARE(payButton()->title(), u"Preparing secure payment\u2026"_s);
    QTest::mouseClick(m_sheet->header()->closeButton(), Qt::LeftButton);
    // The request is aborted (its connection closes) rather than left to finish.
    QTRY_COMPARE(m_fake->openConnections(), 0);
    QTRY_VERIFY(!m_sheet);
    // The checkout was asked for, but no reply was taken, so no payment page may open after the
    // user has left.
    QVERIFY(m_opened.isEmpty());
}

void tst_rechargesheet::closingWhileWaitingStopsThePoll()
{
    const QByteArray checkout = R"({"checkout_url":"https://pay.example/checkout","fields":{"order_id":"R7"}})";
    QVERIFY(openOnFake(checkout));
    // A reply held back for 30 s keeps the poll open, so the sheet is closed in the middle of a
    // request and not between two.
    m_fake->route("GET", "billing/recharge/status/R7", Reply::json(200, R"({"found":true,"status":"pending"})")
                                                         .after(std::chrono::seconds(30)));
    choose(300);
    pay();
    QTRY_COMPARE(model().phase().kind, Kind::Waiting);
    QTRY_COMPARE(m_fake->requests().last().path, QByteArray("/api/pulse/billing/recharge/status/R7"));
    m_sheet->reject();
    // The open poll has to be aborted well before its reply is due, or this wait runs out.
    QTRY_COMPARE(m_fake->openConnections(), 0);
    QCOMPARE(m_shell->balanceVersion(), 0);
}

void tst_rechargesheet::bankUploadOutlivesTheView_data()
{
    QTest::addColumn<bool>("closeSheet");
    QTest::newRow("sheet closed") << true;
    QTest::newRow("card payment chosen") << false;
}

// The slip upload is not cut off when the bank view goes (the sheet closes,
// or the user switches to card payment): it finishes, and the shell tells
// the user how it ended.
void tst_rechargesheet::bankUploadOutlivesTheView()
{
    QFETCH(bool, closeSheet);
    QVERIFY(openOnFake(QByteArray()));
    QList<ToastMessage> reports;
    // Listens on the shell store, which outlives the sheet; a message from the bank view would be
    // lost along with it.
    connect(m_shell.get(), &ShellStore::reportRequested, this, [&reports](const ToastMessage& t) { reports << t; });
    // The limits have to include the 700 chosen below, so that the amount step lets the user go
    // on.
    m_fake->route("GET", "billing/recharge/bank", Reply::json(200, R"({"min_amount":100,"max_amount":9000})"));
    // The delay leaves time to remove the view while the upload is still running.
    m_fake->route("POST", "billing/recharge/slip", Reply::json(200, R"({"message":"ok"})").after(500ms));
    choose(700);
    QTest::mouseClick(m_sheet->findChild<QWidget*>(u"method:bank"_s), Qt::LeftButton);
    BankRechargeView* bank = m_sheet->choosingView()->bankView();
    QVERIFY(bank);
    // The bank details come in a request of their own, and the amount step is used once they are
    // in.
    QTRY_VERIFY(bank->model().info());
    QCOMPARE(bank->findChild<QLineEdit*>(u"bankAmountField"_s)->text(), u"700"_s);
    // The step's button sits in the sheet's footer, under the scrolling body.
    QTest::mouseClick(bank->footer()->findChild<QWidget*>(u"bankContinueButton"_s), Qt::LeftButton);
    QTemporaryDir dir;
    QFile file(dir.filePath(u"slip.png"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three bytes that are no real image: this test needs a file with an image's name, not its
    // contents.
    file.write("png");
    file.close();
    bank->findChild<FileDropZone*>()->accept(QUrl::fromLocalFile(file.fileName()));
    QTest::mouseClick(bank->footer()->findChild<QWidget*>(u"bankUploadButton"_s), Qt::LeftButton);
    // The request has to reach the portal before the view goes, otherwise the test would cover an
    // upload that had not started.
    QTRY_COMPARE(m_fake->requests().last().path, QByteArray("/api/pulse/billing/recharge/slip"));
    QVERIFY(bank->model().isUploading());
    if (closeSheet) {
        QTest::keyClick(m_sheet, Qt::Key_Escape);
        QTRY_VERIFY(!m_sheet);
    } else {
        // Guards the view, as switching to card payment destroys it while the sheet stays open.
        QPointer<BankRechargeView> gone = bank;
        QTest::mouseClick(m_sheet->findChild<QWidget*>(u"method:online"_s), Qt::LeftButton);
        QTRY_VERIFY(!gone);
    }
    // Exactly one report reaches the shell, although the view that started the upload is gone in
    // both cases.
    QTRY_COMPARE(reports.size(), 1);
    QCOMPARE(reports.first().kind, ToastMessage::Kind::Success);
    QCOMPARE(reports.first().text, BankRechargeModel::uploadedText);
    // Counts the uploads themselves: the slip must go out once and not be sent again when the view
    // is torn down.
    QCOMPARE(std::count_if(m_fake->requests().begin(), m_fake->requests().end(),
                           [](const FakePortal::Request& r) { return r.path.endsWith("/billing/recharge/slip"); }),
             1);
    // An uploaded slip is not yet money on the account, so the balance version stays where it was.
    QCOMPARE(m_shell->balanceVersion(), 0);
}

// Needs the full widget application, since the tests click, type and use the clipboard.
QTEST_MAIN(tst_rechargesheet)
#include "tst_rechargesheet.moc"
