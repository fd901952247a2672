#pragma once

#include "model/BillingRecords.h"
#include "ui/kit/RoundedPanel.h"

// "How bank recharge works": the three steps of a bank recharge and, when
// there are any, the customer's recent bank slips with their review state.
// Built from the loaded bank details; it keeps nothing and does nothing.
//
// Object names: "bankGuidePanel", "guideStep:1…3", "recentTransfers",
// "recentSlip:<id>" with "slipBadge", "slipDetail", "slipReviewNote".
class BankGuidePanel : public RoundedPanel
{
    Q_OBJECT
public:
    explicit BankGuidePanel(const RechargeBankInfo& info, QWidget* parent = nullptr);
};
