// The payment sheet without widgets: its step machine, the first step for
// the details, the header texts, where a failed slip upload shows, the
// slip's hint and the bank rows.
#include "pages/sender_ids/BankDetailsCard.h"
#include "pages/sender_ids/InvoicePaySheet.h"
#include "pages/sender_ids/InvoicePayStep.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using K = InvoicePayStep::Kind;
using E = InvoicePayEvent;
using Info = std::optional<InvoicePaymentInfo>;
using Text = std::optional<QString>;
using Step = std::optional<InvoicePayStep>;
// Checks the rules behind the payment sheet by calling functions that need no sheet and comparing
// what they return, so no portal, network or event loop is involved. Several tests are tables: a
// _data slot declares typed columns and adds rows, and Qt Test then calls the slot of the same
// name once per row, which fetches the values and compares. The metatype declarations let those
// columns carry the flow's own types. One helper builds the details, and nothing is kept between
// tests but the default locale set at the start.
Q_DECLARE_METATYPE(InvoicePayStep)
Q_DECLARE_METATYPE(InvoicePayStep::Kind)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(InvoicePayEvent)
Q_DECLARE_METATYPE(Info)
Q_DECLARE_METATYPE(APIError::FieldErrors)
Q_DECLARE_METATYPE(InvoicePayFlow::SlipFailure)

namespace {

// Builds the smallest payment info a test needs. withSlip is a flag of its own because a slip can
// exist without a status: details(s) has no slip at all, details(s, std::nullopt, true) has one
// whose status is missing. slipStatus is ignored while withSlip is false.
InvoicePaymentInfo details(Text invoiceStatus, Text slipStatus = std::nullopt, bool withSlip = false)
{
    InvoicePaymentInfo info;
    info.invoice.id = 4;
    info.invoice.status = invoiceStatus;
    if (withSlip)
        info.slip = InvoicePaymentInfo::Slip{slipStatus, std::nullopt, std::nullopt};
    return info;
}

} // namespace

class tst_invoicepayflow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. Expected texts such as "LKR 1,000.00" and "2.1 MB" are
    // written with US separators; the fixed default locale keeps the machine's regional settings
    // from changing them.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void stepAfterLoad_data();
    void stepAfterLoad();
    void stepMachine_data();
    void stepMachine();
    void stepsCompareTheirText();
    void headerTexts();
    void pollReading();
    void slipFailure_data();
    void slipFailure();
    void slipHint_data();
    void slipHint();
    void bankRows();
};

void tst_invoicepayflow::stepAfterLoad_data()
{
    QTest::addColumn<InvoicePaymentInfo>("info");
    QTest::addColumn<K>("step");

    QTest::newRow("paid") << details(u"paid"_s) << K::Paid;
    // Both conditions hold here, so the row pins their order: were the slip tested first, a
    // settled invoice would show as under review.
    QTest::newRow("paid is tested before a pending slip") << details(u"paid"_s, u"pending"_s, true) << K::Paid;
    // The status is compared letter for letter; "Paid" falls through to the choice like a missing
    // status.
    QTest::newRow("Paid in capitals is not paid") << details(u"Paid"_s) << K::Choose;
    QTest::newRow("pending slip") << details(u"unpaid"_s, u"pending"_s, true) << K::UnderReview;
    QTest::newRow("rejected slip") << details(u"unpaid"_s, u"rejected"_s, true) << K::Choose;
    QTest::newRow("slip without status") << details(u"unpaid"_s, std::nullopt, true) << K::Choose;
    QTest::newRow("no status, no slip") << details(std::nullopt) << K::Choose;
}

void tst_invoicepayflow::stepAfterLoad()
{
    QFETCH(InvoicePaymentInfo, info);
    QFETCH(K, step);
    QCOMPARE(InvoicePayFlow::stepAfterLoad(info).kind, step);
}

void tst_invoicepayflow::stepMachine_data()
{
    // A row reads: in step "from", "event" arrives with the details and text at hand, and the
    // sheet goes to "to". The values streamed below must have exactly the column's type, hence
    // Info(...), Text() and Step(...) instead of bare details or std::nullopt.
    QTest::addColumn<InvoicePayStep>("from");
    QTest::addColumn<InvoicePayEvent>("event");
    QTest::addColumn<Info>("info");
    QTest::addColumn<Text>("text");
    QTest::addColumn<Step>("to");  // none: the event changes nothing there

    const Info unpaid = details(u"unpaid"_s);
    const InvoicePayStep loading = InvoicePayStep::loading();
    const InvoicePayStep choose = InvoicePayStep::choose();
    const InvoicePayStep bank = InvoicePayStep::bank();
    const InvoicePayStep waiting = InvoicePayStep::waiting();
    const InvoicePayStep paid = InvoicePayStep::paid();
    const InvoicePayStep failed = InvoicePayStep::failed(u"x"_s);
    const InvoicePayStep uploaded = InvoicePayStep::uploaded(u"y"_s);
    const InvoicePayStep review = InvoicePayStep::underReview();
    const InvoicePayStep loadFailed = InvoicePayStep::failed(InvoicePayFlow::loadFailedText);
    const InvoicePayStep timedOut = InvoicePayStep::failed(InvoicePayFlow::notConfirmedText);

    QTest::newRow("loading, details") << loading << E::Loaded << unpaid << Text() << Step(choose);
    // Loaded takes its target from the details, in agreement with stepAfterLoad: paid details skip
    // the choice.
    QTest::newRow("loading, paid details") << loading << E::Loaded << Info(details(u"paid"_s)) << Text() << Step(paid);
    QTest::newRow("loading, failed") << loading << E::LoadFailed << Info() << Text() << Step(loadFailed);
    QTest::newRow("choose, bank") << choose << E::BankChosen << unpaid << Text() << Step(bank);
    QTest::newRow("choose, card opened") << choose << E::CardOpened << unpaid << Text() << Step(waiting);
    QTest::newRow("bank, back") << bank << E::Back << unpaid << Text() << Step(choose);
    QTest::newRow("bank, uploaded with message") << bank << E::SlipUploaded << unpaid << Text(u"Thanks."_s)
                                                 << Step(InvoicePayStep::uploaded(u"Thanks."_s));
    QTest::newRow("bank, uploaded without message")
        << bank << E::SlipUploaded << unpaid << Text() << Step(InvoicePayStep::uploaded(InvoicePayFlow::slipUploadedText));
    // Going back does not cancel an upload, so its success is accepted in the choice as well as in
    // the bank step; otherwise the sheet would go on offering payment for a slip already sent.
    QTest::newRow("back during the upload, then uploaded")
        << choose << E::SlipUploaded << unpaid << Text(u"m"_s) << Step(InvoicePayStep::uploaded(u"m"_s));
    QTest::newRow("waiting, choose another") << waiting << E::ChooseAnother << unpaid << Text() << Step(choose);
    QTest::newRow("waiting, paid") << waiting << E::PollPaid << unpaid << Text() << Step(paid);
    QTest::newRow("waiting, timed out") << waiting << E::PollTimedOut << unpaid << Text() << Step(timedOut);
    // After a payment request whose reply was lost, the server's word moves the sheet.
    const Info pendingSlip = details(u"unpaid"_s, u"pending"_s, true);
    QTest::newRow("bank, reloaded with a pending slip") << bank << E::Reloaded << pendingSlip << Text() << Step(review);
    QTest::newRow("choose, reloaded paid") << choose << E::Reloaded << Info(details(u"paid"_s)) << Text() << Step(paid);
    // stepAfterLoad gives Choose for these details, yet a reload must not apply that: it would
    // throw the user out of the bank form although nothing has changed.
    QTest::newRow("bank, reloaded unchanged") << bank << E::Reloaded << unpaid << Text() << Step();
    QTest::newRow("reloaded during a wait") << waiting << E::Reloaded << pendingSlip << Text() << Step();

    // Late or stray events change nothing.
    QTest::newRow("a second load") << choose << E::Loaded << unpaid << Text() << Step();
    QTest::newRow("load fails after the details") << choose << E::LoadFailed << unpaid << Text() << Step();
    QTest::newRow("card opened after leaving the choice") << bank << E::CardOpened << unpaid << Text() << Step();
    QTest::newRow("poll after leaving the wait") << choose << E::PollPaid << unpaid << Text() << Step();
    QTest::newRow("timeout after leaving the wait") << choose << E::PollTimedOut << unpaid << Text() << Step();
    QTest::newRow("bank from the wait") << waiting << E::BankChosen << unpaid << Text() << Step();
    QTest::newRow("upload lands during a wait") << waiting << E::SlipUploaded << unpaid << Text() << Step();
    // Four final steps times ten events give 40 rows, each expecting no step. A new event has to
    // be added to this list by hand to be covered. The event shows in the row name as its enum
    // number.
    for (const InvoicePayStep& final : {paid, failed, uploaded, review}) {
        for (const E event : {E::Loaded, E::LoadFailed, E::BankChosen, E::Back, E::CardOpened, E::ChooseAnother,
                              E::PollPaid, E::PollTimedOut, E::SlipUploaded, E::Reloaded})
            QTest::addRow("final %s, event %d", qPrintable(final.name()), int(event))
                << final << event << unpaid << Text() << Step();
    }
}

void tst_invoicepayflow::stepMachine()
{
    QFETCH(InvoicePayStep, from);
    QFETCH(InvoicePayEvent, event);
    QFETCH(Info, info);
    QFETCH(Text, text);
    QFETCH(Step, to);

    const Step next = InvoicePayFlow::next(from, event, info, text);
    // Presence is compared first: a failed QCOMPARE returns from the test, so next is dereferenced
    // below only when it holds a step.
    QCOMPARE(next.has_value(), to.has_value());
    if (to) {
        QCOMPARE(next->kind, to->kind);
        QCOMPARE(next->text, to->text);
    }
}

void tst_invoicepayflow::stepsCompareTheirText()
{
    QCOMPARE(InvoicePayStep::failed(u"a"_s), InvoicePayStep::failed(u"a"_s));
    QVERIFY(InvoicePayStep::failed(u"a"_s) != InvoicePayStep::failed(u"b"_s));
    // Same text, different kind: equality needs both to match.
    QVERIFY(InvoicePayStep::uploaded(u"a"_s) != InvoicePayStep::failed(u"a"_s));
    QCOMPARE(InvoicePayStep::paid(), InvoicePayStep::paid());
}

void tst_invoicepayflow::headerTexts()
{
    QCOMPARE(InvoicePayFlow::title(InvoicePayStep::bank()), u"Bank transfer"_s);
    QCOMPARE(InvoicePayFlow::title(InvoicePayStep::waiting()), u"Card or online banking"_s);
    for (const InvoicePayStep& step : {InvoicePayStep::loading(), InvoicePayStep::choose(), InvoicePayStep::paid(),
                                       InvoicePayStep::underReview(), InvoicePayStep::uploaded(u"x"_s),
                                       InvoicePayStep::failed(u"x"_s)})
        QCOMPARE(InvoicePayFlow::title(step), u"Choose how you'd like to pay"_s);

    InvoicePaymentInfo info;
    QCOMPARE(InvoicePayFlow::subtitle(std::nullopt), u"Sender ID registration fee"_s);
    // An invoice without a number reads like no details at all; in the same way a bank account
    // without a bank name falls back further down.
    QCOMPARE(InvoicePayFlow::subtitle(info), u"Sender ID registration fee"_s);
    info.invoice.invoiceNumber = u"SID-INV-0004"_s;
    QCOMPARE(InvoicePayFlow::subtitle(info), u"Invoice SID-INV-0004"_s);

    QCOMPARE(InvoicePayFlow::bankName(std::nullopt), u"Commercial Bank"_s);
    info.bankAccount = InvoicePaymentInfo::BankAccount{};
    QCOMPARE(InvoicePayFlow::bankName(info), u"Commercial Bank"_s);
    info.bankAccount->bankName = u"Hatton National Bank"_s;
    QCOMPARE(InvoicePayFlow::bankName(info), u"Hatton National Bank"_s);
}

void tst_invoicepayflow::pollReading()
{
    QVERIFY(InvoicePayFlow::isPaid(details(u"paid"_s)));
    QVERIFY(!InvoicePayFlow::isPaid(details(u"Paid"_s)));
    QVERIFY(!InvoicePayFlow::isPaid(details(std::nullopt)));
    QVERIFY(!InvoicePayFlow::isPaid(std::nullopt));  // a JSON null
}

void tst_invoicepayflow::slipFailure_data()
{
    // SlipFailure says two things: what becomes of the slip's own line and what goes to the
    // general line. setsSlipError tells "clear the line" (true with no slipError) from "leave it"
    // (false).
    QTest::addColumn<APIError::FieldErrors>("fields");
    QTest::addColumn<Text>("message");
    QTest::addColumn<InvoicePayFlow::SlipFailure>("shown");

    using F = InvoicePayFlow::SlipFailure;
    QTest::newRow("slip only: no general line")
        << APIError::FieldErrors{{u"slip"_s, u"Too large."_s}} << Text(u"Invalid."_s)
        << F{true, u"Too large."_s, std::nullopt};
    QTest::newRow("note only clears the slip's line")
        << APIError::FieldErrors{{u"note"_s, u"Too long."_s}} << Text() << F{true, std::nullopt, u"Too long."_s};
    QTest::newRow("both") << APIError::FieldErrors{{u"slip"_s, u"Bad."_s}, {u"note"_s, u"Long."_s}} << Text()
                          << F{true, u"Bad."_s, u"Long."_s};
    // The key "amount" belongs to neither the slip nor the note, so the message stands in.
    QTest::newRow("neither, with a message")
        << APIError::FieldErrors{{u"amount"_s, u"x"_s}} << Text(u"Already under review."_s)
        << F{true, std::nullopt, u"Already under review."_s};
    // Never nothing: the error's own description.
    QTest::newRow("neither, no message, another key")
        << APIError::FieldErrors{{u"input"_s, u"The input is invalid."_s}} << Text()
        << F{true, std::nullopt, u"The input is invalid."_s};
    QTest::newRow("neither, no message, no keys")
        << APIError::FieldErrors{} << Text() << F{true, std::nullopt, u"Please check the form and try again."_s};
}

void tst_invoicepayflow::slipFailure()
{
    QFETCH(APIError::FieldErrors, fields);
    QFETCH(Text, message);
    QFETCH(InvoicePayFlow::SlipFailure, shown);

    const InvoicePayFlow::SlipFailure got = InvoicePayFlow::slipFailure(APIError::validation(message, fields));
    QCOMPARE(got.setsSlipError, shown.setsSlipError);
    QCOMPARE(got.slipError, shown.slipError);
    QCOMPARE(got.errorMessage, shown.errorMessage);

    // Other failures leave the slip's line as it was.
    const InvoicePayFlow::SlipFailure other = InvoicePayFlow::slipFailure(APIError::server(503, u"Down."_s));
    QVERIFY(!other.setsSlipError);
    QCOMPARE(other.errorMessage, u"Down."_s);
}

void tst_invoicepayflow::slipHint_data()
{
    QTest::addColumn<Info>("info");
    QTest::addColumn<QString>("hint");

    QTest::newRow("defaults") << Info() << u"JPG, JPEG, PNG, WEBP, PDF · up to 5.2 MB"_s;
    InvoicePaymentInfo server;
    // 2048 KB are 2048 × 1024 = 2,097,152 bytes, shown in decimal megabytes as 2.1 MB; the default
    // of 5 × 1024 × 1024 = 5,242,880 bytes gives 5.2 MB in the same way.
    server.slipRules = InvoicePaymentInfo::SlipRules{QStringList{u"jpg"_s, u"pdf"_s}, 2048};
    QTest::newRow("jpg and pdf, 2048 KB") << Info(server) << u"JPG, PDF · up to 2.1 MB"_s;
    // An empty list and a limit of 0 count as no rule; taken literally they would leave no file to
    // accept.
    server.slipRules = InvoicePaymentInfo::SlipRules{QStringList{}, 0};
    QTest::newRow("empty list, 0 KB") << Info(server) << u"JPG, JPEG, PNG, WEBP, PDF · up to 5.2 MB"_s;
}

void tst_invoicepayflow::slipHint()
{
    QFETCH(Info, info);
    QFETCH(QString, hint);
    QCOMPARE(InvoicePaySheet::slipHint(SlipUploadRules::from(info ? info->slipRules : std::nullopt)), hint);
}

void tst_invoicepayflow::bankRows()
{
    using Row = BankDetailsCard::Row;
    InvoicePaymentInfo info;
    info.invoice.amount = 1000;
    info.invoice.invoiceNumber = u"SID-INV-0004"_s;
    // The second member is the bank name; the fourth, the account number, is left empty to see its
    // row stay in place without a value.
    info.bankAccount = InvoicePaymentInfo::BankAccount{u"PellixSMS (Private) Limited"_s, u"Commercial Bank of Ceylon"_s,
                                                       u"Kollupitiya"_s, std::nullopt};
    const QList<Row> rows = BankDetailsCard::rows(info);
    QCOMPARE(rows.size(), 6);
    // Rows are looked up by position, so their order is part of what is tested. The inner
    // parentheses keep QCOMPARE, a macro, from splitting the braces at their commas.
    QCOMPARE(rows.at(0), (Row{u"Bank"_s, u"Commercial Bank of Ceylon"_s, std::nullopt, false}));
    QCOMPARE(rows.at(2), (Row{u"Account number"_s, std::nullopt, std::nullopt, true}));
    // The shown amount has currency and grouping, the copied one is the bare "1000.00".
    QCOMPARE(rows.at(4), (Row{u"Amount"_s, u"LKR 1,000.00"_s, u"1000.00"_s, true}));
    QCOMPARE(rows.at(5), (Row{u"Reference"_s, u"SID-INV-0004"_s, u"SID-INV-0004"_s, false}));

    // Without details every value is missing and nothing can be copied.
    for (const Row& row : BankDetailsCard::rows(std::nullopt)) {
        QVERIFY2(!row.value, qPrintable(row.label));
        QVERIFY(!row.copied);
    }
}

// Starts a QCoreApplication without a GUI. That is enough while the tests call only functions that
// need no widget; a test that builds a widget needs QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_invoicepayflow)
#include "tst_invoicepayflow.moc"
