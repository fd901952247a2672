// Widget gallery: every widget of the UI kit in its states on one page.
//   pellix-gallery                 opens the window
//   pellix-gallery --grab out.png  renders the whole page to a PNG and quits

#include "GalleryPage.h"
#include "GallerySections.h"

#include "ui/AppFont.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PellixSMS Gallery"));
    installAppFonts();

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Render the page to <file> and quit."),
                                  QStringLiteral("file"));
    const QCommandLineOption width(QStringLiteral("width"), QStringLiteral("Page width."), QStringLiteral("points"),
                                   QStringLiteral("1100"));
    parser.addOptions({grab, width});
    parser.process(app);

    GalleryPage page;
    addBrandSection(page);
    addSymbolSection(page);
    addFormatterSection(page);
    addToastSection(page);
    addFormFieldSection(page);
    addMessageSection(page);
    addSheetSection(page);
    addPillsSection(page);
    addFileSection(page);
    addCopySection(page);

    page.resize(parser.value(width).toInt(), 900);
    page.setWindowTitle(QStringLiteral("PellixSMS UI kit"));
    page.show();

    if (parser.isSet(grab)) {
        const QString path = parser.value(grab);
        QTimer::singleShot(600, &app, [&] {
            QWidget* content = page.content();
            content->resize(page.viewport()->width(), content->sizeHint().height());
            const bool saved = content->grab().save(path);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
