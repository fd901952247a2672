#pragma once

#include "model/JsonDecoding.h"

#include <QDateTime>

class SharedTexts;

// What the send, schedule and history pages receive.

// One sender ID the account may use; strict.
struct SenderOption
{
    qint64 id = 0;
    QString senderId;
    std::optional<QString> type;

    static Decoded<SenderOption> decode(const QJsonValue& json);
    friend bool operator==(const SenderOption&, const SenderOption&) = default;
};

// One contact group the schedule form offers; strict.
struct ContactGroupOption
{
    qint64 id = 0;
    QString name;

    static Decoded<ContactGroupOption> decode(const QJsonValue& json);
    friend bool operator==(const ContactGroupOption&, const ContactGroupOption&) = default;
};

// The reply of "sms/send-meta"; lenient: a list with one bad element is empty.
struct SendMeta
{
    QList<SenderOption> transactional;
    QList<SenderOption> promotional;

    static Decoded<SendMeta> decode(const QJsonValue& json);
    static const SendMeta& empty();
};

// The reply of "schedule/meta"; lenient.
struct ScheduleMeta
{
    // The daily window for promotional SMS, "HH:mm" texts; strict.
    struct Window
    {
        QString start;
        QString end;

        static Decoded<Window> decode(const QJsonValue& json);
        friend bool operator==(const Window&, const Window&) = default;
    };

    QList<ContactGroupOption> groups;
    QList<SenderOption> senders;
    // None: the schedule page applies its own window.
    std::optional<Window> window;

    static Decoded<ScheduleMeta> decode(const QJsonValue& json);
    static const ScheduleMeta& empty();
};

// One scheduled promotional message; strict.
struct ScheduledSMS
{
    qint64 id = 0;
    std::optional<QString> groupName;
    std::optional<QString> senderId;
    std::optional<QString> schDate;  // yyyy-MM-dd
    std::optional<QString> schTime;  // HH:mm first
    std::optional<QString> msg;
    std::optional<QString> status;
    std::optional<QString> createdAt;  // server date text

    static Decoded<ScheduledSMS> decode(const QJsonValue& json);
    // schDate at schTime (midnight without one) in local time; none without schDate.
    std::optional<QDateTime> scheduledDate() const;

    friend bool operator==(const ScheduledSMS&, const ScheduledSMS&) = default;
};

// One sent message of the history; lenient.
struct MessageLog
{
    qint64 id = 0;
    std::optional<QString> refId;
    std::optional<QString> phoneNumber;
    std::optional<QString> senderId;
    double cost = 0;
    double levyAmount = 0;  // the tax on cost
    std::optional<double> prevBalance;
    std::optional<double> afterBalance;
    std::optional<QString> status;  // "Delivered", "Sent", "Expired", …
    // Unix seconds sent as a number or text; only a finite moment after
    // 1970 that a QDateTime can hold is kept.
    std::optional<QDateTime> finalStatusTime;
    std::optional<QString> lastError;
    std::optional<QDateTime> createdAt;

    static Decoded<MessageLog> decode(const QJsonValue& json);
    // The texts that repeat across a long list, one copy of each.
    void shareTexts(SharedTexts& texts);

    friend bool operator==(const MessageLog&, const MessageLog&) = default;
};
// No member points into the record: a long QList of them grows in place.
Q_DECLARE_TYPEINFO(MessageLog, Q_RELOCATABLE_TYPE);
