/*
 * Reads typed values out of a received request; missing or malformed input gives an empty or
 * absent result.
 */
#include "PortalRequest.h"

#include <QJsonDocument>

QByteArray PortalRequest::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// The scheme must be spelled exactly "Bearer " with one space; another case, or nothing after it,
// gives an empty token.
QString PortalRequest::bearerToken() const
{
    const QByteArray value = header("Authorization");
    static constexpr QByteArrayView scheme = "Bearer ";
    if (value.size() <= scheme.size() || !value.startsWith(scheme))
        return {};
    return QString::fromUtf8(value.mid(scheme.size()));
}

QJsonObject PortalRequest::jsonObject() const
{
    // A document that is not an object (or no JSON at all) gives an empty one.
    return QJsonDocument::fromJson(body).object();
}

QString PortalRequest::queryValue(const QString& key) const
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

// Only an absent key gives the fallback. A key with an empty value, as in "days=", fails the
// conversion and gives none.
std::optional<int> PortalRequest::queryInt(const QString& key, int fallback, int min, int max) const
{
    if (!query.hasQueryItem(key))
        return fallback;
    bool ok = false;
    const int value = queryValue(key).toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}
