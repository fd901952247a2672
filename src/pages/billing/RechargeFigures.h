#pragma once

#include "model/BillingRecords.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// The recharge sheet's choosing screen worked out without widgets: the SMS a
// package buys, the package tiers and ribbons, whether the pay button may
// start a checkout, the notice above the packages, the summary and the pay
// button's label; and how a status reply of a card order reads.
namespace RechargeFigures {

// The nine amounts offered until the server sends a list of its own.
inline const QList<qint64> defaultPackages{50, 100, 500, 1000, 2500, 5000, 10000, 15000, 25000};

// floor(amount ÷ rate); none without a record, a rate, a rate above 0, or a
// finite quotient that fits a 64-bit integer.
std::optional<qint64> smsEstimate(const std::optional<BillingInfo>& billing, qint64 amount);

// A package is chosen, the record is loaded, the account may recharge
// online, and no checkout is starting.
bool canContinue(std::optional<qint64> amount, const std::optional<BillingInfo>& billing, bool isStarting);

// The one notice above the packages, if any: the refusal of an account that
// may not recharge online, or the failed load of the record.
std::optional<QString> notice(const std::optional<BillingInfo>& billing);

// The pay button's label, and whether it shows the lock ("Continue to Pay…").
struct PayLabel
{
    QString title;
    bool showsLock = false;
    bool showsSpinner = false;
    friend bool operator==(const PayLabel&, const PayLabel&) = default;
};
PayLabel payLabel(std::optional<qint64> amount, bool isStarting);

// The summary under the packages for a chosen amount.
struct Summary
{
    QString youPay;              // "Rs. 2,500.00"
    QString newBalance;          // "LKR 3,000.00"
    std::optional<QString> sms;  // "7,142"; none without an estimate
    friend bool operator==(const Summary&, const Summary&) = default;
};
Summary summary(const std::optional<BillingInfo>& billing, qint64 amount);

// A package's tier, from its amount (a boundary belongs to the higher tier).
struct Tier
{
    QString name;
    QString systemImage;
    QList<QColor> colors;
    friend bool operator==(const Tier&, const Tier&) = default;
};
Tier tier(qint64 amount);
// "Most Popular" for 2500, "Best Value" for 25000, else none.
std::optional<QString> badge(qint64 amount);
// "Rs. 2500 Growth package".
QString packageAccessibleName(qint64 amount);
// "≈ 7,142 SMS", or a single space so every card keeps its height.
QString estimateLine(std::optional<qint64> estimate);

// How one status reply of a card order reads.
enum class StatusReading { NotFinished, Paid, Failed };
StatusReading readStatus(const RechargeStatus& status);
// The failed screen's text for a refused order.
QString failureMessage(const RechargeStatus& status);

} // namespace RechargeFigures
