#pragma once

class PortalRouter;
class PortalState;

// referral summary, commissions by page, referred customers, transfers, and
// moving earnings into the SMS balance.
class ReferralEndpoints
{
public:
    static void addRoutes(PortalRouter& router, PortalState& state);

    static constexpr int commissionsPerPage = 10;
};
