/*
 * Turns typed amounts, server bank details and upload errors into the texts, numbers and form
 * fields of a bank-transfer recharge. Nothing here holds state between calls beyond one constant
 * set of default slip rules. validateAmount and uploadFields read the typed text the same way, so
 * the number that was checked is the number sent, rounded to two decimals. The slip hint,
 * extensions and size limit come from slipRules and therefore agree with each other.
 */
#include "pages/billing/BankRechargeRules.h"

#include "model/DateStyles.h"
#include "model/FlexibleValues.h"
#include "model/ServerDates.h"
#include "ui/kit/Formatters.h"

namespace BankRechargeRules {

QString filterAmountText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane arrives as two halves.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // The numeric test needs the joined code point; neither half counts as a number by
            // itself, so such digits would otherwise be dropped.
            const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (QChar::isNumber(code))
                out.append(text.mid(i, 2));
            // Steps over the low half, which the loop would otherwise visit again.
            ++i;
            continue;
        }
        // Characters are judged one by one, so "1.2.3" passes here and is left to the parser to
        // refuse.
        if (c.isNumber() || c == u'.')
            out.append(c);
    }
    return out;
}

double amountValue(const QString& text)
{
    QString plain = text;
    // Grouping would stop the parse, so "5,000.50" is read as "5000.50".
    plain.remove(u',');
    return FlexibleDouble::parse(plain).value_or(0);
}

std::optional<QString> validateAmount(const QString& text, const RechargeBankInfo& info)
{
    QString plain = text;
    plain.remove(u',');
    const std::optional<double> amount = FlexibleDouble::parse(plain);
    // Written as !(x > 0) instead of x <= 0 so that NaN, which fails every comparison, is refused
    // too.
    if (!amount || !(*amount > 0))
        return QStringLiteral("Enter the amount you'll transfer.");
    // Both limits are inclusive: with a minimum of 1000, 1000 passes and 999.99 is refused.
    if (*amount < info.minAmount)
        return QStringLiteral("The minimum is ") + formatLKR(info.minAmount, 2) + QStringLiteral(".");
    if (*amount > info.maxAmount)
        return QStringLiteral("For more than ") + formatLKR(info.maxAmount, 2)
            + QStringLiteral(", please contact PELLIX SMS.");
    return std::nullopt;
}

SlipUploadRules slipRules(const std::optional<RechargeBankInfo>& info)
{
    // Built on the first call and reused. The constant is in kilobytes and the rules are in bytes,
    // so 5120 becomes 5242880.
    static const SlipUploadRules defaults{SlipUploadRules::defaultExtensions(), defaultMaxKb * 1024};
    return SlipUploadRules::from(info ? info->slipRules : std::nullopt, defaults);
}

QStringList allowedSlipTypes(const std::optional<RechargeBankInfo>& info)
{
    return slipRules(info).extensions;
}

qint64 maxSlipBytes(const std::optional<RechargeBankInfo>& info)
{
    return slipRules(info).maxBytes;
}

QString slipHint(const std::optional<RechargeBankInfo>& info)
{
    const SlipUploadRules rules = slipRules(info);
    return rules.extensions.join(QStringLiteral(", ")).toUpper() + QStringLiteral(" \u00B7 up to ")
        + formatByteCount(rules.maxBytes);
}

QList<qint64> quickAmounts(const RechargeBankInfo& info)
{
    QList<qint64> amounts;
    // A range of 2000 to 6000 leaves 2500 and 5000; the list may end up empty.
    for (const qint64 amount : {1000, 2500, 5000, 10000}) {
        if (info.minAmount <= double(amount) && double(amount) <= info.maxAmount)
            amounts.append(amount);
    }
    return amounts;
}

bool hasPendingSlip(const RechargeBankInfo& info)
{
    if (!info.recent)
        return false;
    for (const RechargeBankInfo::RecentSlip& slip : *info.recent) {
        if (slip.status == u"pending")
            return true;
    }
    return false;
}

FormFields uploadFields(const QString& amountText, const QString& note)
{
    FormFields fields;
    // asprintf writes a point whatever the locale, so "5,000.5" goes out as "5000.50". Unreadable
    // text would go out as "0.00", so validateAmount has to come first.
    fields.append({QStringLiteral("amount"), QString::asprintf("%.2f", amountValue(amountText))});
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty())
        fields.append({QStringLiteral("note"), trimmed});
    return fields;
}

UploadErrors uploadErrors(const APIError& error)
{
    if (error.kind() != APIError::Kind::Validation)
        return {std::nullopt, error.text()};
    const APIError::FieldErrors& fields = error.fieldErrors();
    UploadErrors out;
    if (fields.contains(QStringLiteral("slip")))
        out.slipError = fields.value(QStringLiteral("slip"));
    // There is a single general line, so an amount message wins over a note message. The error's
    // own message fills the line only when none of the three known fields has one, so a refusal
    // about another field still shows something.
    if (fields.contains(QStringLiteral("amount")))
        out.errorMessage = fields.value(QStringLiteral("amount"));
    else if (fields.contains(QStringLiteral("note")))
        out.errorMessage = fields.value(QStringLiteral("note"));
    else if (!out.slipError)
        out.errorMessage = error.message();
    return out;
}

QList<GuideStep> guideSteps(const RechargeBankInfo& info)
{
    // Without a name the sentence reads "our bank account".
    const QString bank = info.bankAccount && info.bankAccount->bankName ? *info.bankAccount->bankName
                                                                        : QStringLiteral("bank");
    return {
        {QStringLiteral("building.columns"), QStringLiteral("Transfer or deposit"),
         QStringLiteral("Send the amount to our ") + bank + QStringLiteral(" account \u2014 details on the next step.")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("Upload the slip"),
         QStringLiteral("A photo or PDF of the bank slip or online transfer receipt.")},
        {QStringLiteral("checkmark.circle"), QStringLiteral("We add your balance"),
         QStringLiteral("Our team confirms the payment and you get an SMS when it's added.")},
    };
}

SlipBadge slipBadge(const QString& status)
{
    if (status == u"approved")
        return {QStringLiteral("Added"), QColor(0x04, 0x78, 0x57), QColor(0xEC, 0xFD, 0xF5)};
    if (status == u"rejected")
        return {QStringLiteral("Not accepted"), QColor(0xB9, 0x1C, 0x1C), QColor(0xFE, 0xF2, 0xF2)};
    // Every other status lands here, "pending" as well as unknown ones; the comparison is
    // case-sensitive, so "Approved" does too.
    return {QStringLiteral("Under review"), QColor(0x92, 0x40, 0x0E), QColor(0xFF, 0xFB, 0xEB)};
}

QString slipDetailLine(const RechargeBankInfo::RecentSlip& slip)
{
    QStringList parts;
    if (slip.invoiceNumber)
        parts.append(*slip.invoiceNumber);
    if (slip.uploadedAt) {
        // A time that cannot be parsed is left out instead of being shown raw.
        if (const auto moment = parseServerDate(*slip.uploadedAt))
            parts.append(abbreviatedDateTimeText(*moment));
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

std::optional<QString> slipReviewNote(const RechargeBankInfo::RecentSlip& slip)
{
    if (slip.status == u"rejected" && slip.reviewNote && !slip.reviewNote->isEmpty())
        return slip.reviewNote;
    return std::nullopt;
}

} // namespace BankRechargeRules
