/*
 * Presents a chart to assistive technology as a read-only table. Qt asks chartFactory for a
 * chart's interface; ChartAccessible reads the chart's table through figures(), which caches it
 * until the chart's revision changes. Cells are created on demand by cellAt(), registered with Qt
 * and remembered by id, so they must be released through forgetCells(). A cell holds no text of
 * its own: it finds its table through Qt and looks up its row and column at each call.
 */
#include "ui/charts/ChartAccessible.h"

#include "ui/charts/ChartView.h"

#include <QPointer>

// One figure of the table: its text, and its mark's place on screen.
class ChartAccessible::Cell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    Cell(ChartView* chart, int row, int column) : m_chart(chart), m_row(row), m_column(column) {}

    // A cell can outlive its row or column when the table shrinks, so the bounds are checked
    // against the current figures.
    bool isValid() const override { return owner() && m_row < owner()->rowCount() && m_column < owner()->columnCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_chart ? m_chart->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return owner(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        if (!m_chart || !m_chart->isVisible())
            state.invisible = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        const ChartAccessible* chart = owner();
        if (!chart || (t != QAccessible::Name && t != QAccessible::Description))
            return {};
        // value() yields empty defaults for a row or column that is gone, so a stale cell reads as
        // empty instead of indexing out of range.
        const ChartTable& data = chart->figures();
        const ChartTable::Row& row = data.rows.value(m_row);
        const QString value = row.cells.value(m_column);
        if (t == QAccessible::Name)
            return value;
        // "Delivered, 2025-03-01: 12", for readers that speak one cell alone.
        if (m_column == 0)
            return data.columns.value(0) + QStringLiteral(": ") + value;
        return data.columns.value(m_column) + QStringLiteral(", ") + row.cells.value(0) + QStringLiteral(": ") + value;
    }

    // Cells of one row share the row's rectangle. toAlignedRect rounds outwards, so a span from
    // 10.2 to 20.6 covers 10 to 21, before the move to screen coordinates.
    QRect rect() const override
    {
        const ChartAccessible* chart = owner();
        if (!chart)
            return {};
        const QRectF area = chart->figures().rows.value(m_row).rect;
        const QRect local = area.toAlignedRect();
        return QRect(m_chart->mapToGlobal(local.topLeft()), local.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    // The first column names the row, so it heads the other cells and has no header itself.
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        const ChartAccessible* chart = owner();
        if (!chart || m_column == 0)
            return {};
        return {chart->cellAt(m_row, 0)};
    }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override
    {
        return m_chart ? QAccessible::queryAccessibleInterface(m_chart.data()) : nullptr;
    }

private:
    // Asks Qt for the chart's interface at each call instead of keeping a pointer that could
    // dangle. The cast relies on that interface having come from chartFactory.
    ChartAccessible* owner() const
    {
        return m_chart ? static_cast<ChartAccessible*>(QAccessible::queryAccessibleInterface(m_chart.data()))
                       : nullptr;
    }

    // Becomes null when the chart is destroyed, which the methods above test before using it.
    QPointer<ChartView> m_chart;
    int m_row;
    int m_column;
};

namespace {

// A null result lets Qt try its other factories for objects that are not charts.
QAccessibleInterface* chartFactory(const QString&, QObject* object)
{
    if (auto* chart = qobject_cast<ChartView*>(object))
        return new ChartAccessible(chart);
    return nullptr;
}

} // namespace

ChartAccessible::ChartAccessible(ChartView* chart) : QAccessibleWidget(chart, QAccessible::Table) {}

// The cells are registered with Qt separately, so destroying the table would not remove them by
// itself.
ChartAccessible::~ChartAccessible()
{
    forgetCells();
}

void ChartAccessible::installFactory()
{
    // A function-local static runs its initialiser once, so repeated calls do not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(chartFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ChartView* ChartAccessible::chart() const
{
    return static_cast<ChartView*>(widget());
}

// Rereads on first use, after modelChange, or when the revision differs. The returned reference is
// to the cache, so its content changes with a later reread.
const ChartTable& ChartAccessible::figures() const
{
    // Cells stay: they name a row and a column, and one past the new end is
    // simply no longer valid.
    if (!m_read || m_revision != chart()->tableRevision()) {
        m_figures = chart()->accessibleTable();
        m_revision = chart()->tableRevision();
        m_read = true;
    }
    return m_figures;
}

// Deleting by id also deletes the cell object, so cell pointers handed out earlier must not be
// used after this.
void ChartAccessible::forgetCells() const
{
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

void* ChartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int ChartAccessible::rowCount() const
{
    return int(figures().rows.size());
}

int ChartAccessible::columnCount() const
{
    return int(figures().columns.size());
}

// A hidden chart reports no children; otherwise 3 rows of 2 columns give 6.
int ChartAccessible::childCount() const
{
    return chart()->isHiddenFromAccessibility() ? 0 : rowCount() * columnCount();
}

QAccessible::State ChartAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (chart()->isHiddenFromAccessibility())
        s.invisible = true;
    return s;
}

// Returns the same object for a given position until the cells are forgotten, so readers can
// compare cells by identity.
QAccessibleInterface* ChartAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const QPair<int, int> key(row, column);
    auto it = m_cells.constFind(key);
    if (it != m_cells.constEnd())
        return QAccessible::accessibleInterface(*it);
    auto* cell = new Cell(chart(), row, column);
    // Registering hands ownership to Qt; m_cells keeps just the id, which is needed for lookup and
    // deletion.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

// Counts row by row: with 3 columns, index 5 is row 1, column 2. The zero check prevents a
// division by zero, and cellAt rejects an index past the end.
QAccessibleInterface* ChartAccessible::child(int index) const
{
    const int columns = columnCount();
    if (columns == 0 || index < 0)
        return nullptr;
    return cellAt(index / columns, index % columns);
}

// Inverse of child(): row 1, column 2 of 3 columns gives 5. The const_cast is needed because
// tableCellInterface() is not const.
int ChartAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || child->parent() != this)
        return -1;
    const QAccessibleTableCellInterface* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
}

// The cells of a row share one area, so a point can identify just the row, and its first cell
// stands for it. On an edge shared by two rows, the earlier one wins.
QAccessibleInterface* ChartAccessible::childAt(int x, int y) const
{
    const QPoint local = chart()->mapFromGlobal(QPoint(x, y));
    const ChartTable& data = figures();
    for (int row = 0; row < data.rows.size(); ++row)
        if (data.rows[row].rect.contains(local))
            return cellAt(row, 0);
    return nullptr;
}

QString ChartAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    // A description supplied by the widget takes precedence; the fallback reads like "30 rows of
    // Date".
    if (t == QAccessible::Description && text.isEmpty()) {
        const int rows = rowCount();
        text = rows == 0 ? QStringLiteral("No data") : QStringLiteral("%1 rows of %2").arg(rows).arg(columnDescription(0));
    }
    return text;
}

QString ChartAccessible::columnDescription(int column) const
{
    return figures().columns.value(column);
}

QString ChartAccessible::rowDescription(int row) const
{
    return figures().rows.value(row).cells.value(0);
}

void ChartAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    forgetCells();
    // Forces a reread even if the chart's revision number is unchanged.
    m_read = false;
}
