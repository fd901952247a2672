#pragma once

class PortalRouter;

// analytics/overview: every figure of the analytics page for a period.
class AnalyticsEndpoints
{
public:
    static void addRoutes(PortalRouter& router);
};
