#pragma once

class PortalRouter;
class PortalState;

// system-users (list, create, edit), menu-sections, a sub-user's permissions.
class AdminEndpoints
{
public:
    static void addRoutes(PortalRouter& router, PortalState& state);
};
