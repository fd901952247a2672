#include "api/APIClient.h"
#include "app/AppRoutes.h"
#include "session/SessionStore.h"
#include "shell/AppUpdater.h"
#include "shell/ApplicationIdentity.h"
#include "shell/AppWindow.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/FirstFrameExit.h"
#include "ui/kit/SessionBus.h"

#include <QApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char* argv[])
{
#if defined(__GLIBC__)
    // The backdrops are drawn on Qt's pool threads, and each thread that
    // allocates gets an arena of its own that keeps what it frees: one
    // arena holds the application in far less memory at no cost in speed.
    mallopt(M_ARENA_MAX, 1);
#endif
    prepareAppFonts();
    QApplication app(argc, argv);
    connectSessionBusAhead();
    // Before anything reads a setting.
    ApplicationIdentity::apply();
    installAppFonts();

    SessionStore session;
    AppWindow window(session, appRoutes(), AppUpdater::shared(), APIClient::shared());
    quitAfterFirstFrameIfAsked(window);
    ApplicationIdentity::setIconOnceShown(window);
    window.show();
    return app.exec();
}
