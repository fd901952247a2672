#include "shell/ApplicationIdentity.h"

#include "shell/AppUpdater.h"

#include <QGuiApplication>

void ApplicationIdentity::apply()
{
    QCoreApplication::setOrganizationName(organizationName);
    QCoreApplication::setOrganizationDomain(organizationDomain);
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(AppUpdater::runningVersion());
    QGuiApplication::setDesktopFileName(desktopId);
}
