#pragma once

#include "support/SignedInPortal.h"

#include <QJsonDocument>
#include <QJsonObject>

// Money compared in whole cents: sums of doubles differ in their last bits.
inline qint64 cents(double amount)
{
    return qRound64(amount * 100);
}

// The demo portal's own reply to a GET of `path` ("referral"), as JSON, so a
// test can override the endpoint with a changed copy of it.
inline QJsonObject demoReply(SignedInPortal& portal, const QString& path)
{
    PortalRequest request;
    request.method = QStringLiteral("GET");
    request.path = DemoPortal::apiBasePath().mid(1) + QLatin1Char('/') + path;
    request.headers.append({"Authorization", "Bearer " + portal.token().toUtf8()});
    return QJsonDocument::fromJson(portal.demo().handle(request).body).object();
}

// The demo summary with some members replaced.
inline QJsonObject summaryWith(SignedInPortal& portal, const QJsonObject& changes)
{
    QJsonObject summary = demoReply(portal, QStringLiteral("referral"));
    for (auto it = changes.begin(); it != changes.end(); ++it)
        summary.insert(it.key(), it.value());
    return summary;
}
