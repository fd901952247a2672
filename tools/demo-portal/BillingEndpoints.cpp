/*
 * Serves the billing page of the signed-in account: its balance and history, the recharge
 * packages, and two ways to pay. A card recharge starts in webCheckout, which opens an order and
 * returns the checkout data for it; rechargeStatus then looks that order up by its id. A bank
 * recharge reads the account details and slip rules from bankInfo and sends the proof to
 * uploadSlip, which stores it as pending. The handlers share PortalState, and none of them writes
 * the balance itself. Input is checked before an order or slip is created.
 */
#include "BillingEndpoints.h"

#include "FieldErrors.h"
#include "ReceivedForm.h"
#include "PaymentPage.h"
#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Both payment_date and created_at come from createdAt, the first cut down to the day.
QJsonObject transactionJson(const DemoTransaction& t)
{
    return QJsonObject{
        {QStringLiteral("id"), t.id},
        {QStringLiteral("invoice_number"), t.invoiceNumber},
        {QStringLiteral("amount"), moneyText(t.amount)},
        {QStringLiteral("payment_date"), serverDay(t.createdAt.date())},
        {QStringLiteral("balance_before"), moneyText(t.balanceBefore)},
        {QStringLiteral("balance_after"), moneyText(t.balanceAfter)},
        {QStringLiteral("description"), t.description},
        {QStringLiteral("reference_id"), optionalText(t.referenceId)},
        {QStringLiteral("created_at"), dateValue(t.createdAt)},
    };
}

PortalReply billing(PortalState& state, const PortalCall&)
{
    QJsonArray transactions;
    double total = 0;
    // Runs from the back of the list, so the transaction stored last comes first in the reply. The
    // sum covers the whole list: amounts of 1000 and 500 make a total_recharged of 1500.
    for (auto it = state.transactions.crbegin(); it != state.transactions.crend(); ++it) {
        transactions.append(transactionJson(*it));
        total += it->amount;
    }
    return PortalReply::json(QJsonObject{
        {QStringLiteral("balance"), moneyText(state.balance)},
        {QStringLiteral("account_type"), state.account.accountType},
        {QStringLiteral("phone"), state.account.phone},
        {QStringLiteral("status"), QStringLiteral("active")},
        {QStringLiteral("rate_per_sms"), moneyText(state.ratePerSms)},
        {QStringLiteral("total_recharged"), moneyText(total)},
        {QStringLiteral("transactions"), transactions},
    });
}

PortalReply packages(PortalState&, const PortalCall&)
{
    return PortalReply::json(QJsonObject{
        {QStringLiteral("packages"), QJsonArray{500, 1000, 2500, 5000, 10000, 25000}},
    });
}

PortalReply webCheckout(PortalState& state, const PortalCall& call)
{
    static const QRegularExpression whole(QStringLiteral("^\\d{1,9}$"));
    const QJsonObject body = call.request.jsonObject();
    // The amount has to arrive as a JSON string. A JSON number gives an empty string here and is
    // answered as a missing field.
    const QString amountText = body.value(QLatin1String("amount")).toString();
    if (amountText.isEmpty())
        return PortalReply::invalidField(QStringLiteral("amount"), QStringLiteral("The amount field is required."));
    const double amount = amountText.toDouble();
    if (!whole.match(amountText).hasMatch() || amount < BillingEndpoints::cardMinAmount
        || amount > BillingEndpoints::cardMaxAmount) {
        // Fixed format without decimals writes the upper limit as 500000; the default format may
        // switch to an exponent for large values.
        return PortalReply::invalidField(
            QStringLiteral("amount"),
            QStringLiteral("The amount must be a whole number between %1 and %2.")
                .arg(BillingEndpoints::cardMinAmount).arg(BillingEndpoints::cardMaxAmount, 0, 'f', 0));
    }
    // The id is built from the number of orders of every kind before this one is opened: with 3
    // stored it is RCH100204. Ids stay distinct only while orders are never removed from the list.
    const DemoOrder& order = state.openOrder(QStringLiteral("RCH%1").arg(100200 + state.orders.size() + 1),
                                             DemoOrder::Kind::Recharge, amount);
    return PortalReply::json(PaymentPage::checkout(state, order, QStringLiteral("SMS balance recharge")));
}

PortalReply rechargeStatus(PortalState& state, const PortalCall& call)
{
    const DemoOrder* order = state.findOrder(call.args.at(0));
    // An unknown id and an order of another kind get the same found=false reply, so callers must
    // test that field before reading the rest.
    if (!order || order->kind != DemoOrder::Kind::Recharge)
        return PortalReply::json(QJsonObject{{QStringLiteral("found"), false}});
    QJsonObject reply{
        {QStringLiteral("found"), true},
        {QStringLiteral("status"), order->status},
        {QStringLiteral("amount"), moneyText(order->amount)},
        {QStringLiteral("gateway_status_code"), order->gatewayCode},
        {QStringLiteral("gateway_status_message"), optionalText(order->gatewayMessage)},
    };
    // The invoice number and new balance are sent for a paid order only; for other states the keys
    // are absent, not empty.
    if (order->status == QLatin1String("paid")) {
        reply.insert(QStringLiteral("invoice_number"), order->invoiceNumber);
        reply.insert(QStringLiteral("balance_after"), moneyText(order->balanceAfter));
    }
    return PortalReply::json(reply);
}

PortalReply bankInfo(PortalState& state, const PortalCall&)
{
    QJsonArray recent;
    // Stops at five slips, last stored first: of seven slips, the seventh down to the third are
    // listed.
    for (auto it = state.bankSlips.crbegin(); it != state.bankSlips.crend() && recent.size() < 5; ++it) {
        recent.append(QJsonObject{
            {QStringLiteral("id"), it->id},
            {QStringLiteral("invoice_number"), optionalText(it->invoiceNumber)},
            {QStringLiteral("amount"), moneyText(it->amount)},
            {QStringLiteral("status"), it->status},
            {QStringLiteral("uploaded_at"), dateValue(it->uploadedAt)},
            {QStringLiteral("review_note"), optionalText(it->reviewNote)},
        });
    }
    return PortalReply::json(QJsonObject{
        {QStringLiteral("bank_account"), PaymentPage::bankAccount()},
        {QStringLiteral("slip_rules"), PaymentPage::slipRules()},
        {QStringLiteral("min_amount"), BillingEndpoints::bankMinAmount},
        {QStringLiteral("max_amount"), BillingEndpoints::bankMaxAmount},
        {QStringLiteral("recent"), recent},
    });
}

PortalReply uploadSlip(PortalState& state, const PortalCall& call)
{
    const ReceivedForm form = ReceivedForm::of(call.request);
    // Problems with amount, note and slip are gathered and returned in one reply. Nothing is
    // stored unless the list stays empty.
    FieldErrors errors;
    double amount = 0;
    const QString amountText = form.field(QStringLiteral("amount")).value_or(QString());
    if (amountText.isEmpty())
        errors.add(QStringLiteral("amount"), QStringLiteral("The amount field is required."));
    else if (!parseAmount(amountText, &amount) || amount < BillingEndpoints::bankMinAmount
             || amount > BillingEndpoints::bankMaxAmount)
        errors.add(QStringLiteral("amount"), QStringLiteral("The amount must be between LKR %1 and LKR %2.")
                                                 .arg(BillingEndpoints::bankMinAmount, 0, 'f', 0)
                                                 .arg(BillingEndpoints::bankMaxAmount, 0, 'f', 0));
    // A missing note counts as an empty one and is accepted.
    const QString note = form.field(QStringLiteral("note")).value_or(QString());
    if (note.size() > 500)
        errors.add(QStringLiteral("note"), QStringLiteral("The note may not be greater than 500 characters."));
    PaymentPage::checkSlip(form.file(QStringLiteral("slip")), errors);
    if (!errors.isEmpty())
        return errors.reply();

    DemoBankSlip slip;
    // The id must be taken before the slip is appended, since it is worked out from the list. It
    // also numbers the invoice, padded to five digits: id 7 gives BNK-00007, while a longer id is
    // written in full.
    slip.id = PortalState::nextId(state.bankSlips);
    slip.invoiceNumber = QStringLiteral("BNK-%1").arg(slip.id, 5, 10, QLatin1Char('0'));
    slip.amount = roundMoney(amount);
    slip.status = QStringLiteral("pending");
    slip.uploadedAt = state.now();
    slip.note = note;
    state.bankSlips.append(slip);
    return PortalReply::message(
        QStringLiteral("Bank slip submitted. We'll add the amount to your balance once it is verified."));
}

} // namespace

// Each route asks for Account access, so DemoPortal runs these handlers only with a verified
// session and an approved account. The {text} part of the status path reaches rechargeStatus as
// args.at(0).
void BillingEndpoints::addRoutes(PortalRouter& router)
{
    router.add({
        {"GET", "billing", PortalAccess::Account, billing},
        {"GET", "billing/recharge/packages", PortalAccess::Account, packages},
        {"POST", "billing/recharge/web-checkout", PortalAccess::Account, webCheckout},
        {"GET", "billing/recharge/status/{text}", PortalAccess::Account, rechargeStatus},
        {"GET", "billing/recharge/bank", PortalAccess::Account, bankInfo},
        {"POST", "billing/recharge/slip", PortalAccess::Account, uploadSlip},
    });
}
