#pragma once

class PortalRouter;

// system-users (list, create, edit), menu-sections, a sub-user's permissions.
class AdminEndpoints
{
public:
    static void addRoutes(PortalRouter& router);
};
