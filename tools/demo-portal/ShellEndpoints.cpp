/*
 * Supplies what surrounds the portal's pages: the menu, the notifications and the API credentials.
 * The menu depends on who asks: the session's sub-user, if there is one, is passed to menuJson as
 * the viewer and narrows the result. The other handlers read or change PortalState directly and
 * treat each caller alike.
 */
#include "ShellEndpoints.h"

#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

PortalReply menus(PortalState& state, const PortalCall& call)
{
    // A null sub means the owner, for whom menuJson filters nothing.
    const DemoSubUser* sub = call.session ? state.findSubUser(call.session->subUserId) : nullptr;
    return PortalReply::json(ShellEndpoints::menuJson(state, sub));
}

PortalReply notifications(PortalState& state, const PortalCall& call)
{
    // Without the query the limit is 20; an empty optional means the value was not a whole number
    // in range.
    const std::optional<int> limit = call.request.queryInt(QStringLiteral("limit"), 20, 1, 100);
    if (!limit) {
        return PortalReply::invalidField(QStringLiteral("limit"),
                                         QStringLiteral("The limit must be a whole number from 1 to 100."));
    }
    QJsonArray data;
    for (const DemoNotification& n : state.notifications) {
        // Takes entries from the front of the stored list, so their order there decides which ones
        // a small limit leaves out.
        if (data.size() >= *limit)
            break;
        data.append(QJsonObject{{QStringLiteral("id"), n.id},
                                {QStringLiteral("title"), n.title},
                                {QStringLiteral("body"), n.body},
                                {QStringLiteral("read_at"), dateValue(n.readAt)},
                                {QStringLiteral("created_at"), dateValue(n.createdAt)}});
    }
    // The unread count is asked of the state, not counted from data, so the limit does not come
    // into it.
    return PortalReply::json(QJsonObject{{QStringLiteral("data"), data},
                                         {QStringLiteral("unread_count"), state.unreadNotifications()}});
}

PortalReply markAllRead(PortalState& state, const PortalCall&)
{
    // One time is taken for the whole call, so notifications marked together carry the same
    // read_at. Those read earlier keep their own time.
    const QDateTime at = state.now();
    for (DemoNotification& n : state.notifications) {
        if (!n.readAt.isValid())
            n.readAt = at;
    }
    return PortalReply::message(QStringLiteral("All notifications marked as read."));
}

PortalReply integration(PortalState& state, const PortalCall&)
{
    // The user id goes out as a number, as the portal stores it.
    return PortalReply::json(QJsonObject{{QStringLiteral("user_id"), state.apiUserId},
                                         {QStringLiteral("api_key"), state.apiKey}});
}

PortalReply regenerateKey(PortalState& state, const PortalCall&)
{
    // The new key replaces the stored one, so integration returns it from now on as well.
    state.apiKey = state.newApiKey();
    return PortalReply::json(QJsonObject{
        {QStringLiteral("success"), true},
        {QStringLiteral("message"), QStringLiteral("A new API key was generated. Update it in your integrations.")},
        {QStringLiteral("api_key"), state.apiKey},
    });
}

} // namespace

QJsonArray ShellEndpoints::menuJson(const PortalState& state, const DemoSubUser* viewer)
{
    QJsonArray sections;
    for (const DemoMenuSection& section : state.menu) {
        // A sub-user sees the switched-on sections, with the menus it may view.
        if (viewer && !viewer->sections.value(section.id))
            continue;
        QJsonArray items;
        for (const DemoMenuItem& item : section.items) {
            if (viewer && !viewer->menus.value(item.id).canView)
                continue;
            items.append(QJsonObject{{QStringLiteral("id"), item.id},
                                     {QStringLiteral("name"), item.name},
                                     {QStringLiteral("path"), item.path}});
        }
        // A section left without pages is dropped for a sub-user; the owner still gets it, with an
        // empty list.
        if (viewer && items.isEmpty())
            continue;
        sections.append(QJsonObject{{QStringLiteral("id"), section.id},
                                    {QStringLiteral("name"), section.name},
                                    {QStringLiteral("menus"), items}});
    }
    return sections;
}

void ShellEndpoints::addRoutes(PortalRouter& router)
{
    router.add({
        {"GET", "my-menus", PortalAccess::Account, menus},
        {"GET", "notifications", PortalAccess::Account, notifications},
        {"POST", "notifications/mark-all-read", PortalAccess::Account, markAllRead},
        {"GET", "integration", PortalAccess::Account, integration},
        {"POST", "integration/regenerate-key", PortalAccess::Account, regenerateKey},
    });
}
