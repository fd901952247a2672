#pragma once

#include "pages/referral/ReferralCard.h"

// "Withdraw to your bank account": a preview marked "Coming soon". Its
// fields are static placeholders and its buttons are disabled; it sends
// nothing.
//
// Object names: "bankWithdrawalCard", "comingSoonBadge", "bankField:<n>",
// "saveBankDetailsButton", "withdrawButton".
class BankWithdrawalCard : public ReferralCard
{
    Q_OBJECT
public:
    explicit BankWithdrawalCard(QWidget* parent = nullptr);
};
