#pragma once

// Messages of the history as the client decodes them from the server's
// JSON, so that their search texts are the real ones.

#include "model/MessagingRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Cases name only the fields a case is about, on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace Qt::StringLiterals;

struct MessageFields
{
    qint64 id = 0;
    std::optional<QString> status = QStringLiteral("Delivered");
    // "yyyy-MM-dd HH:mm:ss" local time; none: no date.
    std::optional<QString> createdAt = QStringLiteral("2025-03-07 09:00:00");
    std::optional<QString> refId;
    std::optional<QString> phone = QStringLiteral("0771234567");
    std::optional<QString> sender = QStringLiteral("SHOPX");
    double cost = 1.5;
    double levy = 0.15;
    std::optional<QString> lastError;
};

inline QJsonObject messageJson(const MessageFields& m)
{
    QJsonObject o{{"id", m.id}, {"cost", m.cost}, {"levy_amount", m.levy}};
    o.insert("ref_id", m.refId ? QJsonValue(*m.refId) : QJsonValue(QStringLiteral("PX%1").arg(7300000 + m.id)));
    auto put = [&o](const char* key, const std::optional<QString>& value) {
        if (value)
            o.insert(QLatin1String(key), *value);
    };
    put("phone_number", m.phone);
    put("sender_id", m.sender);
    put("status", m.status);
    put("created_at", m.createdAt);
    put("last_error", m.lastError);
    return o;
}

inline MessageLog message(const MessageFields& m)
{
    Decoded<MessageLog> log = MessageLog::decode(messageJson(m));
    if (!log)
        qFatal("the fixture message %lld did not decode", m.id);
    return *log;
}

// `count` delivered messages with ids 1…count, a minute apart.
inline QList<MessageLog> messages(int count)
{
    QList<MessageLog> out;
    for (int i = 1; i <= count; ++i)
        out.append(message({.id = i,
                            .createdAt = QDateTime(QDate(2025, 3, 7), QTime(9, 0)).addSecs(60 * i).toString(
                                u"yyyy-MM-dd HH:mm:ss")}));
    return out;
}

inline QList<qint64> idsOf(const QList<MessageLog>& logs)
{
    QList<qint64> ids;
    for (const MessageLog& log : logs)
        ids.append(log.id);
    return ids;
}

// The reply of "sms/history" for these messages.
inline QByteArray historyReply(const QList<MessageFields>& fields)
{
    QJsonArray list;
    for (const MessageFields& m : fields)
        list.append(messageJson(m));
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}
