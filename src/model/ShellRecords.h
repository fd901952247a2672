#pragma once

#include "model/JsonElements.h"

// The sidebar menu and the notifications; all strict, lists read as a whole.

struct MenuItem
{
    qint64 id = 0;
    QString name;  // label and page title
    QString path;  // route path, matched exactly ("/sms/send")

    static Decoded<MenuItem> decode(const QJsonValue& json);
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

struct MenuSection
{
    qint64 id = 0;
    QString name;  // also chooses the section's icon
    QList<MenuItem> menus;

    static Decoded<MenuSection> decode(const QJsonValue& json);
    friend bool operator==(const MenuSection&, const MenuSection&) = default;
};

struct AppNotification
{
    qint64 id = 0;
    std::optional<QString> title;
    std::optional<QString> body;
    std::optional<QString> readAt;  // absent while unread
    std::optional<QString> createdAt;

    static Decoded<AppNotification> decode(const QJsonValue& json);
    friend bool operator==(const AppNotification&, const AppNotification&) = default;
};

struct NotificationsResponse
{
    // The most a reply keeps: the panel lists the first 20 in the server's
    // order (newest first), the number the shell asks for ("limit").
    static constexpr int keptLimit = 20;

    QList<AppNotification> data;
    qint64 unreadCount = 0;  // as the server counts them

    static Decoded<NotificationsResponse> decode(const QJsonValue& json);
    // The reply's text, read element by element: a server that sends more
    // than it was asked for has every notification read (one bad one fails
    // the reply, as always) and only the first keptLimit kept.
    static Decoded<NotificationsResponse> decodeReply(QByteArrayView text, const DecodeStop* stop);
};
