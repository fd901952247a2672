/*
 * Measures live widgets and returns the misfits as readable strings, so an empty list means a fit
 * and a failing test can print the rest. The viewport check turns the viewport's right edge into
 * window coordinates and hands it to the recursive widget check. Sizes are read as they stand, so
 * settleLayouts() goes first after a change.
 */
#include "support/shell/PageFit.h"

#include "ui/blocks/CardTableView.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/ShrinkingLabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace PageFit {

void settleLayouts()
{
    // The number of rounds is fixed, with no test for whether one was still needed; a round with
    // nothing pending does nothing.
    for (int pass = 0; pass < 8; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QStringList pastRight(QWidget* root, int right)
{
    QStringList names;
    for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisible() is also false while the window is not shown, so a page that is not on screen
        // yields an empty list.
        if (!child->isVisible() || child->inherits("SurfaceShadow"))
            continue;
        // What scrolls inside its own area is clipped by it, by design.
        const QStringList inner = child->inherits("QAbstractScrollArea") ? QStringList() : pastRight(child, right);
        // A culprit further in replaces its parents: if a label sticks out and stretches its card,
        // the label alone is named. An edge exactly at `right` still fits.
        if (!inner.isEmpty())
            names += inner;
        else if (child->mapTo(child->window(), QPoint(child->width(), 0)).x() > right)
            names += u"%1 \"%2\" min %3 width %4"_s.arg(QString::fromLatin1(child->metaObject()->className()),
                                                        child->objectName())
                         .arg(child->minimumSizeHint().width())
                         .arg(child->width());
    }
    return names;
}

QStringList pastViewport(QScrollArea* scroll)
{
    QWidget* viewport = scroll->viewport();
    QStringList names = pastRight(scroll->widget(), viewport->mapTo(viewport->window(), QPoint(viewport->width(), 0)).x());
    if (scroll->horizontalScrollBar()->isVisible())
        names.prepend(u"the page scrolls sideways"_s);
    // Past the edge, or only its right-hand padding cut off.
    if (scroll->widget()->minimumSizeHint().width() > viewport->width())
        names.prepend(u"the page needs %1, its viewport has %2"_s.arg(scroll->widget()->minimumSizeHint().width())
                          .arg(viewport->width()));
    return names;
}

QStringList cutColumns(const CardTableView* table)
{
    QStringList cut;
    const QList<int>& needs = table->contentWidths();
    // Stops at the shorter list, so a column without a measured width is not reported.
    for (int column = 0; column < needs.size() && column < table->columns().size(); ++column) {
        if (table->columns().at(column).shortens)
            continue;
        // The 40 is just a row height; the width alone is compared. One pixel short is let
        // through: a need of 120 accepts 119 and reports 118.
        const QRect cell = table->cellTextRect(QRect(0, 0, table->horizontalHeader()->sectionSize(column), 40), column);
        if (cell.width() < needs[column] - 1)
            cut += u"%1 needs %2, has %3"_s.arg(table->model()->headerData(column, Qt::Horizontal).toString())
                       .arg(needs[column])
                       .arg(cell.width());
    }
    return cut;
}

bool showsWholeText(const QWidget* label)
{
    // Both of these labels tell what they paint, so a difference from the full text means it was
    // cut.
    if (const auto* elided = qobject_cast<const ElidedLabel*>(label))
        return elided->displayedText() == elided->text();
    if (const auto* shrinking = qobject_cast<const ShrinkingLabel*>(label))
        return shrinking->displayedText() == shrinking->text();
    if (const auto* plain = qobject_cast<const QLabel*>(label)) {
        if (plain->wordWrap())
            return plain->heightForWidth(plain->width()) <= plain->height();
        return plain->fontMetrics().horizontalAdvance(plain->text()) <= plain->contentsRect().width();
    }
    // Any other kind of widget counts as whole, and so does null, since each cast then gives null.
    return true;
}

} // namespace PageFit
