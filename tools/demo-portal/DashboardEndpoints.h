#pragma once

#include <QStringList>

class PortalRouter;
class PortalState;

// dashboard/overview, dashboard/activity, dashboard/chart, dashboard/delivery-status.
class DashboardEndpoints
{
public:
    static void addRoutes(PortalRouter& router, PortalState& state);

    // The delivery states, in the order the portal lists them.
    static QStringList statuses();
};
