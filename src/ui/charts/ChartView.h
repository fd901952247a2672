#pragma once

#include "ui/charts/ChartTable.h"

#include <QWidget>

// The base of the chart widgets: a widget that draws itself and answers
// screen readers with its figures as a table (ChartTable). A chart calls
// tableChanged() whenever its figures change.
class ChartView : public QWidget
{
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // The figures as they stand now.
    virtual ChartTable accessibleTable() const = 0;
    // Grows whenever the figures change, so readers of the table know to read again.
    quint64 tableRevision() const { return m_tableRevision; }

    // For a chart inside a card that speaks for it as one element: screen
    // readers pass over the chart and its table.
    void setHiddenFromAccessibility(bool hidden) { m_accessibilityHidden = hidden; }
    bool isHiddenFromAccessibility() const { return m_accessibilityHidden; }

protected:
    void tableChanged();

private:
    quint64 m_tableRevision = 0;
    bool m_accessibilityHidden = false;
};
