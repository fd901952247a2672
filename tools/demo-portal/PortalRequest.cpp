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

QString PortalRequest::bearerToken() const
{
    const QByteArray value = header("Authorization");
    static constexpr QByteArrayView scheme = "Bearer ";
    if (value.size() <= scheme.size() || !value.startsWith(scheme))
        return {};
    return QString::fromUtf8(value.mid(scheme.size()));
}

std::optional<QJsonObject> PortalRequest::jsonObject() const
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QString PortalRequest::queryValue(const QString& key) const
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}
