#pragma once

#include "model/SenderIdRecords.h"
#include "ui/blocks/BankDetailsPanel.h"

#include <optional>

// Where to transfer an invoice's amount: bank, branch, account number and
// name, the amount and the invoice number as the reference, "—" for what is
// missing. The account number, the amount ("1000.00") and the reference have
// copy buttons while they are known.
//
// Object names: "bankDetailsCard", the values "bankValue:<row label>", the
// buttons "copyButton:<row label>".
class BankDetailsCard : public BankDetailsPanel
{
    Q_OBJECT
public:
    explicit BankDetailsCard(const std::optional<InvoicePaymentInfo>& info, QWidget* parent = nullptr);

    struct Row
    {
        QString label;
        std::optional<QString> value;   // none: "—"
        std::optional<QString> copied;  // what its copy button copies; none: no button
        bool bold = false;

        friend bool operator==(const Row&, const Row&) = default;
    };

    // The six rows for these details.
    static QList<Row> rows(const std::optional<InvoicePaymentInfo>& info);
};
