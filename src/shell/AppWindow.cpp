#include "shell/AppWindow.h"

#include "shell/AppUpdater.h"
#include "shell/RootView.h"

#include <QAction>
#include <QMenuBar>

AppWindow::AppWindow(SessionStore& session, const RouteTable& routes, AppUpdater& updater, APIClient& api,
                     QWidget* parent)
    : QMainWindow(parent), m_root(new RootView(session, routes, updater, api, this))
{
    setObjectName(QStringLiteral("appWindow"));
    setWindowTitle(QStringLiteral("PellixSMS"));
    setCentralWidget(m_root);
    m_root->setMinimumSize(minimumContentSize);
    resize(defaultSize);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    m_checkForUpdates = help->addAction(QStringLiteral("Check for Updates…"));
    m_checkForUpdates->setObjectName(QStringLiteral("checkForUpdatesAction"));
    m_checkForUpdates->setMenuRole(QAction::ApplicationSpecificRole);
    m_checkForUpdates->setEnabled(updater.canCheckForUpdates());
    connect(&updater, &AppUpdater::canCheckForUpdatesChanged, m_checkForUpdates, &QAction::setEnabled);
    connect(m_checkForUpdates, &QAction::triggered, &updater, &AppUpdater::checkForUpdates);
}
