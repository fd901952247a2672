#include "ui/AppFont.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PellixSMS"));
    installAppFonts();
    QMainWindow window;
    window.resize(1440, 900);
    window.show();
    return app.exec();
}
