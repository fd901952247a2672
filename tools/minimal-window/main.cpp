// The yardstick for start-up time: an empty Qt Widgets window of the
// application's default size. With PELLIX_QUIT_AFTER_FIRST_FRAME set it quits
// once its first frame is painted, as the application does.
#include "ui/kit/FirstFrameExit.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1440, 900);
    quitAfterFirstFrameIfAsked(window);
    window.show();
    return app.exec();
}
