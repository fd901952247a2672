#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class ShellStore;

// The content of the notifications popover: the unread count with "Mark all
// read" while anything is unread, and the notifications the shell store
// holds, unread ones highlighted, each with its age. It fetches nothing; it
// follows the store while open.
//
// Object names: "notificationUnreadBadge", "markAllReadButton",
// "noNotificationsLabel", "notificationRow:<id>".
class NotificationPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int panelWidth = 340;
    static constexpr int maxListHeight = 360;

    explicit NotificationPanel(ShellStore& shell, QWidget* parent = nullptr);

    void markAllReadTapped();

private:
    void scheduleRebuild();
    void rebuild();
    QWidget* buildHeader();
    QWidget* buildList();
    static int listHeight(const QWidget* rows);

    QPointer<ShellStore> m_shell;
    QVBoxLayout* m_layout;
    QWidget* m_header = nullptr;
    QWidget* m_body = nullptr;
    bool m_rebuildPending = false;
};
