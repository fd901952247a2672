#pragma once

class PortalRouter;

// referral summary, commissions by page, referred customers, transfers, and
// moving earnings into the SMS balance.
class ReferralEndpoints
{
public:
    static void addRoutes(PortalRouter& router);

    static constexpr int commissionsPerPage = 10;
};
