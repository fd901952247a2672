/*
 * Draws one series in a CategoryChart and swaps in a text when there is nothing to plot. The
 * constructor sets what stays fixed, such as the hover style and the tooltip; setPoints then
 * replaces axes, categories and series together. Both sides share m_points: setPoints fills it and
 * the tooltip callback reads it when it runs, so new points need no new callback.
 */
#include "pages/analytics/DailyChart.h"

#include "pages/analytics/ChartSeries.h"
#include "pages/analytics/EmptyChartText.h"
#include "ui/charts/CategoryChart.h"

#include <QStackedLayout>

#include <cmath>

namespace {

CategoryChart::MarkStyle markStyle(DailyChart::Style style)
{
    switch (style) {
    case DailyChart::Style::Bar:
        return CategoryChart::MarkStyle::Bar;
    case DailyChart::Style::Line:
        return CategoryChart::MarkStyle::Line;
    case DailyChart::Style::Area:
        return CategoryChart::MarkStyle::Area;
    }
    return CategoryChart::MarkStyle::Line;
}

bool allWhole(const QList<ChartDatum>& points)
{
    // True for an empty list as well. A single fractional value, as in 1, 2.5, 3, makes it false
    // for the whole series.
    return std::all_of(points.begin(), points.end(), [](const ChartDatum& p) { return std::trunc(p.value) == p.value; });
}

} // namespace

DailyChart::DailyChart(Style style, const QColor& color, Format format, const QString& seriesName, int height,
                       QWidget* parent)
    : QWidget(parent), m_style(style), m_color(color), m_format(std::move(format)), m_seriesName(seriesName)
{
    setFixedHeight(height);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_plot = new CategoryChart(this);
    m_plot->setObjectName(QStringLiteral("dailyChartPlot"));
    m_plot->setAccessibleName(seriesName);
    m_plot->setCategoryTitle(QStringLiteral("Day"));
    CategoryChart::Selection selection;
    selection.ruleColor = Palette::withAlpha(Palette::slate400, 0.6);
    selection.emphasis = style == Style::Bar ? CategoryChart::Emphasis::Selected : CategoryChart::Emphasis::None;
    selection.dimmedOpacity = 0.45;
    selection.pointSymbolArea = style == Style::Bar ? 0 : 70;
    m_plot->setSelectionStyle(selection);
    m_plot->setAnnotator(
        [this](int category) -> std::optional<CategoryChart::Annotation> {
            // The category is matched against each point's own index, not its place in the list,
            // so the two must agree for the tooltip to describe the hovered slot. A category
            // without a point gets no tooltip.
            const std::optional<ChartDatum> point = ChartSeries::pointAt(m_points, category);
            if (!point)
                return std::nullopt;
            ChartTooltip tip;
            tip.title = point->label;
            tip.rows.append(ChartTooltip::Row{m_color, m_seriesName, m_format(point->value)});
            return CategoryChart::Annotation{tip, TooltipSide::Above};
        },
        ChartTooltip::Style{}, 4);
    m_stack->addWidget(m_plot);

    m_empty = new EmptyChartText(this);
    m_stack->addWidget(m_empty);
    // Has to come after the plot, the stack and the empty text exist, since setPoints uses all
    // three. With no points the widget starts on the empty text.
    setPoints({});
}

void DailyChart::setPoints(const QList<ChartDatum>& points)
{
    m_points = points;
    CategoryChart::Axes axes;
    axes.desiredValueTicks = 4;
    axes.integral = allWhole(points);
    axes.categoryLabelStride = ChartSeries::dailyLabelStride(int(points.size()));
    m_plot->setAxes(axes);
    m_plot->setCategories(ChartSeries::labels(points));
    CategoryChart::Series series;
    series.name = m_seriesName;
    series.color = m_color;
    series.style = markStyle(m_style);
    series.values = ChartSeries::values(points);
    series.barWidthFraction = 0.7;
    series.barCornerRadius = 4;
    m_plot->setSeries({series});
    // The cast gives both branches a common pointer type. Negative values count as data, so -2, 0
    // still shows the plot.
    m_stack->setCurrentWidget(ChartSeries::isEmpty(points) ? static_cast<QWidget*>(m_empty) : m_plot);
}

bool DailyChart::isShowingEmpty() const
{
    return m_stack->currentWidget() == m_empty;
}
