#pragma once

#include "api/APIError.h"
#include "api/MultipartFile.h"
#include "model/BillingRecords.h"
#include "model/SlipUploadRules.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The bank-transfer recharge worked out without widgets: the amount field's
// filter, value and checks, the slip rules, the upload's text parts, where a
// refused upload's messages go, and the guide and recent-transfer texts.
namespace BankRechargeRules {

// A bank recharge's own slip limit when the server sends none.
inline constexpr qint64 defaultMaxKb = 5120;

// Keeps the numeric characters (digits of any script, fractions and the
// like) and ".", in order; drops everything else, "," included.
QString filterAmountText(const QString& text);
// The text without ",", read whole as a C-locale number; 0 when unreadable.
double amountValue(const QString& text);
// The first failing check's text, or none when the amount may go on.
std::optional<QString> validateAmount(const QString& text, const RechargeBankInfo& info);

// The server's slip rules made safe (SlipUploadRules), with the default five
// extensions and defaultMaxKb where it sends nothing usable.
SlipUploadRules slipRules(const std::optional<RechargeBankInfo>& info);
// The extensions a slip may have: slipRules(info).extensions.
QStringList allowedSlipTypes(const std::optional<RechargeBankInfo>& info);
// The largest slip in bytes: slipRules(info).maxBytes.
qint64 maxSlipBytes(const std::optional<RechargeBankInfo>& info);
// The drop zone's hint: "JPG, PNG · up to 5.2 MB".
QString slipHint(const std::optional<RechargeBankInfo>& info);
// Of 1000, 2500, 5000 and 10000, those within min…max.
QList<qint64> quickAmounts(const RechargeBankInfo& info);
// Some recent slip is exactly "pending".
bool hasPendingSlip(const RechargeBankInfo& info);

// "amount" with two decimals ("5000.00"), then "note" (trimmed) when there is one.
FormFields uploadFields(const QString& amountText, const QString& note);

// Where a refused upload's texts go: under the slip, and the general line.
struct UploadErrors
{
    std::optional<QString> slipError;
    std::optional<QString> errorMessage;
    friend bool operator==(const UploadErrors&, const UploadErrors&) = default;
};
UploadErrors uploadErrors(const APIError& error);

// The guide's three steps: symbol, title, detail.
struct GuideStep
{
    QString systemImage;
    QString title;
    QString detail;
    friend bool operator==(const GuideStep&, const GuideStep&) = default;
};
QList<GuideStep> guideSteps(const RechargeBankInfo& info);

// A recent slip's badge, by its exact status.
struct SlipBadge
{
    QString label;
    QColor text;
    QColor fill;
    friend bool operator==(const SlipBadge&, const SlipBadge&) = default;
};
SlipBadge slipBadge(const QString& status);
// The invoice number and the upload time, those present, joined by " · ".
QString slipDetailLine(const RechargeBankInfo::RecentSlip& slip);
// The review note of a rejected slip, when it has a non-empty one.
std::optional<QString> slipReviewNote(const RechargeBankInfo::RecentSlip& slip);

} // namespace BankRechargeRules
