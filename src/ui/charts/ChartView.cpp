/*
 * Installs the accessibility factory for charts and, when figures change, raises the table
 * revision and reports a reset to active screen readers.
 */
#include "ui/charts/ChartView.h"

#include "ui/charts/ChartAccessible.h"

#include <QAccessible>

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    ChartAccessible::installFactory();
}

void ChartView::tableChanged()
{
    // Raised before the event goes out, so a reader answering it at once sees the new number.
    ++m_tableRevision;
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }
}
