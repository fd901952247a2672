/*
 * Turns the billing record, the chosen amount and an order's status into the texts and decisions
 * the recharge sheet shows. The functions keep no state and touch no widgets, so the same input
 * gives the same result in any order of calls. A missing record or amount is an ordinary input,
 * passed as an empty optional.
 */
#include "pages/billing/RechargeFigures.h"

#include "pages/billing/BillingFigures.h"
#include "ui/kit/Formatters.h"

namespace RechargeFigures {

std::optional<qint64> smsEstimate(const std::optional<BillingInfo>& billing, qint64 amount)
{
    if (!billing || !billing->ratePerSms)
        return std::nullopt;
    return BillingFigures::wholeSmsCount(double(amount), *billing->ratePerSms);
}

bool canContinue(std::optional<qint64> amount, const std::optional<BillingInfo>& billing, bool isStarting)
{
    // Tests whether an amount is present, not its value. The record is checked before it is
    // dereferenced, so the order of the terms matters.
    return amount && billing && !billing->onlineRechargeBlockedMessage() && !isStarting;
}

// Each case that yields a notice also makes canContinue() false, so a notice never stands above an
// enabled pay button.
std::optional<QString> notice(const std::optional<BillingInfo>& billing)
{
    if (!billing)
        return QStringLiteral("We couldn't load your account details. Please try again in a moment.");
    return billing->onlineRechargeBlockedMessage();
}

PayLabel payLabel(std::optional<qint64> amount, bool isStarting)
{
    // Comes first because the amount stays chosen during the start; tested later, the progress
    // text would never appear.
    if (isStarting)
        return {QStringLiteral("Preparing secure payment\u2026"), false, true};
    if (!amount)
        return {QStringLiteral("Select a package"), false, false};
    return {QStringLiteral("Continue to Pay Rs. ") + formatInteger(*amount), true, false};
}

// With a balance of 500, an amount of 2500 and a rate of 0.35, the new balance is 3000 and the SMS
// count is floor(7142.86), 7142.
Summary summary(const std::optional<BillingInfo>& billing, qint64 amount)
{
    Summary out;
    out.youPay = QStringLiteral("Rs. ") + formatAmount(double(amount));
    out.newBalance = formatLKR(BillingFigures::balanceOf(billing) + double(amount), 2);
    if (const auto estimate = smsEstimate(billing, amount))
        out.sms = formatInteger(*estimate);
    return out;
}

Tier tier(qint64 amount)
{
    // Tested from the highest bound down, so the first match decides: 15000 is Enterprise, 14999
    // is Business, and 50 or 100 falls through to Starter.
    if (amount >= 15000)
        return {QStringLiteral("Enterprise"), QStringLiteral("crown.fill"), {QColor(0xFB, 0xBF, 0x24), QColor(0xF9, 0x73, 0x16)}};
    if (amount >= 5000)
        return {QStringLiteral("Business"), QStringLiteral("square.stack.3d.up.fill"),
                {QColor(0x8B, 0x5C, 0xF6), QColor(0xD9, 0x46, 0xEF)}};
    if (amount >= 2500)
        return {QStringLiteral("Growth"), QStringLiteral("chart.line.uptrend.xyaxis"),
                {QColor(0x10, 0xB9, 0x81), QColor(0x14, 0xB8, 0xA6)}};
    if (amount >= 500)
        return {QStringLiteral("Standard"), QStringLiteral("sparkles"), {QColor(0x0E, 0xA5, 0xE9), QColor(0x25, 0x63, 0xEB)}};
    return {QStringLiteral("Starter"), QStringLiteral("leaf.fill"), {QColor(0x94, 0xA3, 0xB8), QColor(0x64, 0x74, 0x8B)}};
}

std::optional<QString> badge(qint64 amount)
{
    if (amount == 2500)
        return QStringLiteral("Most Popular");
    if (amount == 25000)
        return QStringLiteral("Best Value");
    return std::nullopt;
}

QString packageAccessibleName(qint64 amount)
{
    return QStringLiteral("Rs. %1 %2 package").arg(amount).arg(tier(amount).name);
}

QString estimateLine(std::optional<qint64> estimate)
{
    if (!estimate)
        return QStringLiteral(" ");
    return QStringLiteral("\u2248 ") + formatInteger(*estimate) + QStringLiteral(" SMS");
}

// The order's own status decides success; the gateway code alone can only report a failure. An
// order with code 2 that is not yet marked paid therefore reads as not finished, as does one whose
// code is absent or empty.
StatusReading readStatus(const RechargeStatus& status)
{
    if (!status.found)
        return StatusReading::NotFinished;
    if (status.status == QStringLiteral("paid"))
        return StatusReading::Paid;
    const QString code = status.gatewayStatusCode.value_or(QString());
    if (!code.isEmpty() && code != u"2" && code != u"0")
        return StatusReading::Failed;
    return StatusReading::NotFinished;
}

QString failureMessage(const RechargeStatus& status)
{
    // The fallback is used only when the gateway sent no message at all.
    return status.gatewayStatusMessage.value_or(
        QStringLiteral("Your payment could not be completed. You have not been charged for this attempt."));
}

} // namespace RechargeFigures
