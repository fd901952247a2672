#pragma once

#include <QStringList>

class PortalRouter;

// dashboard/overview, dashboard/activity, dashboard/chart, dashboard/delivery-status.
class DashboardEndpoints
{
public:
    static void addRoutes(PortalRouter& router);

    // The delivery states, in the order the portal lists them.
    static QStringList statuses();
};
