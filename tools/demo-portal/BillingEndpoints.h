#pragma once

class PortalRouter;

// billing, recharge packages, card checkout and its status, bank details and
// bank-slip upload.
class BillingEndpoints
{
public:
    static void addRoutes(PortalRouter& router);

    static constexpr double cardMinAmount = 50;
    static constexpr double cardMaxAmount = 500000;
    static constexpr double bankMinAmount = 1000;
    static constexpr double bankMaxAmount = 1000000;
};
