/*
 * Supplies the shared frame of the page's sheets. prepareSheet() sets up the dialog itself, while
 * divider() and closeButton() create parts that the caller places in its own layout. The parts
 * belong to the parent passed in, and the close button also ties itself to the sheet it dismisses.
 */
#include "pages/admin/SheetParts.h"

#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SheetFit.h"

#include <QDialog>
#include <QKeySequence>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace SheetParts {

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Palette::slate200);
    line->setPalette(p);
    return line;
}

IconButton* closeButton(QDialog* sheet, QWidget* parent)
{
    auto* close = new IconButton(u"xmark"_s, u"Close"_s, parent);
    close->setObjectName(u"closeButton"_s);
    close->setSymbol(u"xmark"_s, Palette::slate500, 12, QFont::Bold);
    close->setTile(QSizeF(28, 28), 14, Palette::slate100, Palette::slate200);
    QObject::connect(close, &QAbstractButton::clicked, sheet, &QDialog::reject);
    // The shortcut belongs to the sheet and works wherever the focus is in its window. It presses
    // the button instead of calling reject(), so both ways out share one path, and click() does
    // nothing while the button is disabled.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), sheet);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, close, &QAbstractButton::click);
    return close;
}

// Call it before the sheet is shown, since Qt does not apply a change of modality to a visible
// window.
void prepareSheet(QDialog* sheet, const QString& objectName, const QString& title, const QSize& size)
{
    sheet->setObjectName(objectName);
    sheet->setWindowTitle(title);
    sheet->setAccessibleName(title);
    // Closing, rejecting or accepting the dialog now deletes it, so it must be created with `new`,
    // and a pointer kept beyond that point needs to be a QPointer.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    // Like the shared sheets: inside the window it covers, centred on it and
    // following its size (the content scrolls), so the smallest window keeps
    // the sheet's header and footer on screen.
    SheetFit::attach(sheet, [size] { return size; });
    sheet->setAutoFillBackground(true);
    QPalette light = sheet->palette();
    light.setColor(QPalette::Window, Qt::white);
    // Window colours the sheet and Base the background of text fields, so both are set to keep the
    // fields white as well.
    light.setColor(QPalette::Base, Qt::white);
    sheet->setPalette(light);
}

} // namespace SheetParts
