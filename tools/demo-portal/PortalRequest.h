#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <optional>

// One request as the demo portal's endpoints see it.
struct PortalRequest
{
    QString method;             // upper case: GET, POST, PUT, DELETE, …
    QString path;               // decoded, without the leading "/", such as
                                // "api/pulse/dashboard/overview"
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name, compared without regard to case.
    QByteArray header(QByteArrayView name) const;
    // The token of an "Authorization: Bearer …" header, or empty.
    QString bearerToken() const;
    // The body as a JSON object; none when it is not one.
    std::optional<QJsonObject> jsonObject() const;
    QString queryValue(const QString& key) const;
};
