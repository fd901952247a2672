// The invoice payment sheet against the demo portal: its first step, the
// card payment through the redirect page (marked paid, marked failed, never
// confirmed), unusable checkouts, the bank transfer with its slip (upload,
// refusals, one upload at a time), and closing the sheet while it waits or
// uploads.
#include "SenderIdsTestSupport.h"

#include "demo-portal/FaultPlan.h"
#include "pages/sender_ids/InvoicePayHeader.h"
#include "pages/sender_ids/InvoicePaySheet.h"
#include "pages/sender_ids/MethodCard.h"
#include "shell/ExternalLinks.h"
#include "support/SignedInPortal.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/StyledButton.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using K = InvoicePayStep::Kind;
// Drives a real payment sheet through clicks and method calls and checks it against a demo portal
// run by the test. For each test or data row init() starts a new portal, host window and owner;
// open() builds the sheet on them and cleanup() takes them down. The sheet works asynchronously,
// so tests wait with QTRY macros, then read its step and texts, the portal's request counts and
// the two records that open() wires up, m_changes and m_closedReports. Replies and faults have to
// be set on the portal before the request they are meant for goes out.
Q_DECLARE_METATYPE(InvoicePayStep::Kind)

namespace {
// Invoices of the demo account: 1 paid, 3 unpaid, 4 unpaid with a slip under review.
constexpr qint64 paidInvoice = 1;
// qint64 matches the test column of that type; a plain int would not. Expected texts below such as
// SID-INV-0003 and LKR 1,500.00 belong to this invoice of the demo data.
constexpr qint64 unpaidInvoice = 3;
constexpr qint64 reviewedInvoice = 4;
} // namespace

// One instance serves all tests, so members outlive a test unless init() or cleanup() renews them.
// The slots run in the order declared, but none relies on an earlier one.
class tst_invoicepaysheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStep_data();
    void firstStep();
    void methodChoice();
    void cardMarkedPaid();
    void browserThatDoesNotOpen();
    void cardMarkedFailed();
    void cardNeverConfirmed();
    void leavingTheWaitStopsThePoll();
    void unusableCheckout_data();
    void unusableCheckout();
    void cardPaymentOncePerPress();
    void closingWhilePreparingOpensNothing();
    void closingDuringThePoll();
    void bankDetails();
    void bankStepFitsTheWindow();
    void slipUploaded();
    void slipRulesFromTheServer();
    void slipRefusals();
    void slipOncePerPress();
    void slipUploadOutlivesTheSheet();
    void lostReplies();

private:
    InvoicePaySheet* open(qint64 invoice);
    template<class T = QWidget>
    T* find(const QString& name) const
    {
        // Looks below m_sheet by object name and class, so the sheet must still exist. A name that
        // exists with another class also gives null; the warning then names it, as callers use the
        // result without a check.
        T* widget = m_sheet->findChild<T*>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    void waitForStep(K kind) const;
    // Called after open() and before the card button. The default limit of 60 s lies far above the
    // five seconds a QTRY macro waits, so a test fails on its own check before the poll would time
    // out.
    void fastPoll(std::chrono::milliseconds limit = 60s) const;
    void pickSlip(const QString& name = u"slip.png"_s, const QByteArray& bytes = "\x89PNG\r\n\x1a\n") const;
    int gets(qint64 invoice) const
    {
        // First load, status polls and re-reads use the same address, so tests that count polls
        // take the number before and compare the difference.
        return m_portal->requestCount(u"GET", u"sender-id-fees/invoices/"_s + QString::number(invoice));
    }
    int cardPosts(qint64 invoice) const
    {
        return m_portal->requestCount(u"POST", u"sender-id-fees/invoices/"_s + QString::number(invoice) + u"/payhere"_s);
    }
    int slipPosts(qint64 invoice) const
    {
        return m_portal->requestCount(u"POST", u"sender-id-fees/invoices/"_s + QString::number(invoice) + u"/slip"_s);
    }
    // Lets the event loop run for a while (nothing is expected meanwhile).
    void settle(std::chrono::milliseconds time);

    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<QWidget> m_host;
    // Handed to the sheet besides the host and alive until cleanup(), also after the sheet has
    // closed.
    std::unique_ptr<QObject> m_owner;
    // Turns null when the sheet is deleted, which is how tests see that closing has finished.
    QPointer<InvoicePaySheet> m_sheet;
    // Calls of the change callback since init(): how often the page behind the sheet would learn
    // that the invoice has changed.
    int m_changes = 0;
    // Toasts from the sheet's closed report, for outcomes that arrive when the sheet is gone.
    QList<ToastMessage> m_closedReports;
};

void tst_invoicepaysheet::initTestCase()
{
    // Some tests compare wrapped heights and sheet sizes, which depend on the font, so the
    // application's own fonts come first.
    installAppFonts();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_invoicepaysheet::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    m_portal = std::make_unique<SignedInPortal>();
    // A failed check in init() makes Qt Test skip the test itself, so none runs against a portal
    // that is not there.
    QVERIFY(m_portal->isListening());
    m_host = std::make_unique<QWidget>();
    m_host->resize(1440, 900);
    m_host->show();
    m_owner = std::make_unique<QObject>();
    m_changes = 0;
    m_closedReports.clear();
}

void tst_invoicepaysheet::cleanup()
{
    // The host and what it holds go first, while the portal whose api() the sheet was given still
    // exists; the folder with the picked files goes last.
    m_host.reset();
    m_owner.reset();
    m_portal.reset();
    m_files.reset();
}

// Returns the sheet that is also kept in m_sheet; a second call replaces that pointer but does not
// close the earlier sheet. Both callbacks write to this test object, which outlives the sheets.
// The closed report is set before present(), so it is in place before the user could close
// anything.
InvoicePaySheet* tst_invoicepaysheet::open(qint64 invoice)
{
    m_sheet = new InvoicePaySheet(m_portal->api(), invoice, [this] { ++m_changes; }, m_host.get(), m_owner.get());
    m_sheet->setClosedReport([this](const ToastMessage& toast) { m_closedReports.append(toast); });
    m_sheet->present();
    return m_sheet;
}

void tst_invoicepaysheet::waitForStep(K kind) const
{
    // The macro returns only from this helper: after a timeout the test is marked failed but its
    // next lines still run.
    QTRY_COMPARE(m_sheet->step().kind, kind);
}

void tst_invoicepaysheet::fastPoll(std::chrono::milliseconds limit) const
{
    m_sheet->paymentPoll()->setInterval(40ms);
    m_sheet->paymentPoll()->setLimit(limit);
}

void tst_invoicepaysheet::pickSlip(const QString& name, const QByteArray& bytes) const
{
    m_sheet->slipZone()->accept(writeFile(*m_files, name, bytes));
}

void tst_invoicepaysheet::settle(std::chrono::milliseconds time)
{
    // QTRY_VERIFY keeps the event loop running until the timer fires. "time" must stay below its
    // five second limit, since the timer writes to the local "done", which is gone once the
    // function returns.
    bool done = false;
    QTimer::singleShot(time, this, [&done] { done = true; });
    QTRY_VERIFY(done);
}

void tst_invoicepaysheet::firstStep_data()
{
    QTest::addColumn<qint64>("invoice");
    // Undefined can mark "no override" because JSON cannot send it, while null is itself a reply
    // under test.
    QTest::addColumn<QJsonValue>("override");  // undefined: the demo's own reply
    QTest::addColumn<K>("step");
    QTest::addColumn<QString>("title");

    const QString choose = u"Choose how you'd like to pay"_s;
    QTest::newRow("unpaid") << unpaidInvoice << QJsonValue(QJsonValue::Undefined) << K::Choose << choose;
    QTest::newRow("paid") << paidInvoice << QJsonValue(QJsonValue::Undefined) << K::Paid << u"Payment received!"_s;
    QTest::newRow("slip under review") << reviewedInvoice << QJsonValue(QJsonValue::Undefined) << K::UnderReview
                                       << u"Slip under review"_s;
    QTest::newRow("paid and a pending slip")
        << unpaidInvoice
        << QJsonValue(QJsonObject{{u"invoice"_s, QJsonObject{{u"id"_s, 3}, {u"status"_s, u"paid"_s}}},
                                  {u"slip"_s, QJsonObject{{u"status"_s, u"pending"_s}}}})
        << K::Paid << u"Payment received!"_s;
    QTest::newRow("Paid in capitals")
        << unpaidInvoice << QJsonValue(QJsonObject{{u"invoice"_s, QJsonObject{{u"id"_s, 3}, {u"status"_s, u"Paid"_s}}}})
        << K::Choose << choose;
    // Null comes with status 200 but holds no invoice; like an object without "invoice" it ends in
    // the load error, not in an empty choice.
    QTest::newRow("null") << unpaidInvoice << QJsonValue(QJsonValue::Null) << K::Failed << u"Something went wrong"_s;
    QTest::newRow("no invoice") << unpaidInvoice << QJsonValue(QJsonObject{{u"slip"_s, QJsonValue()}}) << K::Failed
                                << u"Something went wrong"_s;
    QTest::newRow("unknown invoice") << qint64(999) << QJsonValue(QJsonValue::Undefined) << K::Failed
                                     << u"Something went wrong"_s;
}

void tst_invoicepaysheet::firstStep()
{
    QFETCH(qint64, invoice);
    QFETCH(QJsonValue, override);
    QFETCH(K, step);
    QFETCH(QString, title);

    if (!override.isUndefined())
        m_portal->demo().overrideReply(u"GET"_s, u"sender-id-fees/invoices/"_s + QString::number(invoice), 200, override);
    open(invoice);
    // The event loop has not run since open(), so no reply can have been handled and the loading
    // step must still show.
    QCOMPARE(m_sheet->step().kind, K::Loading);
    QVERIFY(find(u"step:loading"_s)->isVisible());
    // Before the details: no amount, the fixed subtitle.
    QVERIFY(!find(u"amountDue"_s)->isVisible());
    QCOMPARE(m_sheet->header()->subtitle(), u"Sender ID registration fee"_s);
    waitForStep(step);
    QCOMPARE(m_sheet->width(), InvoicePaySheet::sheetWidth);
    QVERIFY(m_sheet->height() >= InvoicePaySheet::minimumSheetHeight);
    QCOMPARE(m_sheet->header()->title(), u"Choose how you'd like to pay"_s);
    if (step != K::Choose) {
        QCOMPARE(find<PlainLabel>(u"resultTitle"_s)->text(), title);
        if (step == K::Failed) {
            auto* message = find<PlainLabel>(u"resultMessage"_s);
            QCOMPARE(message->text(), InvoicePayFlow::loadFailedText);
            // Every wrapped line of it has room.
            QTRY_VERIFY(message->height() >= message->heightForWidth(message->width()));
        }
        QTest::mouseClick(find(u"doneButton"_s), Qt::LeftButton);
        QTRY_VERIFY(!m_sheet);
    }
    // Reading an invoice, even a paid one, is not a change to report.
    QCOMPARE(m_changes, 0);
}

void tst_invoicepaysheet::methodChoice()
{
    open(unpaidInvoice);
    waitForStep(K::Choose);
    QCOMPARE(m_sheet->header()->subtitle(), u"Invoice SID-INV-0003"_s);
    QVERIFY(find(u"amountDue"_s)->isVisible());
    QCOMPARE(find<PlainLabel>(u"amountDueValue"_s)->text(), u"LKR 1,500.00"_s);
    QVERIFY(find(u"coversRow"_s)->isVisible());
    QCOMPARE(find(u"coversRow"_s)->accessibleName(), u"Covers: SPICEMART"_s);
    QCOMPARE(find<MethodCard>(u"bankMethod"_s)->subtitle(), u"Commercial Bank of Ceylon — upload your slip"_s);
    QVERIFY(!find(u"chooseErrorLine"_s)->isVisible());
    QVERIFY(!find(u"workingRow"_s)->isVisible());
    // Goes over every button of the sheet, hidden ones included: the object name is what tests
    // search by, the accessible name what a screen reader says.
    for (QAbstractButton* button : m_sheet->findChildren<QAbstractButton*>())
        QVERIFY2(!button->objectName().isEmpty() && !button->accessibleName().isEmpty(),
                 qPrintable(button->objectName() + u" / "_s + button->accessibleName()));

    // Without bank details or sender IDs: the default bank, no "Covers:".
    m_sheet->close();
    // The first sheet has its reply already, so the override reaches only the second load. An
    // invoice with just an id and an empty list takes several fallbacks at once: bank name,
    // covered names and subtitle.
    m_portal->demo().overrideReply(u"GET"_s, u"sender-id-fees/invoices/3"_s, 200,
                                   QJsonObject{{u"invoice"_s, QJsonObject{{u"id"_s, 3}, {u"sender_ids"_s, QJsonArray()}}}});
    open(unpaidInvoice);
    waitForStep(K::Choose);
    QCOMPARE(find<MethodCard>(u"bankMethod"_s)->subtitle(), u"Commercial Bank — upload your slip"_s);
    QVERIFY(!find(u"coversRow"_s)->isVisible());
    QCOMPARE(m_sheet->header()->subtitle(), u"Sender ID registration fee"_s);
}

void tst_invoicepaysheet::cardMarkedPaid()
{
    LinkRecorder links;
    open(unpaidInvoice);
    waitForStep(K::Choose);
    fastPoll();
    QTest::mouseClick(find(u"cardMethod"_s), Qt::LeftButton);
    waitForStep(K::Waiting);
    QCOMPARE(m_sheet->header()->title(), u"Card or online banking"_s);
    QCOMPARE(links.links().size(), 1);
    const QUrl page = links.links().first();
    QCOMPARE(page.path(), u"/payhere-redirect.html"_s);
    const QString order = orderIdOf(page);
    QVERIFY(!order.isEmpty());
    // The redirect page gets its target after "#", so the test can read the gateway address and
    // the order without loading the page.
    QCOMPARE(checkoutOf(page).value(u"checkout_url"_s).toString(),
             m_portal->demo().webBaseUrl().toString() + u"/demo/payhere/checkout"_s);
    QVERIFY(m_sheet->checkout());

    // "Open payment page again" opens the same page.
    QTest::mouseClick(find(u"reopenPaymentButton"_s), Qt::LeftButton);
    QCOMPARE(links.links().size(), 2);
    QCOMPARE(links.links().last(), page);

    // The poll goes on while unpaid, then reads the gateway's confirmation.
    const int before = gets(unpaidInvoice);
    // Needs two more reads: one could have been due anyway, the second shows that an unpaid reply
    // does not end the poll.
    QTRY_VERIFY(gets(unpaidInvoice) >= before + 2);
    QVERIFY(m_portal->demo().completePayment(order, true));
    waitForStep(K::Paid);
    QCOMPARE(m_changes, 1);
    QCOMPARE(m_sheet->info()->invoice.status, u"paid"_s);
    QCOMPARE(find<PlainLabel>(u"resultTitle"_s)->text(), u"Payment received!"_s);
    QVERIFY(!m_sheet->paymentPoll()->isActive());
    QTest::mouseClick(find(u"doneButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!m_sheet);
    // Closing after success must not report the payment a second time.
    QCOMPARE(m_changes, 1);
}

// The browser does not take the payment page: the wait says so and offers
// the link to copy; a second try that opens it brings the usual wait.
void tst_invoicepaysheet::browserThatDoesNotOpen()
{
    bool opens = false;
    QList<QUrl> links;
    // Captures by reference: "opens" is false for the first try and set to true later, so one
    // opener plays both browsers.
    ScopedLinkOpener opener([&](const QUrl& url) {
        links.append(url);
        return opens;
    });
    open(unpaidInvoice);
    waitForStep(K::Choose);
    QTest::mouseClick(find(u"cardMethod"_s), Qt::LeftButton);
    waitForStep(K::Waiting);
    QVERIFY(!m_sheet->isPaymentPageOpened());
    QCOMPARE(find<PlainLabel>(u"waitingTitle"_s)->text(), paymentPageNotOpenedTitle);
    QCOMPARE(find<PlainLabel>(u"waitingMessage"_s)->text(), paymentPageNotOpenedText);
    QVERIFY(find(u"copyPaymentLinkButton"_s)->isVisible());
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(find(u"copyPaymentLinkButton"_s), Qt::LeftButton);
    QCOMPARE(QUrl(QGuiApplication::clipboard()->text()), links.first());
    // Still waiting for the server's word.
    QVERIFY(m_sheet->paymentPoll()->isActive());

    opens = true;
    QTest::mouseClick(find(u"reopenPaymentButton"_s), Qt::LeftButton);
    QVERIFY(m_sheet->isPaymentPageOpened());
    QCOMPARE(find<PlainLabel>(u"waitingTitle"_s)->text(), u"Waiting for your payment…"_s);
    QVERIFY(!find(u"copyPaymentLinkButton"_s)->isVisible());
}

void tst_invoicepaysheet::cardMarkedFailed()
{
    LinkRecorder links;
    open(unpaidInvoice);
    waitForStep(K::Choose);
    fastPoll();
    QTest::mouseClick(find(u"cardMethod"_s), Qt::LeftButton);
    waitForStep(K::Waiting);
    QVERIFY(m_portal->demo().completePayment(orderIdOf(links.links().first()), false));
    // A declined card leaves the invoice unpaid: the sheet keeps waiting.
    const int before = gets(unpaidInvoice);
    // Counted from after the decline, so all three reads come later than it.
    QTRY_VERIFY(gets(unpaidInvoice) >= before + 3);
    QCOMPARE(m_sheet->step().kind, K::Waiting);
    QCOMPARE(m_changes, 0);

    // Another try with a new order.
    QTest::mouseClick(find(u"chooseAnotherButton"_s), Qt::LeftButton);
    QCOMPARE(m_sheet->step().kind, K::Choose);
    QTest::mouseClick(find(u"cardMethod"_s), Qt::LeftButton);
    waitForStep(K::Waiting);
    QCOMPARE(links.links().size(), 2);
    const QString second = orderIdOf(links.links().last());
    // Each press asks for a new checkout with its own order id, so confirming the second cannot be
    // mixed up with the declined first.
    QVERIFY(second != orderIdOf(links.links().first()));
    QVERIFY(m_portal->demo().completePayment(second, true));
    waitForStep(K::Paid);
    QCOMPARE(m_changes, 1);
}

void tst_invoicepaysheet::cardNeverConfirmed()
{
    LinkRecorder links;
    open(unpaidInvoice);
    waitForStep(K::Choose);
    // Reads every 40 ms within a 250 ms limit leave room for about six, and the first of them get
    // the faults set below. The limit ends well inside the five seconds of waitForStep().
    fastPoll(250ms);
    QTest::mouseClick(find(u"cardMethod"_s), Qt::LeftButton);
    waitForStep(K::Waiting);
    // A status reply of null or an error is not paid either.
    m_portal->demo().setFaults({.next = {PortalFault::Null, PortalFault::ServerError}});
    waitForStep(K::Failed);
    QCOMPARE(find<PlainLabel>(u"resultMessage"_s)->text(), InvoicePayFlow::notConfirmedText);
    QCOMPARE(m_sheet->header()->title(), u"Choose how you'd like to pay"_s);
    QCOMPARE(m_changes, 0);
    // Final: no way back to the card payment in this sheet.
    QVERIFY(!find(u"step:choose"_s)->isVisible());
    QTest::mouseClick(find(u"doneButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!m_sheet);
}

void tst_invoicepaysheet::leavingTheWaitStopsThePoll()
{
    LinkRecorder links;
    open(unpaidInvoice);
    waitForStep(K::Choose);
    // Not fastPoll(): at 40 ms a status request could go out before the wait is left.
    m_sheet->paymentPoll()->setInterval(300ms);
    QTest::mouseClick(find(u"cardMethod"_s), Qt::LeftButton);
    waitForStep(K::Waiting);
    const int loads = gets(unpaidInvoice);
    // Within the first interval: no status request has gone out, and none will.
    QTest::mouseClick(find(u"chooseAnotherButton"_s), Qt::LeftButton);
    QVERIFY(!m_sheet->paymentPoll()->isActive());
    // 500 ms is longer than the 300 ms interval, so a poll left running would have sent a request
    // by now.
    settle(500ms);
    QCOMPARE(gets(unpaidInvoice), loads);
    // The checkout and the error line stay as they were.
    QVERIFY(m_sheet->checkout());
    QVERIFY(!m_sheet->errorMessage());
}

void tst_invoicepaysheet::unusableCheckout_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("reply");
    QTest::addColumn<QString>("error");

    // The same fields go with both refused addresses, so in the first two rows the scheme of the
    // gateway address is what the refusal turns on.
    const QJsonObject fields{{u"order_id"_s, u"SID1"_s}, {u"amount"_s, 1500}};
    QTest::newRow("plain http gateway")
        << 200 << QJsonValue(QJsonObject{{u"checkout_url"_s, u"http://payhere.example/pay/checkout"_s}, {u"fields"_s, fields}})
        << InvoicePayFlow::startFailedText;
    QTest::newRow("javascript gateway")
        << 200 << QJsonValue(QJsonObject{{u"checkout_url"_s, u"javascript:alert(1)"_s}, {u"fields"_s, fields}})
        << InvoicePayFlow::startFailedText;
    // Without "fields" the reply cannot be read as a checkout at all, which gives the text for an
    // unexpected response, not the one for a refused address.
    QTest::newRow("no fields") << 200 << QJsonValue(QJsonObject{{u"checkout_url"_s, u"https://payhere.example"_s}})
                               << u"Unexpected response from the server."_s;
    // A 422 shows the server's own message; the 500 below has none and falls back to a text built
    // with the status code.
    QTest::newRow("already paid") << 422 << QJsonValue(QJsonObject{{u"message"_s, u"This invoice has already been paid."_s},
                                                                   {u"errors"_s, QJsonObject()}})
                                  << u"This invoice has already been paid."_s;
    QTest::newRow("server error") << 500 << QJsonValue(QJsonObject()) << u"The server returned an error (500)."_s;
}

void tst_invoicepaysheet::unusableCheckout()
{
    QFETCH(int, status);
    QFETCH(QJsonValue, reply);
    QFETCH(QString, error);

    LinkRecorder links;
    m_portal->demo().overrideReply(u"POST"_s, u"sender-id-fees/invoices/3/payhere"_s, status, reply);
    open(unpaidInvoice);
    waitForStep(K::Choose);
    QTest::mouseClick(find(u"cardMethod"_s), Qt::LeftButton);
    // isWorking() turns true within the click, so this waits for the reply and cannot pass too
    // early.
    QTRY_VERIFY(!m_sheet->isWorking());
    QCOMPARE(m_sheet->step().kind, K::Choose);
    QCOMPARE(m_sheet->errorMessage(), error);
    QVERIFY(find(u"chooseErrorLine"_s)->isVisible());
    // A refused checkout must leave nothing behind: no page opened, none kept to reopen, and both
    // methods free for another try.
    QVERIFY(links.links().isEmpty());
    QVERIFY(!m_sheet->checkout());
    QVERIFY(find(u"cardMethod"_s)->isEnabled());
    QVERIFY(find(u"bankMethod"_s)->isEnabled());
}

void tst_invoicepaysheet::cardPaymentOncePerPress()
{
    LinkRecorder links;
    open(unpaidInvoice);
    waitForStep(K::Choose);
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 400ms});
    QTest::mouseClick(find(u"cardMethod"_s), Qt::LeftButton);
    QVERIFY(m_sheet->isWorking());
    QVERIFY(find(u"workingRow"_s)->isVisible());
    QVERIFY(!find(u"cardMethod"_s)->isEnabled());
    QVERIFY(!find(u"bankMethod"_s)->isEnabled());
    // Called directly, past the disabled buttons, to show that the methods themselves ignore a
    // second start while a request is out.
    m_sheet->startCardPayment();
    m_sheet->chooseBank();
    // Reaching Waiting also shows that chooseBank() had no effect: in the step machine CardOpened
    // changes nothing in the bank step.
    waitForStep(K::Waiting);
    QCOMPARE(cardPosts(unpaidInvoice), 1);
    QCOMPARE(links.links().size(), 1);
}

void tst_invoicepaysheet::closingWhilePreparingOpensNothing()
{
    LinkRecorder links;
    open(unpaidInvoice);
    waitForStep(K::Choose);
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 300ms});
    QTest::mouseClick(find(u"cardMethod"_s), Qt::LeftButton);
    QVERIFY(m_sheet->isWorking());
    m_sheet->close();
    QTRY_VERIFY(!m_sheet);
    // The empty list proves something only after the delayed reply had its chance, hence the wait
    // for a quiet portal first.
    QTRY_VERIFY(m_portal->isQuiet());
    QVERIFY(links.links().isEmpty());
}

void tst_invoicepaysheet::closingDuringThePoll()
{
    LinkRecorder links;
    open(unpaidInvoice);
    waitForStep(K::Choose);
    fastPoll();
    QTest::mouseClick(find(u"cardMethod"_s), Qt::LeftButton);
    waitForStep(K::Waiting);
    // The next status request is held by the portal when the sheet closes.
    const int before = gets(unpaidInvoice);
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 300ms});
    QTRY_COMPARE(gets(unpaidInvoice), before + 1);
    QPointer<PaymentStatusPoll> poll = m_sheet->paymentPoll();
    QTest::mouseClick(m_sheet->header()->findChild<QWidget*>(u"invoicePayCloseButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!m_sheet);
    // Checked right after the sheet is gone: the poll must go with it, or its timer would keep
    // asking.
    QVERIFY(!poll);
    // No request is left, and none follows.
    QTRY_VERIFY(m_portal->isQuiet());
    // 600 ms is fifteen times the 40 ms interval and past the 300 ms delay, so a surviving timer
    // would show in the count.
    settle(600ms);
    QCOMPARE(gets(unpaidInvoice), before + 1);
    QCOMPARE(m_changes, 0);
}

void tst_invoicepaysheet::bankDetails()
{
    open(unpaidInvoice);
    waitForStep(K::Choose);
    QTest::mouseClick(find(u"bankMethod"_s), Qt::LeftButton);
    QCOMPARE(m_sheet->step().kind, K::Bank);
    QCOMPARE(m_sheet->header()->title(), u"Bank transfer"_s);
    QCOMPARE(find<PlainLabel>(u"bankValue:Bank"_s)->text(), u"Commercial Bank of Ceylon"_s);
    QCOMPARE(find<PlainLabel>(u"bankValue:Account number"_s)->text(), u"1000452377"_s);
    QCOMPARE(find<PlainLabel>(u"bankValue:Amount"_s)->text(), u"LKR 1,500.00"_s);
    QCOMPARE(find<PlainLabel>(u"bankValue:Reference"_s)->text(), u"SID-INV-0003"_s);
    QCOMPARE(find<CopyButton>(u"copyButton:Amount"_s)->value(), u"1500.00"_s);
    QCOMPARE(find<CopyButton>(u"copyButton:Amount"_s)->accessibleName(), u"Copy amount"_s);
    QCOMPARE(find<CopyButton>(u"copyButton:Account number"_s)->value(), u"1000452377"_s);
    // Plain findChild, since the button is meant to be missing and find() would warn.
    QVERIFY(!m_sheet->findChild<CopyButton*>(u"copyButton:Bank"_s));
    QCOMPARE(m_sheet->slipZone()->allowedExtensions(),
             (QStringList{u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"pdf"_s}));
    QCOMPARE(m_sheet->slipZone()->maxBytes(), qint64(5 * 1024 * 1024));
    // Without a slip the submit button cannot be pressed.
    QVERIFY(!find(u"submitSlipButton"_s)->isEnabled());
    QTest::mouseClick(find(u"backButton"_s), Qt::LeftButton);
    QCOMPARE(m_sheet->step().kind, K::Choose);
}

void tst_invoicepaysheet::bankStepFitsTheWindow()
{
    // The smallest window: the bank step is taller than the window allows.
    m_host->resize(1000, 640);
    open(unpaidInvoice);
    waitForStep(K::Choose);
    const QPoint centre = m_sheet->geometry().center();
    QTest::mouseClick(find(u"bankMethod"_s), Qt::LeftButton);
    QCOMPARE(m_sheet->step().kind, K::Bank);
    // Grown for the step, centred on the window again, inside it; the
    // form scrolls and its buttons stay in view under it.
    QTRY_VERIFY(m_sheet->height() > InvoicePaySheet::minimumSheetHeight);
    QTRY_VERIFY(m_host->geometry().contains(m_sheet->geometry()));
    // One pixel of tolerance: QRect::center() works in whole pixels, so a change between odd and
    // even height can move it by one.
    QVERIFY(std::abs(m_sheet->geometry().center().y() - centre.y()) <= 1);
    auto* scroll = find<QScrollArea>(u"invoicePayScroll"_s);
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    for (const char* name : {"submitSlipButton", "backButton"}) {
        QWidget* button = find(QString::fromLatin1(name));
        // The buttons are outside the scroll area, so they cannot scroll away; mapTo() then turns
        // their place into the sheet's coordinates to see that none is cut off.
        QVERIFY2(button->isVisible() && !scroll->isAncestorOf(button), name);
        QVERIFY(m_sheet->rect().contains(QRect(button->mapTo(m_sheet, QPoint()), button->size())));
    }
    // The window grows: the sheet follows, still centred.
    m_host->resize(1440, 900);
    QTRY_COMPARE(m_sheet->geometry().center(), m_host->geometry().center());
    // Back to the methods: the buttons go.
    QTest::mouseClick(find(u"backButton"_s), Qt::LeftButton);
    QVERIFY(!find(u"invoicePayFooter"_s)->isVisible());
}

void tst_invoicepaysheet::slipUploaded()
{
    open(unpaidInvoice);
    waitForStep(K::Choose);
    m_sheet->chooseBank();
    // Without a slip nothing is sent.
    m_sheet->submitSlip();
    QCOMPARE(m_sheet->slipZone()->error(), u"Please attach your bank slip."_s);
    QCOMPARE(slipPosts(unpaidInvoice), 0);

    // The length is given: 8 bytes of PNG signature and 4 for "slip" make 12.
    const QByteArray png("\x89PNG\r\n\x1a\nslip", 12);
    pickSlip(u"transfer.PNG"_s, png);
    QVERIFY(!m_sheet->slipZone()->error());
    QVERIFY(find(u"submitSlipButton"_s)->isEnabled());
    QTest::keyClicks(m_sheet->noteInput(), u"  Deposited at Kandy  "_s);
    // Forgets the loads so far, so that the first request kept is the upload.
    m_portal->demo().clearRequests();
    QTest::mouseClick(find(u"submitSlipButton"_s), Qt::LeftButton);
    waitForStep(K::Uploaded);
    QCOMPARE(find<PlainLabel>(u"resultTitle"_s)->text(), u"Bank slip submitted"_s);
    QCOMPARE(find<PlainLabel>(u"resultMessage"_s)->text(), u"Bank slip uploaded. Our team will confirm your payment shortly."_s);
    QCOMPARE(m_changes, 1);

    // The note, trimmed, then the slip.
    const QList<ReceivedForm::Part> parts = ReceivedForm::of(m_portal->demo().requests().first()).parts();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(0).name, u"note"_s);
    QCOMPARE(parts.at(0).data, "Deposited at Kandy");
    QCOMPARE(parts.at(1).name, u"slip"_s);
    QCOMPARE(parts.at(1).fileName, u"transfer.PNG"_s);
    QCOMPARE(parts.at(1).contentType, "image/png");
    QCOMPARE(parts.at(1).data, png);

    // The invoice is under review now.
    m_sheet->close();
    QTRY_VERIFY(!m_sheet);
    // The same portal still runs and has kept the slip, so a new sheet starts from it.
    open(unpaidInvoice);
    waitForStep(K::UnderReview);
}

void tst_invoicepaysheet::slipRulesFromTheServer()
{
    // The list arrives in mixed case and with a dot and is brought to "jpg" and "pdf"; a max_kb of
    // 0 counts as no limit given, so 5 × 1024 × 1024 bytes apply.
    m_portal->demo().overrideReply(
        u"GET"_s, u"sender-id-fees/invoices/3"_s, 200,
        QJsonObject{{u"invoice"_s, QJsonObject{{u"id"_s, 3}, {u"amount"_s, 1500}, {u"status"_s, u"unpaid"_s}}},
                    {u"slip_rules"_s, QJsonObject{{u"mimes"_s, QJsonArray{u"JPG"_s, u".Pdf"_s}}, {u"max_kb"_s, 0}}}});
    open(unpaidInvoice);
    waitForStep(K::Choose);
    m_sheet->chooseBank();
    QCOMPARE(m_sheet->slipZone()->allowedExtensions(), (QStringList{u"jpg"_s, u"pdf"_s}));
    QCOMPARE(m_sheet->slipZone()->maxBytes(), qint64(5 * 1024 * 1024));
    // "JPG" from the server does not refuse every slip.
    pickSlip(u"photo.jpg"_s, "\xFF\xD8\xFF");
    QVERIFY(m_sheet->slipZone()->file());
    pickSlip(u"slip.png"_s);
    QCOMPARE(m_sheet->slipZone()->error(), u"Upload a JPG, PDF file."_s);
    // A refused pick sets the error but keeps the file accepted before it.
    QCOMPARE(m_sheet->slipZone()->file()->name, u"photo.jpg"_s);
}

void tst_invoicepaysheet::slipRefusals()
{
    open(unpaidInvoice);
    waitForStep(K::Choose);
    m_sheet->chooseBank();
    pickSlip();
    const QString path = u"sender-id-fees/invoices/3/slip"_s;
    // Sends the slip once and waits for the given 422. A later call replaces the earlier override,
    // and the slip stays picked, so it can be used several times in a row.
    auto refuse = [&](const QJsonObject& reply) {
        m_portal->demo().overrideReply(u"POST"_s, path, 422, reply);
        m_sheet->submitSlip();
        QTRY_VERIFY(!m_sheet->isWorking());
    };
    const auto errorLine = [this] { return m_sheet->errorMessage(); };

    refuse(QJsonObject{{u"message"_s, u"The slip is too large."_s},
                       {u"errors"_s, QJsonObject{{u"slip"_s, QJsonArray{u"The slip is too large."_s}}}}});
    QCOMPARE(m_sheet->slipZone()->error(), u"The slip is too large."_s);
    QCOMPARE(errorLine(), std::nullopt);

    // Relies on the slip error left by the refusal before: one that names only the note must clear
    // it.
    refuse(QJsonObject{{u"errors"_s, QJsonObject{{u"note"_s, QJsonArray{u"The note is too long."_s}}}}});
    QCOMPARE(m_sheet->slipZone()->error(), std::nullopt);
    QCOMPARE(errorLine(), u"The note is too long."_s);
    QVERIFY(find(u"bankErrorLine"_s)->isVisible());

    refuse(QJsonObject{{u"message"_s, u"A bank slip for this invoice is already under review."_s},
                       {u"errors"_s, QJsonObject()}});
    QCOMPARE(errorLine(), u"A bank slip for this invoice is already under review."_s);

    // Neither key and no message: the error's own description, never nothing.
    refuse(QJsonObject{{u"errors"_s, QJsonObject{{u"input"_s, QJsonArray{u"The input is invalid."_s}}}}});
    QCOMPARE(errorLine(), u"The input is invalid."_s);
    refuse(QJsonObject{{u"errors"_s, QJsonObject()}});
    QCOMPARE(errorLine(), u"Please check the form and try again."_s);

    // Other failures keep the slip's line.
    refuse(QJsonObject{{u"errors"_s, QJsonObject{{u"slip"_s, QJsonArray{u"Unreadable."_s}}}}});
    // The refusal above has put "Unreadable." on the slip's line, the text that must survive. With
    // the override gone, the next request meets the server error.
    m_portal->demo().clearOverride(u"POST"_s, path);
    m_portal->demo().setFaults({.next = {PortalFault::ServerError}});
    m_sheet->submitSlip();
    QTRY_VERIFY(!m_sheet->isWorking());
    QCOMPARE(errorLine(), u"The server returned an error (500)."_s);
    QCOMPARE(m_sheet->slipZone()->error(), u"Unreadable."_s);
    // The slip and the note stay for another try; the step too.
    QVERIFY(m_sheet->slipZone()->file());
    QCOMPARE(m_sheet->step().kind, K::Bank);
    QCOMPARE(m_changes, 0);
    // The error line also shows under the methods.
    m_sheet->backToMethods();
    QVERIFY(find(u"chooseErrorLine"_s)->isVisible());
}

void tst_invoicepaysheet::slipOncePerPress()
{
    open(unpaidInvoice);
    waitForStep(K::Choose);
    m_sheet->chooseBank();
    pickSlip();
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 400ms});
    QTest::mouseClick(find(u"submitSlipButton"_s), Qt::LeftButton);
    QVERIFY(m_sheet->isWorking());
    auto* submit = find<StyledButton>(u"submitSlipButton"_s);
    QCOMPARE(submit->displayedTitle(), u"Uploading…"_s);
    QVERIFY(!submit->isEnabled());
    QVERIFY(find(u"backButton"_s)->isEnabled());
    // Two more tries, one past the button and one on the disabled button; neither may add a
    // request.
    m_sheet->submitSlip();
    QTest::mouseClick(submit, Qt::LeftButton);
    // Back during the upload: the methods wait, the upload still ends the sheet.
    QTest::mouseClick(find(u"backButton"_s), Qt::LeftButton);
    QCOMPARE(m_sheet->step().kind, K::Choose);
    QVERIFY(!find(u"cardMethod"_s)->isEnabled());
    // From the choice the success still ends in Uploaded, the case the step machine accepts
    // outside the bank form.
    waitForStep(K::Uploaded);
    QCOMPARE(slipPosts(unpaidInvoice), 1);
    QCOMPARE(m_changes, 1);
}

void tst_invoicepaysheet::slipUploadOutlivesTheSheet()
{
    open(unpaidInvoice);
    waitForStep(K::Choose);
    m_sheet->chooseBank();
    pickSlip();
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 300ms});
    QTest::mouseClick(find(u"submitSlipButton"_s), Qt::LeftButton);
    // Closed while the reply is still held back; only the sheet goes, not the request.
    m_sheet->close();
    QTRY_VERIFY(!m_sheet);
    // The upload completes and the page hears of it once, and says so.
    QTRY_COMPARE(m_changes, 1);
    QCOMPARE(m_portal->demo().state().findInvoice(unpaidInvoice)->slip->status, u"pending"_s);
    // With no sheet left for a result page, a toast carries the outcome.
    QCOMPARE(m_closedReports.size(), 1);
    QCOMPARE(m_closedReports.first().kind, ToastMessage::Kind::Success);
}

// The reply of a payment request is lost: the sheet says what may have
// happened and reads the invoice again; a slip the server took shows as
// under review, never as a form that invites a second slip.
void tst_invoicepaysheet::lostReplies()
{
    ScopedLinkOpener links([](const QUrl&) { return true; });
    open(unpaidInvoice);
    waitForStep(K::Choose);
    m_portal->demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    m_sheet->startCardPayment();
    QTRY_VERIFY(m_sheet->errorMessage());
    QCOMPARE(*m_sheet->errorMessage(), InvoicePayFlow::unconfirmedCardStart.text());
    QCOMPARE(m_sheet->step().kind, K::Choose);
    QTRY_COMPARE(gets(unpaidInvoice), 2);

    m_sheet->chooseBank();
    pickSlip();
    m_portal->demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    QTest::mouseClick(find(u"submitSlipButton"_s), Qt::LeftButton);
    // The re-read finds the slip pending, so the sheet goes from the bank form to UnderReview, by
    // the Reloaded event of the step machine.
    waitForStep(K::UnderReview);
    QCOMPARE(*m_sheet->errorMessage(), InvoicePayFlow::unconfirmedSlip.text());
    QCOMPARE(slipPosts(unpaidInvoice), 1);
    // Counted as a change although the reply to the upload was lost.
    QCOMPARE(m_changes, 1);
}

// Widgets, mouse events and the clipboard need a QApplication, which this macro creates when the
// widgets module is in use.
QTEST_MAIN(tst_invoicepaysheet)
#include "tst_invoicepaysheet.moc"
