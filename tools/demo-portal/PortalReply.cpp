/*
 * Builds the JSON replies. The named builders put together an object and end in json(), directly
 * or through message() or invalid(), so status and serialization are set in one place.
 */
#include "PortalReply.h"

#include <QJsonArray>
#include <QJsonDocument>

PortalReply PortalReply::json(const QJsonValue& value, int status)
{
    PortalReply reply;
    reply.status = status;
    // QJsonDocument holds only an object or an array, hence the detour for scalars: 5 is written
    // as [5] and loses both brackets. An undefined value is sent as null.
    if (value.isObject())
        reply.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        reply.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else if (value.isNull() || value.isUndefined())
        reply.body = "null";
    else // a bare scalar: wrap and unwrap to get its JSON text
        reply.body = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
    return reply;
}

PortalReply PortalReply::message(const QString& text, int status)
{
    return json(QJsonObject{{QStringLiteral("message"), text}}, status);
}

PortalReply PortalReply::action(bool ok, const QString& text)
{
    return json(QJsonObject{{QStringLiteral("success"), ok}, {QStringLiteral("message"), text}});
}

PortalReply PortalReply::invalid(const QString& message, const QJsonObject& errors)
{
    return json(QJsonObject{{QStringLiteral("message"), message}, {QStringLiteral("errors"), errors}}, 422);
}

// The message is sent twice, at the top and as the only entry of the field's array.
PortalReply PortalReply::invalidField(const QString& field, const QString& message)
{
    return invalid(message, QJsonObject{{field, QJsonArray{message}}});
}

PortalReply PortalReply::notFound(const QString& text)
{
    return message(text, 404);
}

PortalReply PortalReply::unauthorized(const QString& text)
{
    return message(text, 401);
}
