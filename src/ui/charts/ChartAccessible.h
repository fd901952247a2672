#pragma once

#include "ui/charts/ChartTable.h"

#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPair>

class ChartView;

// A chart as screen readers meet it: a table (its accessible name is the
// caption) whose rows are the chart's marks and whose cells are their
// figures, each cell placed over its mark on screen. Read-only; nothing is
// selectable. Made for every ChartView by a factory installed on first use.
class ChartAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ChartAccessible(ChartView* chart);
    ~ChartAccessible() override;

    static void installFactory();

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    ChartView* chart() const;
    // The table as last read; read again when the chart's figures changed.
    const ChartTable& figures() const;

private:
    class Cell;
    void forgetCells() const;

    mutable ChartTable m_figures;
    mutable quint64 m_revision = 0;
    mutable bool m_read = false;
    mutable QHash<QPair<int, int>, QAccessible::Id> m_cells;
};
