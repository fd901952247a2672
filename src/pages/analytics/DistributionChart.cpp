/*
 * Shows counts per slot as bars in a CategoryChart, or a text when every count is 0. The
 * constructor fixes the highlighting, the tooltip and the label step; setPoints hands over new
 * axes, categories and bars and picks which of the two stacked widgets is visible. The tooltip and
 * peakIndex both read the stored m_points, so they follow the latest setPoints call.
 */
#include "pages/analytics/DistributionChart.h"

#include "model/SaturatingCast.h"
#include "pages/analytics/ChartSeries.h"
#include "pages/analytics/EmptyChartText.h"
#include "ui/charts/CategoryChart.h"
#include "ui/kit/Formatters.h"

#include <QStackedLayout>

#include <cmath>

// A step below 1 is raised to 1, which labels every slot; a step of 3 over 24 slots labels 0, 3, …
// 21.
DistributionChart::DistributionChart(const QColor& color, int labelStride, int height, QWidget* parent)
    : QWidget(parent), m_color(color), m_labelStride(std::max(1, labelStride))
{
    setFixedHeight(height);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_plot = new CategoryChart(this);
    m_plot->setObjectName(QStringLiteral("distributionChartPlot"));
    m_plot->setAccessibleName(QStringLiteral("Messages"));
    m_plot->setCategoryTitle(QStringLiteral("Slot"));
    CategoryChart::Selection selection;
    selection.ruleVisible = false;
    selection.emphasis = CategoryChart::Emphasis::PeakAndSelected;
    selection.dimmedOpacity = 0.3;
    m_plot->setSelectionStyle(selection);
    m_plot->setAnnotator(
        [this](int category) -> std::optional<CategoryChart::Annotation> {
            const std::optional<ChartDatum> point = ChartSeries::pointAt(m_points, category);
            if (!point)
                return std::nullopt;
            ChartTooltip tip;
            tip.title = point->label;
            // Values arrive as doubles, and a plain cast of one outside the qint64 range would be
            // undefined behaviour, hence the saturating cast before formatting.
            tip.rows.append(ChartTooltip::Row{m_color, QStringLiteral("Messages"),
                                              formatInteger(saturatingCast<qint64>(point->value))});
            return CategoryChart::Annotation{tip, TooltipSide::Above};
        },
        ChartTooltip::Style{}, 4);
    m_stack->addWidget(m_plot);

    m_empty = new EmptyChartText(this);
    m_stack->addWidget(m_empty);
    // Runs last because it needs both stacked widgets in place.
    setPoints({});
}

void DistributionChart::setPoints(const QList<ChartDatum>& points)
{
    m_points = points;
    CategoryChart::Axes axes;
    axes.desiredValueTicks = 4;
    // Fixed to true, as the values are message counts; DailyChart works this out from its points
    // instead.
    axes.integral = true;
    axes.categoryLabelStride = m_labelStride;
    m_plot->setAxes(axes);
    m_plot->setCategories(ChartSeries::labels(points));
    CategoryChart::Series series;
    series.name = QStringLiteral("Messages");
    series.color = m_color;
    series.style = CategoryChart::MarkStyle::Bar;
    series.values = ChartSeries::values(points);
    series.barWidthFraction = 0.72;
    series.barCornerRadius = 4;
    m_plot->setSeries({series});
    m_stack->setCurrentWidget(ChartSeries::isEmpty(points) ? static_cast<QWidget*>(m_empty) : m_plot);
}

std::optional<qint64> DistributionChart::peakIndex() const
{
    return ChartSeries::peakIndex(m_points);
}

bool DistributionChart::isShowingEmpty() const
{
    return m_stack->currentWidget() == m_empty;
}
