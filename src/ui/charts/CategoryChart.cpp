/*
 * Paints values over category slots and maps the pointer back to a slot. The setters that change
 * the picture store their input and request a repaint; paintEvent blends old and new series,
 * derives the plot from the widest value label, then paints axes, series and selection in that
 * order. Painting, hit testing and the tooltip's place share layout(valueScale()), so they agree
 * in mid-transition, while accessibleTable() uses the target scale. A running change lives in
 * m_from, m_fromScale and m_progress, where a progress of 1 means at rest.
 */
#include "ui/charts/CategoryChart.h"

#include "model/SaturatingCast.h"
#include "ui/charts/CurvePaths.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int transitionMs = 300;
constexpr qreal labelGap = 6;       // between value labels and the plot, and under the plot
constexpr qreal bareInset = 3;      // around a plot without axes, so thick lines are not cut
constexpr qreal ruleWidth = 1;
constexpr qreal ruleDash = 4;
constexpr qreal gridDash = 3;

// A dashed line as its dashes: drawn as plain short lines, which Qt's
// raster engine draws far faster than a dashed pen.
void drawDashedLine(QPainter& painter, const QLineF& line, const QColor& color, qreal width, qreal dash)
{
    // Flat caps end each dash at its own length; square or round caps would reach into the gaps.
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(strokeSegments(QPolygonF{line.p1(), line.p2()}, {dash, dash}));
}

// Solves area = π·r² for r, so an area of 50 gives a radius of about 4.
qreal symbolRadius(qreal area)
{
    return std::sqrt(area / M_PI);
}

// Blends value by value: from 10 to 20 at t = 0.25 gives 12.5. Lists of different lengths have no
// pairing by index, so the new values apply at once.
QList<double> lerp(const QList<double>& from, const QList<double>& to, qreal t)
{
    if (from.size() != to.size())
        return to;
    QList<double> mixed(to.size());
    for (qsizetype i = 0; i < to.size(); ++i)
        mixed[i] = from[i] + (to[i] - from[i]) * t;
    return mixed;
}

} // namespace

CategoryChart::CategoryChart(QWidget* parent) : ChartView(parent)
{
    setObjectName(QStringLiteral("categoryChart"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would
    // select nothing.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_transition.setStartValue(0.0);
    m_transition.setEndValue(1.0);
    m_transition.setDuration(transitionMs);
    m_transition.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        update();
    });
    // Dropping m_from ends the fade-out of removed series. stop() in mid-course does not emit
    // finished, so setSeries resets this state itself.
    connect(&m_transition, &QVariantAnimation::finished, this, [this] {
        m_progress = 1;
        m_from.clear();
        update();
    });
}

void CategoryChart::setCategories(const QStringList& categories, const SlotMapping& mapping)
{
    // A selection follows its category's name into the new list, as the
    // pointer still rests on that day; it ends when the name is gone.
    std::optional<int> selected;
    // The name must be looked up before m_categories is replaced. If names repeat, the first match
    // takes the selection.
    if (m_selected) {
        const int index = int(categories.indexOf(m_categories.value(*m_selected)));
        if (index >= 0)
            selected = index;
    }
    m_categories = categories;
    m_mapping = mapping;
    tableChanged();
    setSelectedCategory(selected);
    update();
}

// Setting the series already held returns early, so it neither restarts nor cuts short a running
// transition towards them. A hidden chart takes new series at once, even when asked to animate.
void CategoryChart::setSeries(const QList<Series>& series, bool animated)
{
    if (series == m_series)
        return;
    if (animated && isVisible()) {
        // Both snapshots depend on m_series and m_progress, so they come before either is
        // overwritten. Taken in mid-transition, they hold the blended state on screen, and the new
        // transition continues from there without a jump.
        m_from = drawnSeries();
        m_fromScale = valueScale();
        m_progress = 0;
        m_series = series;
        m_transition.stop();
        m_transition.start();
    } else {
        m_transition.stop();
        m_from.clear();
        m_progress = 1;
        m_series = series;
    }
    tableChanged();
    update();
}

void CategoryChart::setAxes(const Axes& axes)
{
    m_axes = axes;
    tableChanged();
    update();
}

// Turning selection off also clears the current one. The flag gates the pointer alone:
// setSelectedCategory does not check it.
void CategoryChart::setSelectionStyle(const Selection& selection)
{
    m_selection = selection;
    if (!selection.enabled)
        setSelectedCategory(std::nullopt);
    update();
}

void CategoryChart::setAnnotator(Annotator annotator, const ChartTooltip::Style& style, qreal gap)
{
    m_annotator = std::move(annotator);
    m_tooltipStyle = style;
    m_tooltipGap = gap;
    // The cached shadow belongs to the previous tooltip style, so it is dropped along with it.
    m_tooltipShadow = {};
    update();
}

// No repaint is needed, as the title appears in the accessible table and not in the drawing.
void CategoryChart::setCategoryTitle(const QString& title)
{
    m_categoryTitle = title;
    tableChanged();
}

// An index outside the categories counts as no selection. The early return means the signal is
// emitted on a real change, not on each pointer move within one slot.
void CategoryChart::setSelectedCategory(std::optional<int> category)
{
    if (category && (*category < 0 || *category >= m_categories.size()))
        category.reset();
    if (category == m_selected)
        return;
    m_selected = category;
    update();
    emit selectedCategoryChanged(m_selected.value_or(-1));
}

// Matches old and new series by name. In transition, the list holds the current series first, then
// the dropped ones on their way out, so the latter are painted on top. Just values and opacity are
// blended; colour, style and widths switch to the new series at once.
QList<CategoryChart::Drawn> CategoryChart::drawnSeries() const
{
    QList<Drawn> drawn;
    drawn.reserve(m_series.size() + m_from.size());
    if (m_progress >= 1) {
        for (const Series& s : m_series)
            drawn.append(Drawn{s, 1});
        return drawn;
    }
    const qreal t = m_progress;
    auto previous = [this](const QString& name) -> const Drawn* {
        for (const Drawn& d : m_from)
            if (d.series.name == name)
                return &d;
        return nullptr;
    };
    for (const Series& s : m_series) {
        Drawn d{s, t};
        if (const Drawn* before = previous(s.name)) {
            d.series.values = lerp(before->series.values, s.values, t);
            // Starts from the opacity on screen, which may be partial after an interrupted fade:
            // 0.4 at t = 0.5 gives 0.7.
            d.opacity = before->opacity + (1 - before->opacity) * t;
        }
        drawn.append(d);
    }
    for (const Drawn& before : m_from) {
        const bool kept = std::any_of(m_series.cbegin(), m_series.cend(),
                                      [&before](const Series& s) { return s.name == before.series.name; });
        if (!kept)
            drawn.append(Drawn{before.series, before.opacity * (1 - t)});
    }
    return drawn;
}

// Pools the final values of the current series, so they share one axis. Dropped series no longer
// count, even while they fade out.
ValueScale CategoryChart::targetScale() const
{
    QList<double> values;
    for (const Series& s : m_series)
        values.append(s.values);
    return ValueScale::forValues(values, m_axes.desiredValueTicks, m_axes.integral);
}

ValueScale CategoryChart::valueScale() const
{
    const ValueScale target = targetScale();
    return m_progress >= 1 ? target : m_fromScale.interpolated(target, m_progress);
}

// A custom formatter wins over the integral setting. Otherwise integral axes round to a whole
// number, and the rest show up to six significant digits in the default locale.
QString CategoryChart::valueText(double value) const
{
    if (m_axes.valueText)
        return m_axes.valueText(value);
    if (m_axes.integral)
        return formatInteger(saturatingRound<qint64>(value));
    return QLocale().toString(value, 'g', 6);
}

QString CategoryChart::categoryText(int category) const
{
    const QString name = m_categories.value(category);
    return m_axes.categoryText ? m_axes.categoryText(name) : name;
}

// Reserves room for the labels, then gives the remaining width to the slots. With labels 20 wide
// and a line height of 12, the plot is inset 26 at the left, 6 at the top and 18 at the bottom.
// The left inset follows the tick texts, so the plot can shift sideways while the scale slides.
CategoryChart::Layout CategoryChart::layout(const ValueScale& scale) const
{
    Layout result;
    result.scale = scale;
    QRectF plot = QRectF(rect());
    if (m_axes.visible) {
        const QFontMetricsF metrics(uiFont(m_axes.labelSize));
        qreal labelWidth = 0;
        for (double tick : scale.ticks)
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(valueText(tick)));
        const qreal line = metrics.height();
        // Half a line above, so the top tick's label is not cut.
        plot.adjust(std::ceil(labelWidth + labelGap), std::ceil(line / 2), -2, -std::ceil(line + labelGap));
    } else {
        plot.adjust(bareInset, bareInset, -bareInset, -bareInset);
    }
    result.plot = plot;
    result.band = BandScale{plot.left(), plot.width(), int(m_categories.size())};
    return result;
}

QRectF CategoryChart::plotRect() const
{
    return layout(valueScale()).plot;
}

BandScale CategoryChart::categoryScale() const
{
    return layout(valueScale()).band;
}

// Runs the annotator afresh on each call, which includes each repaint, so the annotator should be
// quick and must not depend on being called once per selection.
std::optional<CategoryChart::Annotation> CategoryChart::annotation() const
{
    if (!m_selected || !m_annotator)
        return std::nullopt;
    return m_annotator(*m_selected);
}

std::optional<QRectF> CategoryChart::tooltipRect() const
{
    const std::optional<Annotation> note = annotation();
    if (!note)
        return std::nullopt;
    // These placement arguments must stay the same as in paintSelection, or the reported rectangle
    // will differ from the drawn one.
    const Layout l = layout(valueScale());
    return placeTooltip(note->tooltip.size(m_tooltipStyle), l.band.center(*m_selected), l.plot.top(), note->side,
                        m_tooltipGap, QRectF(rect()));
}

// An empty optional equals no slot, so without a selection PeakAndSelected leaves just the peak
// opaque, whereas Selected leaves all bars opaque.
qreal CategoryChart::barOpacity(int slot, const std::optional<int>& peak) const
{
    switch (m_selection.emphasis) {
    case Emphasis::None:
        return 1;
    case Emphasis::Selected:
        return !m_selected || *m_selected == slot ? 1 : m_selection.dimmedOpacity;
    case Emphasis::PeakAndSelected:
        return slot == peak || slot == m_selected ? 1 : m_selection.dimmedOpacity;
    }
    return 1;
}

void CategoryChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<Drawn> drawn = drawnSeries();
    const Layout l = layout(valueScale());
    if (m_axes.visible)
        paintAxes(painter, l);

    // The peak comes from the first series' final values, not the blended ones, so the emphasis
    // does not hop between bars during a transition. The mapping turns the value's index into its
    // slot, which is what barOpacity compares.
    std::optional<int> peak;
    if (!m_series.isEmpty()) {
        if (const std::optional<int> first = peakIndex(m_series.first().values))
            peak = m_mapping.slot(*first);
    }
    for (const Drawn& d : drawn)
        paintSeries(painter, l, d, peak);
    paintSelection(painter, l, drawn);
}

void CategoryChart::paintAxes(QPainter& painter, const Layout& l) const
{
    const QFont font = uiFont(m_axes.labelSize);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const qreal line = metrics.height();

    for (double tick : l.scale.ticks) {
        // On the pixel grid, so a one-point line stays sharp.
        const qreal y = std::round(l.scale.map(tick, l.plot.bottom(), l.plot.top())) + 0.5;
        // A y of 41.3 becomes 41.5, so at a pixel ratio of 1 the line fills pixel row 41 exactly.
        drawDashedLine(painter, QLineF(l.plot.left(), y, l.plot.right(), y), m_axes.gridColor, 1, gridDash);
        // drawDashedLine leaves the grid pen on the painter, so the label colour is set again for
        // each tick.
        painter.setPen(m_axes.valueLabelColor);
        painter.drawText(QRectF(0, y - line / 2, l.plot.left() - labelGap, line), Qt::AlignRight | Qt::AlignVCenter,
                         valueText(tick));
    }

    const int count = int(m_categories.size());
    // A fixed stride above 0 wins. Otherwise 30 categories with 8 desired labels give a stride of
    // 4, labelling 0, 4, … 28.
    const int stride = m_axes.categoryLabelStride > 0 ? m_axes.categoryLabelStride
                                                      : labelStride(count, m_axes.desiredCategoryLabels);
    painter.setPen(m_axes.categoryLabelColor);
    const qreal top = l.plot.bottom() + labelGap;
    for (int index : labelledIndices(count, stride)) {
        const QString text = categoryText(index);
        // For a text wider than the chart, the inner max holds the upper bound at 0, since
        // std::clamp requires low <= high; the label then starts at the left edge.
        const qreal textWidth = metrics.horizontalAdvance(text) + 1;
        // Centred under its slot, but never past the chart's edges.
        const qreal left = std::clamp(l.band.center(index) - textWidth / 2, 0.0, std::max(0.0, width() - textWidth));
        painter.drawText(QRectF(left, top, textWidth, line), Qt::AlignCenter, text);
    }
}

// Draws one series between save and restore, so its opacity, pen and brush do not leak into the
// next. Bars finish early; areas fill first and then go on to the line code, which puts their
// outline on top.
void CategoryChart::paintSeries(QPainter& painter, const Layout& l, const Drawn& d,
                                const std::optional<int>& peak) const
{
    if (d.opacity <= 0)
        return;
    const Series& s = d.series;
    painter.save();
    painter.setOpacity(d.opacity);
    const qreal bottom = l.plot.bottom();
    const qreal top = l.plot.top();

    if (s.style == MarkStyle::Bar) {
        const QList<QRectF> bars = barRects(s.values, l.band, l.scale, bottom, top, s.barWidthFraction, m_mapping);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < bars.size(); ++i) {
            const QRectF& bar = bars[i];
            if (bar.height() <= 0 || bar.width() <= 0)
                continue;
            // Limits the radius to half of each side: a bar 6 wide and 3 high with a corner radius
            // of 4 gets 1.5.
            const qreal radius = std::min({s.barCornerRadius, bar.width() / 2, bar.height() / 2});
            // Multiplies the fade by the emphasis, as setOpacity replaces the previous value: half
            // faded in and dimmed to 0.45 gives 0.225.
            painter.setOpacity(d.opacity * barOpacity(m_mapping.slot(i), peak));
            painter.setBrush(s.color);
            painter.drawRoundedRect(bar, radius, radius);
        }
        painter.restore();
        return;
    }

    const QList<QPointF> points = pointPositions(s.values, l.band, l.scale, bottom, top, m_mapping);
    if (s.style == MarkStyle::Area) {
        // The area closes at the position of value 0, while the gradient spans the whole plot
        // height. A low curve therefore shows just the fainter part: with the default opacities,
        // halfway up is 0.135.
        const qreal baseline = l.scale.map(0, bottom, top);
        QLinearGradient fill(0, top, 0, bottom);
        fill.setColorAt(0, Palette::withAlpha(s.color, s.areaTopOpacity));
        fill.setColorAt(1, Palette::withAlpha(s.color, s.areaBottomOpacity));
        painter.fillPath(monotoneAreaPath(points, baseline), fill);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Palette::withAlpha(s.color, s.lineOpacity), s.lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(strokeSegments(monotonePolyline(points), s.dashPattern));
    // Marks the last value in list order. The dot ignores lineOpacity but still follows the
    // series' fade.
    if (s.lastPointSymbolArea > 0 && !points.isEmpty()) {
        const qreal r = symbolRadius(s.lastPointSymbolArea);
        painter.setPen(Qt::NoPen);
        painter.setBrush(s.color);
        painter.drawEllipse(points.last(), r, r);
    }
    painter.restore();
}

void CategoryChart::paintSelection(QPainter& painter, const Layout& l, const QList<Drawn>& drawn) const
{
    // Without an annotation nothing is drawn here, neither rule nor dots. With one, m_selected is
    // known to be set, which makes the dereference below valid.
    const std::optional<Annotation> note = annotation();
    if (!note)
        return;
    const int category = *m_selected;
    const qreal x = l.band.center(category);
    if (m_selection.ruleVisible) {
        drawDashedLine(painter, QLineF(x, l.plot.top(), x, l.plot.bottom()), m_selection.ruleColor, ruleWidth, ruleDash);
    }
    const QRectF box = placeTooltip(note->tooltip.size(m_tooltipStyle), x, l.plot.top(), note->side, m_tooltipGap,
                                    QRectF(rect()));
    // The tooltip goes before the dots, so a dot that overlaps the box stays visible on it.
    note->tooltip.paint(painter, box, m_tooltipStyle, &m_tooltipShadow);

    if (m_selection.pointSymbolArea <= 0)
        return;
    const qreal r = symbolRadius(m_selection.pointSymbolArea);
    painter.setPen(Qt::NoPen);
    for (const Drawn& d : drawn) {
        if (d.series.style == MarkStyle::Bar || d.opacity <= 0)
            continue;
        // The first value standing at the selected category.
        for (int i = 0; i < d.series.values.size(); ++i) {
            if (m_mapping.slot(i) != category)
                continue;
            // Dots fade with their series, so a dropped line does not leave a solid dot behind.
            painter.setOpacity(d.opacity);
            painter.setBrush(d.series.color);
            painter.drawEllipse(QPointF(x, l.scale.map(d.series.values[i], l.plot.bottom(), l.plot.top())), r, r);
            break;
        }
    }
    painter.setOpacity(1);
}

void CategoryChart::mouseMoveEvent(QMouseEvent* event)
{
    ChartView::mouseMoveEvent(event);
    // Just x decides, so the category labels below the plot select too, while the value labels at
    // the left lie outside the slots and clear the selection.
    if (m_selection.enabled)
        setSelectedCategory(categoryScale().indexAt(event->position().x()));
}

void CategoryChart::leaveEvent(QEvent* event)
{
    ChartView::leaveEvent(event);
    setSelectedCategory(std::nullopt);
}

// Describes the final content: values from m_series and geometry from the target scale, so the
// table does not vary with the progress of a transition.
ChartTable CategoryChart::accessibleTable() const
{
    ChartTable table;
    table.columns.append(m_categoryTitle);
    for (const Series& s : m_series)
        table.columns.append(s.name);
    const Layout l = layout(targetScale());
    for (int category = 0; category < m_categories.size(); ++category) {
        ChartTable::Row row;
        row.cells.append(m_categories[category]);
        for (const Series& s : m_series) {
            QString cell = QStringLiteral("—");
            // If several values map to one category, the first is reported, as with the selection
            // dots. A category without a value keeps the dash, so the row still has one cell per
            // column.
            for (int i = 0; i < s.values.size(); ++i) {
                if (m_mapping.slot(i) == category) {
                    cell = valueText(s.values[i]);
                    break;
                }
            }
            row.cells.append(cell);
        }
        const qreal slot = l.band.slotWidth();
        // The row's area is the full-height slot in widget coordinates, not the mark itself, so
        // small values are as easy to hit as large ones.
        row.rect = QRectF(l.band.start + category * slot, l.plot.top(), slot, l.plot.height());
        table.rows.append(row);
    }
    return table;
}
