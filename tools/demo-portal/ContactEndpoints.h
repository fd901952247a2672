#pragma once

#include <QtGlobal>

class PortalRouter;

// contacts and contact groups: list, add one, upload a list, members, remove.
class ContactEndpoints
{
public:
    static void addRoutes(PortalRouter& router);

    static constexpr qsizetype maxListBytes = 2 * 1024 * 1024;
};
