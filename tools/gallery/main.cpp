// Widget gallery: every widget of the UI kit in its states on one page.
//   pellix-gallery                 opens the window
//   pellix-gallery --grab out.png  renders the whole page to a PNG and quits
//   pellix-gallery --scroll 1800   opens the window scrolled down

#include "GalleryPage.h"
#include "GallerySections.h"

#include "ui/kit/AppFont.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScrollBar>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PellixSMS Gallery"));
    // Needs the QApplication above, and comes before the first widget is built.
    installAppFonts();

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Render the page to <file> and quit."),
                                  QStringLiteral("file"));
    const QCommandLineOption width(QStringLiteral("width"), QStringLiteral("Page width."), QStringLiteral("points"),
                                   QStringLiteral("1100"));
    const QCommandLineOption scroll(QStringLiteral("scroll"), QStringLiteral("Start scrolled down by <points>."),
                                    QStringLiteral("points"), QStringLiteral("0"));
    parser.addOptions({grab, width, scroll});
    // Ends the program here on --help or an unknown option, so no page is built in those cases.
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
    addDeliveryStatusSection(page);
    addFlowSection(page);
    addPanelSection(page);
    addListSection(page);

    // Text that is not a number turns into a width of 0, and the same conversion gives a scroll
    // position of 0 below.
    page.resize(parser.value(width).toInt(), 900);
    page.setWindowTitle(QStringLiteral("PellixSMS UI kit"));
    page.show();
    // Runs on the first turn of the event loop, once the shown page has had its layout. Before
    // that the scroll bar may have no range yet, and setValue() would clamp the position to 0. A
    // value past the end stops at the maximum.
    QTimer::singleShot(0, &page, [&] { page.verticalScrollBar()->setValue(parser.value(scroll).toInt()); });

    if (parser.isSet(grab)) {
        const QString path = parser.value(grab);
        QTimer::singleShot(600, &app, [&] {
            QWidget* content = page.content();
            // The content takes the viewport's width and its own full height, so that the grab
            // holds the whole page and not just the part on screen.
            content->resize(page.viewport()->width(), content->sizeHint().height());
            const bool saved = content->grab().save(path);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
