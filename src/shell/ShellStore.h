#pragma once

#include "model/ReferralRecords.h"
#include "model/ShellRecords.h"
#include "ui/kit/ToastMessage.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <optional>

class APIClient;

// The state of the signed-in window: the server's menu, the page on screen,
// the sidebar's open sections and collapsed state, the notifications with
// the server's unread count, the referral summary of the top bar, the flag
// that presents the recharge sheet and a counter bumped after every change of
// the SMS balance. One store per sign-in; nothing of it is kept.
//
// Setters notify only on a real change, except setReferral() (every
// assignment) and toggleSection() (always). A failed load keeps the last good
// values (the referral summary is cleared instead); a failed menu load also
// leaves its error in menuLoadError() until a load succeeds, so the sidebar
// can offer to try again. A 401 still ends the session through the client's
// hook. Loads of the same data
// may overlap; the last one started wins and earlier replies are dropped.
//
// A load's request belongs to `context` (the store when none is given), so
// destroying the context or the store cancels it.
class ShellStore : public QObject
{
    Q_OBJECT

public:
    // The page every sign-in starts on.
    static QString initialPath() { return QStringLiteral("/dashboard"); }

    explicit ShellStore(APIClient& api, QObject* parent = nullptr);

    APIClient& api() const { return m_api; }

    const QList<MenuSection>& menuSections() const { return m_menuSections; }
    void setMenuSections(const QList<MenuSection>& sections);

    const QString& currentPath() const { return m_currentPath; }
    // Shows the page of `path`: no history. The shell shows a path only when
    // allows() says so (see MainView).
    void navigate(const QString& path);

    // Whether the signed-in user may reach `path`: its menu holds it, or it
    // is the user's own profile. False for every path until a menu is known.
    // The owner's menu holds every section; a sub-user's only what the owner
    // granted.
    bool allows(const QString& path) const;
    // Whether a menu has been set (by a load or by setMenuSections()).
    bool hasMenu() const { return m_hasMenu; }
    // The first path of the menu, in its order; empty when it has none.
    QString firstAllowedPath() const;

    // The contact-groups page's hand-off: shows "/sms/schedule" with that
    // group chosen. The schedule page takes it when built, or at once when it
    // is already on screen (scheduleGroupOffered).
    void openScheduleForGroup(qint64 groupId);
    // The group handed over and not yet taken; taking clears it.
    std::optional<qint64> takeScheduleGroup();

    const QSet<QString>& expandedSections() const { return m_expandedSections; }
    void setExpandedSections(const QSet<QString>& names);
    // Opens a closed section, closes an open one; always notifies.
    void toggleSection(const QString& name);

    bool sidebarCollapsed() const { return m_sidebarCollapsed; }
    void setSidebarCollapsed(bool collapsed);

    const QList<AppNotification>& notifications() const { return m_notifications; }
    void setNotifications(const QList<AppNotification>& notifications);
    qint64 unreadCount() const { return m_unreadCount; }
    void setUnreadCount(qint64 count);

    bool showRecharge() const { return m_showRecharge; }
    void setShowRecharge(bool show);

    qint64 balanceVersion() const { return m_balanceVersion; }
    void setBalanceVersion(qint64 version);
    // After an action that changed the SMS balance.
    void bumpBalanceVersion() { setBalanceVersion(m_balanceVersion + 1); }

    const std::optional<ReferralSummary>& referral() const { return m_referral; }
    void setReferral(const std::optional<ReferralSummary>& referral);

    // The outcome of a request that outlived the page or sheet that made it,
    // for the user wherever they are now: the window shows it over the page.
    void report(const ToastMessage& toast) { emit reportRequested(toast); }

    // The words of the last menu load's failure; none once a load succeeded
    // (or while none has failed).
    const std::optional<QString>& menuLoadError() const { return m_menuLoadError; }
    bool isLoadingMenus() const { return m_loadingMenus; }

    // "Profile" for "/profile"; else the name of the first menu item with
    // exactly that path; else "PellixSMS".
    QString title(const QString& path) const;

    // GET "my-menus": a list replaces the menu; null or a failure keeps it.
    // A failure (not a cancellation) is kept in menuLoadError(); so is a
    // null reply, as noMenuText().
    QCoro::Task<> loadMenus(QObject* context = nullptr);
    static QString noMenuText() { return QStringLiteral("The server sent no menu."); }
    // GET "notifications?limit=20": a reply replaces the list and the count;
    // null or a failure keeps them.
    QCoro::Task<> loadNotifications(QObject* context = nullptr);
    // POST "notifications/mark-all-read", then the notifications again,
    // whatever the post's outcome.
    QCoro::Task<> markAllRead(QObject* context = nullptr);
    // GET "referral": the reply (none for null); a failure clears it.
    QCoro::Task<> loadReferral(QObject* context = nullptr);

signals:
    void menuSectionsChanged();
    // menuLoadError() or isLoadingMenus() changed.
    void menuLoadStateChanged();
    void currentPathChanged(const QString& path);
    void scheduleGroupOffered();
    void expandedSectionsChanged();
    void sidebarCollapsedChanged(bool collapsed);
    void notificationsChanged();
    void unreadCountChanged(qint64 count);
    void showRechargeChanged(bool show);
    void balanceVersionChanged(qint64 version);
    void referralChanged();
    void reportRequested(const ToastMessage& toast);

private:
    QObject* owner(QObject* context) { return context ? context : this; }
    void setMenuLoadState(bool loading, const std::optional<QString>& error);

    APIClient& m_api;
    QList<MenuSection> m_menuSections;
    bool m_hasMenu = false;
    QString m_currentPath = initialPath();
    std::optional<qint64> m_scheduleGroup;
    QSet<QString> m_expandedSections;
    bool m_sidebarCollapsed = false;
    QList<AppNotification> m_notifications;
    qint64 m_unreadCount = 0;
    bool m_showRecharge = false;
    qint64 m_balanceVersion = 0;
    std::optional<ReferralSummary> m_referral;
    std::optional<QString> m_menuLoadError;
    bool m_loadingMenus = false;

    quint64 m_menuGeneration = 0;
    quint64 m_notificationsGeneration = 0;
    quint64 m_referralGeneration = 0;
};
