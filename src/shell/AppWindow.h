#pragma once

#include <QMainWindow>

class APIClient;
class AppUpdater;
class RootView;
class RouteTable;
class SessionStore;

// The application's one window: 1440 × 900 at first, never smaller than
// 1000 × 640, showing the root view. It has no menu bar: like other Linux
// applications with a top bar of their own, it offers "About PellixSMS" and
// "Check for Updates…" in its account menu (TopBarView).
class AppWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize defaultSize{1440, 900};
    static constexpr QSize minimumContentSize{1000, 640};

    AppWindow(SessionStore& session, const RouteTable& routes, AppUpdater& updater, APIClient& api,
              QWidget* parent = nullptr);

    RootView* rootView() const { return m_root; }

private:
    RootView* m_root;
};
