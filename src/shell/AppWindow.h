#pragma once

#include <QMainWindow>

class APIClient;
class AppUpdater;
class QAction;
class RootView;
class RouteTable;
class SessionStore;

// The application's one window: 1440 × 900 at first, never smaller than
// 1000 × 640, showing the root view, with "Check for Updates…" in its Help
// menu (greyed out while no check may start).
class AppWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize defaultSize{1440, 900};
    static constexpr QSize minimumContentSize{1000, 640};

    AppWindow(SessionStore& session, const RouteTable& routes, AppUpdater& updater, APIClient& api,
              QWidget* parent = nullptr);

    RootView* rootView() const { return m_root; }
    QAction* checkForUpdatesAction() const { return m_checkForUpdates; }

private:
    RootView* m_root;
    QAction* m_checkForUpdates;
};
