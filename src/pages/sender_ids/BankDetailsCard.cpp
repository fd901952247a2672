#include "pages/sender_ids/BankDetailsCard.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

BankDetailsCard::BankDetailsCard(const std::optional<InvoicePaymentInfo>& info, QWidget* parent)
    : RoundedPanel(14, {QColor(0xF8, 0xFA, 0xFC)}, Palette::slate100, parent)
{
    setObjectName(QStringLiteral("bankDetailsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    for (const Row& row : rows(info)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(new PlainLabel(row.label, uiFont(13), Palette::slate500, this));
        line->addStretch(1);
        auto* value = new PlainLabel(row.value.value_or(QStringLiteral("\u2014")),
                                     uiFont(13, row.bold ? QFont::Bold : QFont::DemiBold), Palette::slate900, this);
        value->setObjectName(QStringLiteral("bankValue:") + row.label);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAccessibleName(row.label);
        line->addWidget(value);
        if (row.copied) {
            auto* copy = new CopyButton(*row.copied, row.label.toLower(), this);
            copy->setObjectName(QStringLiteral("copyButton:") + row.label);
            line->addWidget(copy);
        }
        column->addLayout(line);
    }
}

QList<BankDetailsCard::Row> BankDetailsCard::rows(const std::optional<InvoicePaymentInfo>& info)
{
    std::optional<InvoicePaymentInfo::BankAccount> bank = info ? info->bankAccount : std::nullopt;
    const auto field = [&bank](std::optional<QString> InvoicePaymentInfo::BankAccount::*member) {
        return bank ? (*bank).*member : std::nullopt;
    };
    QList<Row> out;
    out.append({QStringLiteral("Bank"), field(&InvoicePaymentInfo::BankAccount::bankName), std::nullopt, false});
    out.append({QStringLiteral("Branch"), field(&InvoicePaymentInfo::BankAccount::branch), std::nullopt, false});
    const std::optional<QString> number = field(&InvoicePaymentInfo::BankAccount::accountNumber);
    out.append({QStringLiteral("Account number"), number, number, true});
    out.append({QStringLiteral("Account name"), field(&InvoicePaymentInfo::BankAccount::accountName), std::nullopt, false});
    if (info)
        out.append({QStringLiteral("Amount"), formatLKR(info->invoice.amount, 2),
                    QString::asprintf("%.2f", info->invoice.amount), true});
    else
        out.append({QStringLiteral("Amount"), std::nullopt, std::nullopt, true});
    const std::optional<QString> reference = info ? info->invoice.invoiceNumber : std::nullopt;
    out.append({QStringLiteral("Reference"), reference, reference, false});
    return out;
}
