/*
 * Draws slices as a ring, fades between highlight states and lists the same slices as an
 * accessible table. Changes end in redraw(), which clears m_picture, and paintEvent() hands that
 * picture a callback to paintRing(). sectors() supplies both the painting and the table. The fade
 * moves m_progress from 0 to 1, which blends the look for m_previous into the look for
 * m_highlighted.
 */
#include "ui/charts/RingChart.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int fadeMs = 200;
} // namespace

RingChart::RingChart(const QString& keyTitle, const QString& valueTitle, QWidget* parent)
    : ChartView(parent), m_keyTitle(keyTitle), m_valueTitle(valueTitle)
{
    setObjectName(QStringLiteral("ringChart"));
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    m_fade.setDuration(fadeMs);
    m_fade.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        redraw();
    });
}

void RingChart::setSlices(const QList<Slice>& slices)
{
    // Equal slices stop here, so screen readers are not told of a reset that changed nothing.
    if (slices == m_slices)
        return;
    m_slices = slices;
    tableChanged();
    redraw();
}

void RingChart::setStyle(const Style& style)
{
    m_style = style;
    redraw();
}

void RingChart::setHighlighted(const std::optional<QString>& key)
{
    if (key == m_highlighted)
        return;
    // The old key is kept before it is overwritten, since paintRing() blends from it.
    m_previous = m_highlighted;
    m_highlighted = key;
    m_fade.stop();
    // A ring that is not visible skips the fade and takes the final look at once.
    if (isVisible()) {
        m_progress = 0;
        m_fade.start();
    } else {
        m_progress = 1;
    }
    redraw();
}

// One value per slice, in order, since callers use a sector's index to look up m_slices.
QList<RingSector> RingChart::sectors() const
{
    QList<double> values;
    values.reserve(m_slices.size());
    for (const Slice& slice : m_slices)
        values.append(slice.value);
    return ringSectors(values);
}

QPointF RingChart::center() const
{
    return QRectF(rect()).center();
}

qreal RingChart::outerRadius() const
{
    return std::min(width(), height()) / 2.0;
}

// Gives 1 for the highlighted slice, -1 for the others, and 0 while no key is set.
qreal RingChart::emphasis(int index, const std::optional<QString>& key) const
{
    if (!key)
        return 0;
    return m_slices[index].key == *key ? 1 : -1;
}

void RingChart::redraw()
{
    m_picture.clear();
    update();
}

void RingChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_picture.draw(painter, size(), devicePixelRatioF(), true, [this](QPainter& picture) { paintRing(picture); });
}

void RingChart::paintRing(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = center();
    const qreal outer = outerRadius();
    if (m_style.trackWidth > 0) {
        // The pen is centred on the ellipse, so the radius is pulled in by half its width: outer
        // 50 and width 10 give r = 45, covering 40 to 50.
        const qreal r = outer - m_style.trackWidth / 2;
        painter.setPen(QPen(m_style.trackColor, m_style.trackWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, r, r);
    }

    const QList<RingSector> all = sectors();
    // A lone sector has no neighbour to stand apart from.
    const qreal inset = all.size() > 1 ? m_style.inset : 0;
    painter.setPen(Qt::NoPen);
    for (const RingSector& sector : all) {
        // Blend the look before and after the latest change of highlight.
        const qreal before = emphasis(sector.index, m_previous);
        const qreal after = emphasis(sector.index, m_highlighted);
        // When the highlight moves between two slices, one goes from 1 to -1 and the other from -1
        // to 1; at progress 0.5 both stand at 0, the plain look.
        const qreal e = before + (after - before) * m_progress;
        const qreal grow = std::max(0.0, e);
        const qreal dim = std::max(0.0, -e);
        const qreal ratio = m_style.innerRatio + (m_style.highlightedInnerRatio - m_style.innerRatio) * grow;
        painter.setOpacity(1 - (1 - m_style.dimmedOpacity) * dim);
        painter.fillPath(sectorPath(c, outer, outer * ratio, sector, inset), m_slices[sector.index].color);
    }
}

ChartTable RingChart::accessibleTable() const
{
    ChartTable table;
    table.columns = {m_keyTitle, m_valueTitle};
    const QPointF c = center();
    const qreal outer = outerRadius();
    for (const RingSector& sector : sectors()) {
        const Slice& slice = m_slices[sector.index];
        ChartTable::Row row;
        row.cells = {slice.label, slice.valueText};
        // Uses the resting inner ratio, so a row's rectangle does not shift with the highlight.
        row.rect = sectorPath(c, outer, outer * m_style.innerRatio, sector).boundingRect();
        table.rows.append(row);
    }
    return table;
}
