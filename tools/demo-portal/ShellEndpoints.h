#pragma once

#include <QJsonArray>

class PortalRouter;
class PortalState;

// my-menus, notifications (and marking them read), the integration
// credentials and a new API key.
class ShellEndpoints
{
public:
    static void addRoutes(PortalRouter& router);
    // The owner's menu: sections with their pages.
    static QJsonArray menuJson(const PortalState& state);
};
