/*
 * Turns an invoice's payment details into a fixed list of rows and hands them to the base panel
 * for display. rows() is static, so it can run while the base class is still being constructed,
 * and it can be called without a widget; panelRows() then converts its result to the panel's own
 * row type.
 */
#include "pages/sender_ids/BankDetailsCard.h"

#include "ui/kit/Formatters.h"

namespace {

QList<BankDetailsPanel::Row> panelRows(const QList<BankDetailsCard::Row>& rows)
{
    QList<BankDetailsPanel::Row> out;
    // The label fills the first two fields of the panel's row, so a changed label changes both.
    for (const BankDetailsCard::Row& row : rows)
        out.append({row.label, row.label, row.value, row.copied, row.bold});
    return out;
}

} // namespace

BankDetailsCard::BankDetailsCard(const std::optional<InvoicePaymentInfo>& info, QWidget* parent)
    : BankDetailsPanel(panelRows(rows(info)), parent)
{
}

QList<BankDetailsCard::Row> BankDetailsCard::rows(const std::optional<InvoicePaymentInfo>& info)
{
    std::optional<InvoicePaymentInfo::BankAccount> bank = info ? info->bankAccount : std::nullopt;
    // Reads one member of the bank account. Missing details and details without a bank account
    // both end as nullopt, so the rows below need no checks of their own.
    const auto field = [&bank](std::optional<QString> InvoicePaymentInfo::BankAccount::*member) {
        return bank ? (*bank).*member : std::nullopt;
    };
    QList<Row> out;
    out.append({QStringLiteral("Bank"), field(&InvoicePaymentInfo::BankAccount::bankName), std::nullopt, false});
    out.append({QStringLiteral("Branch"), field(&InvoicePaymentInfo::BankAccount::branch), std::nullopt, false});
    const std::optional<QString> number = field(&InvoicePaymentInfo::BankAccount::accountNumber);
    out.append({QStringLiteral("Account number"), number, number, true});
    out.append({QStringLiteral("Account name"), field(&InvoicePaymentInfo::BankAccount::accountName), std::nullopt, false});
    // The copied amount is a bare number, without currency or grouping: 1234.5 is copied as
    // "1234.50".
    if (info)
        out.append({QStringLiteral("Amount"), formatLKR(info->invoice.amount, 2),
                    QString::asprintf("%.2f", info->invoice.amount), true});
    else
        out.append({QStringLiteral("Amount"), std::nullopt, std::nullopt, true});
    const std::optional<QString> reference = info ? info->invoice.invoiceNumber : std::nullopt;
    out.append({QStringLiteral("Reference"), reference, reference, false});
    return out;
}
