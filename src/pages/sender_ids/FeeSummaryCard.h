#pragma once

#include "pages/sender_ids/FeeSummary.h"
#include "ui/kit/RoundedPanel.h"

class PlainLabel;

// The fee of a request in the request sheet: rows × fee, the free
// registrations of the package (only when there are some), and the total due
// ("Free" when nothing is due).
//
// Object names: "feeSummaryCard", inside "feeRowsText", "feeRowsAmount",
// "feeFreeLine", "feeFreeText", "feeFreeAmount", "feeTotalValue".
class FeeSummaryCard : public RoundedPanel
{
    Q_OBJECT
public:
    FeeSummaryCard(const std::optional<QString>& package, QWidget* parent = nullptr);

    void setSummary(const FeeSummary& summary);

    // "3 × LKR 1,000.00".
    static QString rowsText(const FeeSummary& summary);
    // "1 free · Business" ("package" without a name).
    static QString freeText(const FeeSummary& summary, const std::optional<QString>& package);
    // "− LKR 1,000.00" with the minus sign U+2212.
    static QString freeAmountText(const FeeSummary& summary);
    // The total as money, or "Free".
    static QString totalText(const FeeSummary& summary);

private:
    std::optional<QString> m_package;
    PlainLabel* m_rowsText;
    PlainLabel* m_rowsAmount;
    QWidget* m_freeLine;
    PlainLabel* m_freeText;
    PlainLabel* m_freeAmount;
    PlainLabel* m_total;
};
