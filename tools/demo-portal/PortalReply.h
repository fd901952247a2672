#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>

// One reply of the demo portal: a status, a media type and the body bytes.
struct PortalReply
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> extraHeaders;
    // How the HTTP side sends it, for faults: after a pause, or announcing
    // more body than it has and then closing the connection.
    std::chrono::milliseconds delay{0};
    bool cutShort = false;

    static PortalReply json(const QJsonValue& value, int status = 200);
    // {"message": text} with the given status.
    static PortalReply message(const QString& text, int status = 200);
    // {"success": ok, "message": text}.
    static PortalReply action(bool ok, const QString& text);
    // 422 {"message": text, "errors": {field: [message]}}.
    static PortalReply invalid(const QString& message, const QJsonObject& errors);
    // 422 for one field: the field's message is also the reply's message.
    static PortalReply invalidField(const QString& field, const QString& message);
    static PortalReply notFound(const QString& text = QStringLiteral("Not found."));
    static PortalReply unauthorized(const QString& text = QStringLiteral("Unauthenticated."));
};
