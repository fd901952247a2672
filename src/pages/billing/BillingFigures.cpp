/*
 * Turns an optional billing record into the strings the billing page shows. The functions keep no
 * state between calls: each one reads its arguments, falls back to a dash, a zero or a fixed
 * phrase where a value is absent, and hands the number formatting to the shared formatters. The
 * tile builders call the SMS count and the capitalising helper below them, while the signed amount
 * serves the history table.
 */
#include "pages/billing/BillingFigures.h"

#include "model/DateStyles.h"
#include "ui/kit/Formatters.h"

#include <QLocale>

#include <cmath>

namespace BillingFigures {

namespace {
const QString emDash = QStringLiteral("\u2014");
} // namespace

std::optional<qint64> wholeSmsCount(double amount, double rate)
{
    // Written as a negation so that a NaN rate is turned away together with zero and negative
    // ones.
    if (!(rate > 0))
        return std::nullopt;
    // Rounds toward minus infinity: 1000 at 0.35 gives 2857, while -1 at 0.35 gives -3, not -2.
    const double count = std::floor(amount / rate);
    // 2^63 is exactly representable; every double below it converts.
    constexpr double limit = 9223372036854775808.0;
    // Must come before the cast, because converting a double outside the range of qint64 is
    // undefined behaviour.
    if (!std::isfinite(count) || count >= limit || count < -limit)
        return std::nullopt;
    return qint64(count);
}

QString smsLeftFootnote(const std::optional<BillingInfo>& billing)
{
    if (billing && billing->ratePerSms && billing->balance) {
        if (const auto count = wholeSmsCount(*billing->balance, *billing->ratePerSms))
            return QStringLiteral("\u2248 ") + formatInteger(*count) + QStringLiteral(" SMS left");
    }
    return QStringLiteral("Set by your plan");
}

QString capitalized(const QString& text)
{
    QString out = text;
    bool wordStart = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            wordStart = true;
            continue;
        }
        // Only the four blanks above start a word, so "POST paid" becomes "Post Paid" but
        // "pre-paid" becomes "Pre-paid".
        out[i] = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

QList<Tile> rechargeTiles(const std::optional<BillingInfo>& billing)
{
    const qint64 count = billing ? billing->transactions.size() : 0;
    Tile total{QStringLiteral("Total recharged"),
               formatLKR(billing && billing->totalRecharged ? *billing->totalRecharged : 0.0, 2),
               formatInteger(count) + QStringLiteral(" recharges"), QStringLiteral("chart.line.uptrend.xyaxis"),
               QColor(0xDB, 0x27, 0x77)};

    Tile last{QStringLiteral("Last recharge"), emDash, QStringLiteral("No recharges yet"),
              QStringLiteral("clock.arrow.circlepath"), QColor(0x4F, 0x46, 0xE5)};
    if (billing && !billing->transactions.isEmpty()) {
        // The first row counts as the latest recharge, so this tile relies on the list arriving
        // newest first.
        const BalanceTransactionRow& first = billing->transactions.first();
        last.value = formatLKR(first.amount, 2);
        if (const auto date = first.date()) {
            // The day on the user's calendar: the instant is in UTC, and a
            // payment day is its local midnight.
            const QLocale locale;
            last.footnote = locale.toString(date->toLocalTime().date(), abbreviatedDateFormat(locale));
        }
    }
    return {total, last};
}

QList<Tile> planTiles(const std::optional<BillingInfo>& billing)
{
    Tile rate{QStringLiteral("Rate per SMS"), emDash, smsLeftFootnote(billing), QStringLiteral("message"),
              QColor(0x02, 0x84, 0xC7)};
    if (billing && billing->ratePerSms)
        rate.value = formatLKR(*billing->ratePerSms, 4);

    Tile account{QStringLiteral("Account type"), emDash, emDash, QStringLiteral("creditcard.fill"),
                 QColor(0x05, 0x96, 0x69)};
    if (billing && billing->accountType)
        account.value = capitalized(*billing->accountType);
    if (billing && billing->status)
        account.footnote = capitalized(*billing->status);
    return {rate, account};
}

double balanceOf(const std::optional<BillingInfo>& billing)
{
    return billing && billing->balance ? *billing->balance : 0.0;
}

QString signedAmountText(double amount)
{
    // Infinity and NaN go to the formatter as they are, without a plus sign.
    if (!std::isfinite(amount))
        return formatAmount(amount);
    // Decided on the value as shown: -0.004 reads "+0.00", not "-0.00".
    double cents = std::round(amount * 100.0) / 100.0;
    // Multiplying by 100 can overflow a finite amount: 1e307 becomes infinity, and the unrounded
    // amount is used instead.
    if (!std::isfinite(cents))
        cents = amount;  // too large to have cents
    if (cents < 0)
        return formatAmount(cents);
    // Rounding -0.004 leaves a negative zero, which is not below 0; the literal 0.0 replaces it so
    // that no minus can follow the plus.
    return QStringLiteral("+") + formatAmount(cents == 0 ? 0.0 : cents);
}

} // namespace BillingFigures
