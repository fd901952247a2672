/*
 * Keeps at most one page factory for each routed path and finds it by exact comparison.
 */
#include "shell/RouteTable.h"

QList<QString> RouteTable::routedPaths()
{
    return {dashboard,    billings, sendSMS,       scheduleSMS, messageHistory, senderIDs,
            systemUsers, integrations, contacts, contactGroups, analytics,      referralProgram};
}

bool RouteTable::setPage(const QString& path, PageFactory factory)
{
    if (!routedPaths().contains(path))
        return false;
    // A second call for a path replaces its factory in place, so pageFor() cannot meet an older
    // one first.
    for (Route& route : m_routes) {
        if (route.path == path) {
            route.factory = std::move(factory);
            return true;
        }
    }
    m_routes.append(Route{path, std::move(factory)});
    return true;
}

PageFactory RouteTable::pageFor(const QString& path) const
{
    for (const Route& route : m_routes) {
        if (route.path == path)
            return route.factory;
    }
    // An empty function, which callers must test before calling.
    return {};
}
