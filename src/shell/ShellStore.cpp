/*
 * Holds the signed-in shell's shared state and tells listeners of changes by signals; most setters
 * stay silent when the value is equal. The load coroutines fetch from the portal and pass the
 * replies through those same setters. Each load takes a new number from its own generation counter
 * before it waits, and drops its reply if a later load of that kind has started or the store is
 * gone. Navigation is a path plus an optional contact group left for the schedule page to take.
 */
#include "shell/ShellStore.h"

#include "api/APIClient.h"
#include "model/ActionReplies.h"
#include "shell/RouteTable.h"

#include <QPointer>

#include <utility>

using namespace Qt::StringLiterals;

ShellStore::ShellStore(APIClient& api, QObject* parent) : QObject(parent), m_api(api) {}

void ShellStore::setMenuSections(const QList<MenuSection>& sections)
{
    // The first menu is announced even when it is empty and so equal to the initial list; without
    // the flag, listeners would not learn that it had arrived.
    if (m_hasMenu && sections == m_menuSections)
        return;
    m_hasMenu = true;
    m_menuSections = sections;
    emit menuSectionsChanged();
}

// Nothing is allowed before a menu has arrived; after that the profile path is allowed whether or
// not the menu lists it.
bool ShellStore::allows(const QString& path) const
{
    if (!m_hasMenu)
        return false;
    if (path == u"/profile")
        return true;
    for (const MenuSection& section : m_menuSections) {
        for (const MenuItem& item : section.menus) {
            if (item.path == path)
                return true;
        }
    }
    return false;
}

QString ShellStore::firstAllowedPath() const
{
    // Sections without entries are skipped; with no entry anywhere the result is an empty string.
    for (const MenuSection& section : m_menuSections) {
        if (!section.menus.isEmpty())
            return section.menus.first().path;
    }
    return {};
}

void ShellStore::navigate(const QString& path)
{
    // Returning here leaves a group set by openScheduleForGroup() in place, which that method then
    // offers to the page already showing.
    if (path == m_currentPath)
        return;
    // A group handed to the schedule page does not wait for a later visit.
    if (path != RouteTable::scheduleSMS)
        m_scheduleGroup.reset();
    m_currentPath = path;
    emit currentPathChanged(m_currentPath);
}

void ShellStore::openScheduleForGroup(qint64 groupId)
{
    // Set before navigating, so that a page built in answer to the path change can already take
    // it.
    m_scheduleGroup = groupId;
    navigate(RouteTable::scheduleSMS);
    // Still set when no new page took it (the page was already showing).
    if (m_scheduleGroup)
        emit scheduleGroupOffered();
}

std::optional<qint64> ShellStore::takeScheduleGroup()
{
    // Taking clears the group, so it is handed out once; a second call gets nothing.
    return std::exchange(m_scheduleGroup, std::nullopt);
}

void ShellStore::setExpandedSections(const QSet<QString>& names)
{
    if (names == m_expandedSections)
        return;
    m_expandedSections = names;
    emit expandedSectionsChanged();
}

void ShellStore::toggleSection(const QString& name)
{
    // remove() returns false when the name was not in the set, which is the case where it has to
    // be added.
    if (!m_expandedSections.remove(name))
        m_expandedSections.insert(name);
    emit expandedSectionsChanged();
}

void ShellStore::setSidebarCollapsed(bool collapsed)
{
    if (collapsed == m_sidebarCollapsed)
        return;
    m_sidebarCollapsed = collapsed;
    emit sidebarCollapsedChanged(collapsed);
}

void ShellStore::setNotifications(const QList<AppNotification>& notifications)
{
    if (notifications == m_notifications)
        return;
    m_notifications = notifications;
    emit notificationsChanged();
}

void ShellStore::setUnreadCount(qint64 count)
{
    if (count == m_unreadCount)
        return;
    m_unreadCount = count;
    emit unreadCountChanged(count);
}

void ShellStore::setShowRecharge(bool show)
{
    if (show == m_showRecharge)
        return;
    m_showRecharge = show;
    emit showRechargeChanged(show);
}

void ShellStore::setBalanceVersion(qint64 version)
{
    if (version == m_balanceVersion)
        return;
    m_balanceVersion = version;
    emit balanceVersionChanged(version);
}

void ShellStore::setReferral(const std::optional<ReferralSummary>& referral)
{
    // The summary has no equality: every assignment counts as a change.
    m_referral = referral;
    emit referralChanged();
}

QString ShellStore::title(const QString& path) const
{
    if (path == u"/profile")
        return u"Profile"_s;
    for (const MenuSection& section : m_menuSections) {
        for (const MenuItem& item : section.menus) {
            if (item.path == path)
                return item.name;
        }
    }
    // Shown for a path the menu does not hold, including any path but the profile before a menu
    // arrives.
    return u"PellixSMS"_s;
}

void ShellStore::setMenuLoadState(bool loading, const std::optional<QString>& error)
{
    if (loading == m_loadingMenus && error == m_menuLoadError)
        return;
    m_loadingMenus = loading;
    m_menuLoadError = error;
    emit menuLoadStateChanged();
}

QCoro::Task<> ShellStore::loadMenus(QObject* context)
{
    // The store may be destroyed while the request is awaited, so no member may be touched
    // afterwards until this has been checked.
    QPointer self(this);
    // If a second load starts while the first waits, the counter goes from 1 to 2; the first then
    // finds 1 != 2 and leaves the menu and the loading state to the second.
    const quint64 generation = ++m_menuGeneration;
    // The last failure stays shown while the next attempt runs.
    setMenuLoadState(true, m_menuLoadError);
    const auto reply = co_await m_api.request<std::optional<QList<MenuSection>>>(u"my-menus"_s, "GET", {}, {},
                                                                                 owner(context));
    if (!self || generation != m_menuGeneration)
        co_return;
    // Two tests: whether the request succeeded, and whether its reply held a value.
    if (reply && *reply) {
        // The menu is set before loading is reported as ended, so listeners to the load state
        // already find the new sections.
        setMenuSections(**reply);
        setMenuLoadState(false, std::nullopt);
    } else if (reply) {
        // No menu is not an empty menu: the sidebar would be left with
        // nothing to navigate by and no way to ask again.
        setMenuLoadState(false, noMenuText());
    } else if (reply.error().isCancelled()) {
        // A cancelled load is no failure of its own: loading ends and the earlier error, if there
        // was one, stays.
        setMenuLoadState(false, m_menuLoadError);
    } else {
        setMenuLoadState(false, reply.error().text());
    }
}

QCoro::Task<> ShellStore::loadNotifications(QObject* context)
{
    QPointer self(this);
    const quint64 generation = ++m_notificationsGeneration;
    StringMap query;
    query.insert(u"limit"_s, QString::number(NotificationsResponse::keptLimit));
    const auto reply = co_await m_api.request<std::optional<NotificationsResponse>>(u"notifications"_s, "GET", query,
                                                                                    {}, owner(context));
    if (!self || generation != m_notificationsGeneration)
        co_return;
    // A failed or empty reply changes nothing, so the last known list and count remain.
    if (reply && *reply) {
        // The list is announced before the count, so a slot called directly by the first signal
        // still reads the old unread count.
        setNotifications((*reply)->data);
        setUnreadCount((*reply)->unreadCount);
    }
}

QCoro::Task<> ShellStore::markAllRead(QObject* context)
{
    QPointer self(this);
    // The context is used again after the wait, and a plain pointer would not show that it had
    // been destroyed meanwhile.
    QPointer<QObject> contextGuard(context);
    // The outcome is not read: the reload shows the server's view.
    co_await m_api.post<std::optional<MessageResponse>>(u"notifications/mark-all-read"_s, {}, owner(context));
    // A null context was never there to lose, so the reload goes ahead; one destroyed during the
    // wait ends the work here.
    if (!self || (context && !contextGuard))
        co_return;
    co_await loadNotifications(context);
}

QCoro::Task<> ShellStore::loadReferral(QObject* context)
{
    QPointer self(this);
    const quint64 generation = ++m_referralGeneration;
    const auto reply =
        co_await m_api.request<std::optional<ReferralSummary>>(u"referral"_s, "GET", {}, {}, owner(context));
    if (!self || generation != m_referralGeneration)
        co_return;
    // Unlike the menu and the notifications, the old summary is not kept: a failed, cancelled or
    // empty reply clears it.
    setReferral(reply ? *reply : std::nullopt);
}
