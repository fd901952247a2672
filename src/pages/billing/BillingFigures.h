#pragma once

#include "model/BillingRecords.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// What the billing page shows of a billing record, worked out without
// widgets: the SMS a balance or an amount buys, the four stat tiles and the
// texts of the history table. `billing` is none before the first good load.
namespace BillingFigures {

// floor(amount ÷ rate) as a whole number of SMS. None when the rate is not
// above 0, or when the quotient is not finite or does not fit a 64-bit
// integer (the server may send "1e999" or "nan"); a negative amount gives a
// negative count.
std::optional<qint64> wholeSmsCount(double amount, double rate);

// "≈ 2,857 SMS left" from the balance at the rate per SMS; else "Set by your plan".
QString smsLeftFootnote(const std::optional<BillingInfo>& billing);

// Every word's first letter upper-case and the rest lower-case; words are
// split by spaces, tabs and line breaks, which stay as they are.
QString capitalized(const QString& text);

// One stat tile of the page.
struct Tile
{
    QString label;
    QString value;
    QString footnote;
    QString systemImage;
    QColor accent;

    friend bool operator==(const Tile&, const Tile&) = default;
};

// "Total recharged" and "Last recharge".
QList<Tile> rechargeTiles(const std::optional<BillingInfo>& billing);
// "Rate per SMS" and the account type.
QList<Tile> planTiles(const std::optional<BillingInfo>& billing);

// The balance card's figure: the record's balance, 0 without one.
double balanceOf(const std::optional<BillingInfo>& billing);

// The Amount cell: "+" and the amount for a credit, the amount with its own
// minus for a debit ("-100.00", never "+-100.00"); a value that rounds to
// zero reads "+0.00".
QString signedAmountText(double amount);

} // namespace BillingFigures
