#pragma once

#include "demo-portal/DemoPortal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

// Small helpers of the administration tests.

// The JSON bodies of the requests of that method and API path the portal
// received, oldest first.
inline QList<QJsonObject> bodiesOf(const DemoPortal& portal, const QString& method, const QString& path)
{
    QList<QJsonObject> bodies;
    const QString full = DemoPortal::apiBasePath().mid(1) + QLatin1Char('/') + path;
    for (const PortalRequest& request : portal.requests()) {
        if (request.method == method && request.path == full)
            bodies.append(request.jsonObject());
    }
    return bodies;
}

inline int countOf(const DemoPortal& portal, const QString& method, const QString& path)
{
    return int(bodiesOf(portal, method, path).size());
}
