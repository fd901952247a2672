#pragma once

#include <QStringList>

class CardTableView;
class QScrollArea;
class QWidget;

// Checks that a page fits its window, for the window tests of every area.
namespace PageFit {

// Runs the pending layout passes (a row that wraps asks for another), so the
// checks see the page as it will be painted.
void settleLayouts();

// The innermost visible widgets under `root` that reach past `right` (in
// window coordinates), each with its minimum and actual width; shadows that
// spill around their cards and the content of nested scroll areas (clipped
// by them) are left out.
QStringList pastRight(QWidget* root, int right);

// The same for the content of a page's scroll area against its viewport,
// plus the scroll area's own sideways bar if it shows, and a content wider
// than the viewport (its right-hand padding cut off).
QStringList pastViewport(QScrollArea* scroll);

// The columns of the table narrower than their header and cells need, but
// for the columns that may be shortened: "DATE needs 120, has 98".
QStringList cutColumns(const CardTableView* table);

// Whether a label shows all of its text at its current size: an elided or
// shrinking label without an ellipsis, a wrapping label tall enough for its
// lines, a plain one wide enough for its line.
bool showsWholeText(const QWidget* label);

} // namespace PageFit
