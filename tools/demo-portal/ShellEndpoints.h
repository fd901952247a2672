#pragma once

#include <QJsonArray>

struct DemoSubUser;
class PortalRouter;
class PortalState;

// my-menus, notifications (and marking them read), the integration
// credentials and a new API key.
class ShellEndpoints
{
public:
    static void addRoutes(PortalRouter& router);
    // The owner's menu: sections with their pages; for a sub-user (viewer)
    // only the switched-on sections and the pages it may view.
    static QJsonArray menuJson(const PortalState& state, const DemoSubUser* viewer = nullptr);
};
