/*
 * Lays out and paints horizontal stacked bars and describes the same data as an accessible table.
 * The layout is not stored: plot, value scale and row bands are worked out from the rows, style
 * and widget size at each call, so painting, segmentRects and the table agree. Row values pass
 * through values(), which fits them to the series, before they are scaled, drawn or listed.
 */
#include "ui/charts/StackedBarChart.h"

#include "model/SaturatingCast.h"
#include "ui/charts/MarkGeometry.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal labelGap = 8;
constexpr qreal gridDash = 3;
} // namespace

StackedBarChart::StackedBarChart(const QString& rowTitle, QWidget* parent) : ChartView(parent), m_rowTitle(rowTitle)
{
    setObjectName(QStringLiteral("stackedBarChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StackedBarChart::setSeries(const QList<Series>& series)
{
    // Equal data returns early, so neither a table change nor a repaint is signalled for it.
    if (series == m_series)
        return;
    m_series = series;
    tableChanged();
    update();
}

void StackedBarChart::setRows(const QList<Row>& rows)
{
    if (rows == m_rows)
        return;
    m_rows = rows;
    tableChanged();
    update();
}

void StackedBarChart::setStyle(const Style& style)
{
    m_style = style;
    update();
}

QList<QList<double>> StackedBarChart::values() const
{
    QList<QList<double>> all;
    all.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        QList<double> values = row.values;
        // Pads short rows with 0 and drops surplus values: with three series {4, 7} becomes {4, 7,
        // 0}. Painting relies on this when it uses a segment's position as an index into m_series.
        values.resize(m_series.size(), 0.0);
        all.append(values);
    }
    return all;
}

ValueScale StackedBarChart::valueScale() const
{
    // The longest bar sets the axis; negative values add nothing to it. For rows summing to 12 and
    // 37 with five desired ticks the raw step is 37 / 4 = 9.25, which becomes 10, so the axis runs
    // from 0 to 40. With no rows the domain is 0 to 1.
    double widest = 0;
    for (const QList<double>& row : values()) {
        double sum = 0;
        for (double v : row)
            sum += std::max(0.0, v);
        widest = std::max(widest, sum);
    }
    return ValueScale::nice(0, widest, m_style.desiredTicks, true);
}

// Needs the value scale for the width of its last label, so valueScale() must not depend on the
// plot in turn.
QRectF StackedBarChart::plotRect() const
{
    const QFontMetricsF metrics(uiFont(m_style.labelSize));
    qreal labelWidth = 0;
    for (const Row& row : m_rows)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.label));
    // The last tick's label is centred on the plot's trailing edge.
    const qreal lastLabel = metrics.horizontalAdvance(formatInteger(saturatingRound<qint64>(valueScale().upper)));
    const qreal line = metrics.height();
    // With row labels 52 wide, a last tick label 20 wide and a line height of 13, the margins are
    // 60 on the left, 11 on the right and 17 at the bottom.
    return QRectF(rect()).adjusted(std::ceil(labelWidth + labelGap), 0, -std::ceil(lastLabel / 2 + 1),
                                   -std::ceil(line + labelGap / 2));
}

BandScale StackedBarChart::rowScale(const QRectF& plot) const
{
    return BandScale{plot.top(), plot.height(), int(m_rows.size())};
}

QList<QList<QRectF>> StackedBarChart::segmentRects() const
{
    const QRectF plot = plotRect();
    return stackedBarRects(values(), rowScale(plot), valueScale(), plot.left(), plot.right(), m_style.barThickness);
}

void StackedBarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = uiFont(m_style.labelSize);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const QRectF plot = plotRect();
    const ValueScale scale = valueScale();
    const qreal line = metrics.height();

    QPen grid(m_style.gridColor, 1, Qt::SolidLine, Qt::FlatCap);
    // Dash lengths count in pen widths; at width 1 they are 3 units on and 3 off.
    grid.setDashPattern({gridDash, gridDash});
    for (double tick : scale.ticks) {
        // A line one unit wide centred on a half coordinate fills one pixel column at normal
        // scale: 100.3 becomes 100.5 and covers 100 to 101. On a whole coordinate antialiasing
        // would smear it over two.
        const qreal x = std::round(scale.map(tick, plot.left(), plot.right())) + 0.5;
        painter.setPen(grid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString text = formatInteger(saturatingRound<qint64>(tick));
        const qreal textWidth = metrics.horizontalAdvance(text) + 1;
        painter.setPen(m_style.valueLabelColor);
        painter.drawText(QRectF(x - textWidth / 2, plot.bottom() + labelGap / 2, textWidth, line), Qt::AlignCenter,
                         text);
    }

    const BandScale rows = rowScale(plot);
    painter.setPen(m_style.rowLabelColor);
    for (int r = 0; r < m_rows.size(); ++r)
        painter.drawText(QRectF(0, rows.center(r) - line / 2, plot.left() - labelGap, line),
                         Qt::AlignLeft | Qt::AlignVCenter, m_rows[r].label);

    painter.setPen(Qt::NoPen);
    // Uses the same plot and scale as the grid, so segments line up with the ticks. Drawn last,
    // the bars cover the grid lines.
    const QList<QList<QRectF>> segments = stackedBarRects(values(), rows, scale, plot.left(), plot.right(),
                                                          m_style.barThickness);
    for (const QList<QRectF>& row : segments)
        for (int s = 0; s < row.size(); ++s)
            if (row[s].width() > 0)
                painter.fillRect(row[s], m_series[s].color);
}

ChartTable StackedBarChart::accessibleTable() const
{
    ChartTable table;
    table.columns.append(m_rowTitle);
    for (const Series& s : m_series)
        table.columns.append(s.name);
    const QRectF plot = plotRect();
    const BandScale rows = rowScale(plot);
    const QList<QList<double>> all = values();
    for (int r = 0; r < m_rows.size(); ++r) {
        ChartTable::Row row;
        // The full label is preferred because the drawn one may be shortened.
        row.cells.append(m_rows[r].fullLabel.isEmpty() ? m_rows[r].label : m_rows[r].fullLabel);
        // The padded values give each row one cell per series, matching the columns after the row
        // title.
        for (double v : all[r])
            row.cells.append(formatInteger(saturatingRound<qint64>(v)));
        // The rectangle takes the whole slot across the widget, so it encloses the row's label as
        // well as its bar.
        row.rect = QRectF(0, rows.start + r * rows.slotWidth(), width(), rows.slotWidth());
        table.rows.append(row);
    }
    return table;
}
