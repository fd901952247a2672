/*
 * Drives the billing endpoints of a demo portal through the real API client and compares the
 * decoded replies with the portal's own state. The table-driven tests and the summary use the
 * portal held by the base class, while the card payment and bank slip tests each build their own
 * signed-in portal, so the recharge they make starts from a fresh state. A card recharge goes from
 * checkout to a polled status, where readRecharge turns each reply into a verdict that either
 * keeps the poll going or ends it. Refused recharges must come back as validation errors and leave
 * the number of orders as it was.
 */
#include "api/PaymentStatusPoll.h"
#include "model/ActionReplies.h"
#include "model/BillingRecords.h"
#include "support/EndpointFamilyTest.h"
#include "support/ReplyChecks.h"
#include "support/SignedInPortal.h"

#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reading = PaymentStatusPoll::Reading;
using End = PaymentStatusPoll::End;

namespace {

// How the recharge sheet reads a status reply while it waits.
Reading readRecharge(const std::optional<RechargeStatus>& status)
{
    // A missing body and an order that is not found both keep the poll waiting; neither counts as
    // a failed payment.
    if (!status || !status->found)
        return Reading::NotFinished;
    // Paid is decided before the gateway code is looked at, so a paid order ends the poll as paid
    // whatever code comes with it.
    if (status->status == u"paid")
        return Reading::Paid;
    // An absent code becomes an empty string and reads as not finished, as do "2" and "0". Any
    // other code ends the wait: the failed payment below reports "-2", which gives Failed.
    const QString code = status->gatewayStatusCode.value_or(QString());
    if (!code.isEmpty() && code != u"2" && code != u"0")
        return Reading::Failed;
    return Reading::NotFinished;
}

} // namespace

// The balance and its history, card recharge and its status, bank recharge.
class tst_billingendpoints : public EndpointFamilyTest
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then calls its partner once per row, so the
    // names of a pair must stay in step.
    void repliesDecode_data();
    void repliesDecode();
    void summaryValues();
    void cardRechargePolledToTheEnd_data();
    void cardRechargePolledToTheEnd();
    void bankSlipSubmitted();
    void refusedRecharges_data();
    void refusedRecharges();

};

void tst_billingendpoints::repliesDecode_data()
{
    // The columns must exist before the first row is added, and their order has to match the
    // values streamed into the rows below: path, method, fields, decoder.
    addReplyColumns();

    QTest::newRow("billing") << u"billing"_s << QByteArray("GET") << StringMap{}
                             << &decodesAs<std::optional<BillingInfo>>;
    QTest::newRow("packages") << u"billing/recharge/packages"_s << QByteArray("GET") << StringMap{}
                              << &decodesAs<std::optional<RechargePackages>>;
    QTest::newRow("bank") << u"billing/recharge/bank"_s << QByteArray("GET") << StringMap{}
                          << &decodesAs<std::optional<RechargeBankInfo>>;
    // The id is fixed here instead of coming from a checkout, so this row covers a status request
    // for an order that was never opened through the card flow.
    QTest::newRow("unknown order") << u"billing/recharge/status/RCH000"_s << QByteArray("GET") << StringMap{}
                                   << &decodesAs<std::optional<RechargeStatus>>;
}

void tst_billingendpoints::repliesDecode()
{
    checkReplyDecodes();
}

void tst_billingendpoints::summaryValues()
{
    APIClient& api = portal().api();
    const PortalState& state = portal().demo().state();

    // waitFor runs an event loop until the request finishes, which lets the test read the result
    // as if the call were synchronous.
    const auto billing = QCoro::waitFor(api.request<std::optional<BillingInfo>>(u"billing"_s, "GET"));
    QVERIFY_REPLY(billing);
    QVERIFY(billing->has_value());
    const BillingInfo& info = **billing;
    // The fallback of -1 makes a missing balance fail the comparison instead of passing as zero.
    QCOMPARE(info.balance.value_or(-1), state.balance);
    QCOMPARE(info.accountType, std::optional(u"prepaid"_s));
    QCOMPARE(info.phone, std::optional(u"0771234567"_s));
    QCOMPARE(info.status, std::optional(u"active"_s));
    QVERIFY(!info.onlineRechargeBlockedMessage());
    QCOMPARE(info.ratePerSms.value_or(-1), 0.85);
    QVERIFY(info.totalRecharged.value_or(0) > 0);
    QCOMPARE(info.transactions.size(), state.transactions.size());
    // The reply lists the newest transaction first while the portal's state keeps it last, so
    // first() here is matched with last() there.
    const BalanceTransactionRow& newest = info.transactions.first();
    QCOMPARE(newest.id, state.transactions.last().id);
    QVERIFY(newest.amount > 0);
    QVERIFY(newest.invoiceNumber.has_value());
    QVERIFY(newest.description.has_value());
    QVERIFY(newest.paymentDate.has_value());
    QVERIFY(newest.createdAt.has_value());
    QCOMPARE(newest.balanceBefore.value_or(-1), state.transactions.last().balanceBefore);
    QCOMPARE(newest.balanceAfter.value_or(-1), state.transactions.last().balanceAfter);
    QVERIFY(newest.date().has_value());

    const auto packages = QCoro::waitFor(api.request<std::optional<RechargePackages>>(u"billing/recharge/packages"_s, "GET"));
    QVERIFY_REPLY(packages);
    QVERIFY(packages->has_value() && !(*packages)->packages.isEmpty());

    const auto bank = QCoro::waitFor(api.request<std::optional<RechargeBankInfo>>(u"billing/recharge/bank"_s, "GET"));
    QVERIFY_REPLY(bank);
    QVERIFY(bank->has_value());
    // Each optional part is tested before it is dereferenced, so an absent account or absent slip
    // rules fail the check instead of being read.
    QVERIFY((*bank)->bankAccount && (*bank)->bankAccount->accountNumber.has_value());
    QVERIFY((*bank)->slipRules && (*bank)->slipRules->mimes.value_or(QStringList()).contains(u"pdf"_s));
    QVERIFY((*bank)->slipRules->maxKb.value_or(0) > 0);
    QVERIFY((*bank)->minAmount > 0);
    QVERIFY((*bank)->maxAmount > (*bank)->minAmount);
}

void tst_billingendpoints::cardRechargePolledToTheEnd_data()
{
    QTest::addColumn<bool>("paid");
    QTest::newRow("paid") << true;
    QTest::newRow("failed") << false;
}

void tst_billingendpoints::cardRechargePolledToTheEnd()
{
    QFETCH(bool, paid);

    SignedInPortal portal;
    APIClient& api = portal.api();
    // Taken before the checkout, because both outcomes are measured against it: 2500 more when
    // paid, unchanged when failed.
    const double before = portal.demo().state().balance;

    const auto checkout = QCoro::waitFor(
        api.post<RechargeCheckout>(u"billing/recharge/web-checkout"_s, {{u"amount"_s, u"2500"_s}}));
    QVERIFY_REPLY(checkout);
    QVERIFY(checkout->fields.contains(u"order_id"_s));
    QVERIFY(checkout->redirectURL().has_value());
    const QString orderId = checkout->fields.value(u"order_id"_s).value;
    const QString path = u"billing/recharge/status/"_s + APIClient::pathSegment(orderId);

    PaymentStatusPoll poll(nullptr);
    // The short interval brings the second request quickly, and the limit is far longer than the
    // default five seconds of QTRY_VERIFY, so the poll's own time limit cannot be what ends it
    // here.
    poll.setInterval(10ms);
    poll.setLimit(60s);
    std::optional<PaymentStatusPoll::Outcome<std::optional<RechargeStatus>>> outcome;
    // The reply type is optional inside the request's own result, so the checks at the end unwrap
    // twice: once for a reply having arrived, once for it having a body.
    poll.start([&api, path](QObject* context) {
                   return api.request<std::optional<RechargeStatus>>(path, "GET", {}, {}, context);
               },
               readRecharge, [&](auto end) { outcome = std::move(end); });

    // The order stays open until the payment page settles it.
    QTRY_VERIFY(portal.requestCount(u"GET", path) >= 2);
    // A second request with no outcome shows that the reply for the open order was read as not
    // finished. Settling the payment before this point would leave that part of the poll untested.
    QVERIFY(!outcome);
    QVERIFY(portal.demo().completePayment(orderId, paid));
    QTRY_VERIFY(outcome.has_value());

    QCOMPARE(outcome->end, paid ? End::Paid : End::Failed);
    QVERIFY(outcome->reply && outcome->reply->has_value());
    const RechargeStatus& status = **outcome->reply;
    QCOMPARE(status.found, true);
    QCOMPARE(status.amount.value_or(-1), 2500.0);
    if (paid) {
        QCOMPARE(status.status, std::optional(u"paid"_s));
        QVERIFY(status.invoiceNumber.has_value());
        QCOMPARE(status.balanceAfter.value_or(-1), before + 2500);
        QCOMPARE(portal.demo().state().balance, before + 2500);
    } else {
        // This code is neither empty, "2" nor "0", which is why readRecharge ended the poll as
        // failed.
        QCOMPARE(status.gatewayStatusCode, std::optional(u"-2"_s));
        QVERIFY(status.gatewayStatusMessage.has_value());
        QCOMPARE(portal.demo().state().balance, before);
    }
}

void tst_billingendpoints::bankSlipSubmitted()
{
    SignedInPortal portal;
    APIClient& api = portal.api();

    // The content is just the eight-byte PNG signature, in agreement with the file name and the
    // declared type.
    const MultipartFile slip{u"slip"_s, u"slip.png"_s, u"image/png"_s, QByteArray("\x89PNG\r\n\x1a\n", 8)};
    const auto sent = QCoro::waitFor(api.upload<MessageResponse>(
        u"billing/recharge/slip"_s, {{u"amount"_s, u"5000.00"_s}, {u"note"_s, u"Paid at Kollupitiya"_s}}, {slip}));
    QVERIFY_REPLY(sent);
    QVERIFY(sent->message.has_value());

    const auto bank = QCoro::waitFor(api.request<std::optional<RechargeBankInfo>>(u"billing/recharge/bank"_s, "GET"));
    QVERIFY_REPLY(bank);
    QVERIFY(bank->has_value() && (*bank)->recent && !(*bank)->recent->isEmpty());
    // The slip just sent is expected at the front of the recent list, still pending: uploading it
    // does not settle it.
    const RechargeBankInfo::RecentSlip& recent = (*bank)->recent->first();
    QCOMPARE(recent.amount, 5000.0);
    QCOMPARE(recent.status, u"pending"_s);
    QVERIFY(recent.uploadedAt.has_value());
}

void tst_billingendpoints::refusedRecharges_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<FormFields>("fields");
    QTest::addColumn<bool>("withSlip");
    QTest::addColumn<QStringList>("errors");

    // Cents are refused for a card, whereas the slip upload above is accepted with its amount
    // written as 5000.00.
    QTest::newRow("card amount with cents") << u"billing/recharge/web-checkout"_s
                                            << FormFields{{u"amount"_s, u"2500.50"_s}} << false
                                            << QStringList{u"amount"_s};
    // Both faults must be reported in the same reply, not just the first one found.
    QTest::newRow("slip missing, amount too small") << u"billing/recharge/slip"_s
                                                    << FormFields{{u"amount"_s, u"10.00"_s}} << false
                                                    << QStringList{u"amount"_s, u"slip"_s};
    QTest::newRow("slip of another type") << u"billing/recharge/slip"_s << FormFields{{u"amount"_s, u"5000.00"_s}}
                                          << true << QStringList{u"slip"_s};
}

void tst_billingendpoints::refusedRecharges()
{
    QFETCH(QString, path);
    QFETCH(FormFields, fields);
    QFETCH(bool, withSlip);
    QFETCH(QStringList, errors);

    APIClient& api = portal().api();
    // Counted before the request so that the last check can show that a refusal opened no order.
    const qsizetype orders = portal().demo().state().orders.size();
    // A result needs some value from the start; both branches below replace this error with the
    // real reply.
    APIResult<MessageResponse> reply = std::unexpected(APIError::invalidURL());
    // The path picks the transport: slips go as a multipart upload, card checkouts as a plain
    // post. Without a file the upload still goes out with an empty list, which is how the missing
    // slip is produced.
    if (path.endsWith(u"slip")) {
        QList<MultipartFile> files;
        if (withSlip)
            files.append({u"slip"_s, u"slip.docx"_s, u"application/octet-stream"_s, "PK"});
        reply = QCoro::waitFor(api.upload<MessageResponse>(path, fields, files));
    } else {
        StringMap body;
        for (const auto& [name, value] : fields)
            body.insert(name, value);
        reply = QCoro::waitFor(api.post<MessageResponse>(path, body));
    }
    QVERIFY(!reply);
    QCOMPARE(reply.error().kind(), APIError::Kind::Validation);
    // The keys are compared as a list, so the order in the table counts: amount comes before slip.
    QCOMPARE(reply.error().fieldErrors().keys(), errors);
    QCOMPARE(portal().demo().state().orders.size(), orders);
}

// No widgets are used, so a core application is enough; it still supplies the event handling that
// the waits and the poll depend on.
QTEST_GUILESS_MAIN(tst_billingendpoints)
#include "tst_billingendpoints.moc"
