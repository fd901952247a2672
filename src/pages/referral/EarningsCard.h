#pragma once

#include "pages/referral/ReferralCard.h"
#include "model/ReferralRecords.h"

class PlainLabel;
class QGridLayout;

// "Earnings by type": the lifetime total and count of each commission type,
// then what the user earns per referral: one row of agreed custom rates, or
// one row per package (with the LKR each SMS earns), and which SMS count.
//
// Object names: "earningsCard", "earningsCell:<setup_fee|sms|sender_id>",
// "earningsTotal", "earningsCount", "ratesNote", "ratesGrid".
class EarningsCard : public ReferralCard
{
    Q_OBJECT
public:
    explicit EarningsCard(QWidget* parent = nullptr);

    void setSummary(const ReferralSummary& summary);

    // The rates grid's texts, row by row (the heading row first).
    QList<QStringList> ratesRows() const;

private:
    void setRates(const ReferralRates& rates);

    QList<std::pair<PlainLabel*, PlainLabel*>> m_cells;
    PlainLabel* m_ratesNote;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
};
