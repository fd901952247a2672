/*
 * Builds the main window around one RootView, which receives the session, routes, updater and API
 * client.
 */
#include "shell/AppWindow.h"

#include "shell/RootView.h"

AppWindow::AppWindow(SessionStore& session, const RouteTable& routes, AppUpdater& updater, APIClient& api,
                     QWidget* parent)
    : QMainWindow(parent), m_root(new RootView(session, routes, updater, api, this))
{
    setObjectName(QStringLiteral("appWindow"));
    setWindowTitle(QStringLiteral("PellixSMS"));
    setCentralWidget(m_root);
    // Set on the content, so the window's layout carries the limit outwards.
    m_root->setMinimumSize(minimumContentSize);
    resize(defaultSize);
}
