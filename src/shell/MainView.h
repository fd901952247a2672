#pragma once

#include "shell/PageContext.h"
#include "shell/RouteTable.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class CommNetworkScene;
class NotificationPoll;
class SidebarView;
class ToastOverlay;

// The window's content while a user is signed in: the sidebar beside the page
// of the shell store's current path, over the light animated backdrop. It
// owns its shell store and runs the shell's jobs while it exists: the menu
// load (once), the notification poll, and the referral summary (again after
// every change of the balance version). It presents the recharge sheet while
// the store asks for it and the user's menu holds billing, and shows the
// store's reports over the page.
//
// A page is built only for a path the user's menu holds (ShellStore::allows):
// until the menu is known the page loader shows; the first page of a sign-in
// that the menu does not hold (a sub-user without the dashboard) gives way to
// the menu's first path; any other such path shows its coming-soon page.
class MainView : public QWidget
{
    Q_OBJECT

public:
    // Takes the shell store (one per sign-in) as its own.
    MainView(SessionStore& session, const AuthUser& user, ShellStore* shell, const RouteTable& routes,
             AppUpdater* updater, APIClient& api, QWidget* parent = nullptr);
    ~MainView() override;

    ShellStore& shell() const { return *m_context.shell; }
    const PageContext& context() const { return m_context; }
    QWidget* currentPage() const { return m_page; }
    SidebarView* sidebar() const { return m_sidebar; }
    NotificationPoll* notificationPoll() const { return m_poll; }
    QDialog* rechargeSheet() const { return m_sheet; }
    // The shell store's reports, over whichever page is shown.
    ToastOverlay* reports() const { return m_reports; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCurrentPage();
    void menuChanged();
    void returnFreedMemory();
    void reloadReferral();
    void rechargeChanged(bool show);
    QDialog* makePlaceholderSheet();

    PageContext m_context;
    RouteTable m_routes;
    CommNetworkScene* m_backdrop;
    SidebarView* m_sidebar;
    QWidget* m_pageArea;
    QWidget* m_sidebarShadow;
    ToastOverlay* m_reports;
    QPointer<QWidget> m_page;
    NotificationPoll* m_poll;
    QObject* m_referralLoad = nullptr;
    QObject* m_jobs;
    QPointer<QDialog> m_sheet;
    bool m_started = false;
    // The first page of the sign-in has been chosen.
    bool m_landed = false;
};
