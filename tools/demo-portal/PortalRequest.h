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
    // The body as a JSON object; empty when it is not one.
    QJsonObject jsonObject() const;
    QString queryValue(const QString& key) const;
    // A whole-number query value from `min` to `max`, `fallback` when the
    // query has none; none when it has another value.
    std::optional<int> queryInt(const QString& key, int fallback, int min, int max) const;
};
