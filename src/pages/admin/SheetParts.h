#pragma once

#include <QList>
#include <QColor>
#include <QSize>
#include <QString>

class IconButton;
class QDialog;
class QWidget;

// Pieces the two sheets of the system users page share.
namespace SheetParts {

// A 1-point slate line across the sheet.
QWidget* divider(QWidget* parent);
// The round "xmark" close button (accessible name "Close"); Escape presses
// it too. It only dismisses: a request already sent still completes.
IconButton* closeButton(QDialog* sheet, QWidget* parent);
// A white, window-modal sheet of the size given that deletes itself when
// closed; kept inside its parent's window (SheetFit).
void prepareSheet(QDialog* sheet, const QString& objectName, const QString& title, const QSize& size);

} // namespace SheetParts
