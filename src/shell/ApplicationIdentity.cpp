/*
 * Registers the application's names with Qt at start-up and puts off its icon until a window has
 * been seen.
 */
#include "shell/ApplicationIdentity.h"

#include "shell/AppUpdater.h"
#include "ui/kit/LogoImage.h"
#include "ui/kit/WindowExposure.h"

#include <QApplication>
#include <QTimer>

void ApplicationIdentity::apply()
{
    QCoreApplication::setOrganizationName(organizationName);
    QCoreApplication::setOrganizationDomain(organizationDomain);
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(AppUpdater::runningVersion());
    QGuiApplication::setDesktopFileName(desktopId);
}

// The connection ends after its first signal. Its context is the application, so the queued step
// does not depend on the window still being there.
void ApplicationIdentity::setIconOnceShown(QWidget& window)
{
    // Queued once more: it waits behind whatever was queued with the frame.
    QObject::connect(
        WindowExposure::of(&window), &WindowExposure::firstFrameShown, qApp,
        [] { QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(logoIcon()); }); },
        Qt::SingleShotConnection);
}
