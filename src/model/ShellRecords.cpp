/*
 * Decodes the sidebar menu and the notifications, each record opened Strict and filled field by
 * field. Notifications have two ways in: decode takes a parsed value and keeps the whole list,
 * while decodeReply takes the raw text and keeps at most keptLimit entries.
 */
#include "model/ShellRecords.h"

Decoded<MenuItem> MenuItem::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    MenuItem out;
    out.id = r->required<qint64>("id");
    out.name = r->required<QString>("name");
    out.path = r->required<QString>("path");
    return r->finish(std::move(out));
}

Decoded<MenuSection> MenuSection::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    MenuSection out;
    out.id = r->required<qint64>("id");
    out.name = r->required<QString>("name");
    out.menus = r->required<QList<MenuItem>>("menus");
    return r->finish(std::move(out));
}

Decoded<AppNotification> AppNotification::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    AppNotification out;
    out.id = r->required<qint64>("id");
    out.title = r->optional<QString>("title");
    out.body = r->optional<Prose>("body");
    // Left as text and never parsed here; whether it is present is what tells read from unread.
    out.readAt = r->optional<QString>("readAt");
    out.createdAt = r->optional<QString>("createdAt");
    return r->finish(std::move(out));
}

Decoded<NotificationsResponse> NotificationsResponse::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    NotificationsResponse out;
    out.data = r->required<QList<AppNotification>>("data");
    // Taken from the reply and not counted from data, so it can exceed the list's size, such as 35
    // unread with 20 kept.
    out.unreadCount = r->required<qint64>("unreadCount");
    return r->finish(std::move(out));
}

Decoded<NotificationsResponse> NotificationsResponse::decodeReply(QByteArrayView text, const DecodeStop* stop)
{
    // The key and the member pointer name the same list and must stay in step with the "data"
    // field in decode.
    return decodeWithList(text, QStringLiteral("data"), &NotificationsResponse::data, stop, keptLimit);
}
