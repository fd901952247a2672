#include "shell/ApplicationIdentity.h"

#include "shell/AppUpdater.h"
#include "ui/kit/LogoImage.h"
#include "ui/kit/WindowExposure.h"

#include <QApplication>

void ApplicationIdentity::apply()
{
    QCoreApplication::setOrganizationName(organizationName);
    QCoreApplication::setOrganizationDomain(organizationDomain);
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(AppUpdater::runningVersion());
    QGuiApplication::setDesktopFileName(desktopId);
}

void ApplicationIdentity::setIconOnceShown(QWidget& window)
{
    QObject::connect(WindowExposure::of(&window), &WindowExposure::firstFrameShown, qApp,
                     [] { QApplication::setWindowIcon(logoIcon()); }, Qt::SingleShotConnection);
}
