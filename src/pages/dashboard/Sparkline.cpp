/*
 * Shows a list of daily counts as a small area chart, or a line of text when there are too few
 * points. Both widgets sit in the same column and setPoints makes exactly one of them visible. The
 * chart's fixed look is set once in the constructor, while its series is built anew on each call.
 */
#include "pages/dashboard/Sparkline.h"

#include "pages/dashboard/FootLine.h"
#include "ui/charts/CategoryChart.h"

#include <QVBoxLayout>

Sparkline::Sparkline(const QColor& accent, QWidget* parent)
    : QWidget(parent), m_accent(accent), m_chart(new CategoryChart(this)),
      m_empty(new FootLine(QStringLiteral("chart.xyaxis.line"), QStringLiteral("No recent trend"), this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chart);
    column->addWidget(m_empty, 0, Qt::AlignLeft | Qt::AlignBottom);

    m_chart->setObjectName(QStringLiteral("sparklineChart"));
    m_chart->setCategoryTitle(QStringLiteral("Day"));
    m_chart->setFixedHeight(chartHeight);
    CategoryChart::Axes axes;
    axes.visible = false;
    m_chart->setAxes(axes);
    CategoryChart::Selection selection;
    selection.enabled = false;
    m_chart->setSelectionStyle(selection);
    m_empty->setObjectName(QStringLiteral("sparklineEmpty"));
    // Starts with no points, so the empty text is what shows until real data arrives.
    setPoints({}, QString());
}

void Sparkline::setPoints(const QList<ChartPoint>& points, const QString& accessibleName)
{
    m_chart->setAccessibleName(accessibleName);
    // A line needs two points: a single day counts as no trend.
    const bool chart = points.size() >= 2;
    m_chart->setVisible(chart);
    m_empty->setVisible(!chart);
    QStringList days;
    CategoryChart::Series series;
    series.name = QStringLiteral("Sent");
    series.color = m_accent;
    series.style = CategoryChart::MarkStyle::Area;
    series.lineWidth = 2;
    series.lineOpacity = 0.55;
    series.areaTopOpacity = 0.22;
    series.areaBottomOpacity = 0;
    series.lastPointSymbolArea = 40;
    for (const ChartPoint& point : points) {
        days.append(QString::number(point.index));
        series.values.append(double(point.count));
    }
    m_chart->setCategories(days);
    // Below two points the series list is emptied too, so the hidden chart keeps no old values.
    m_chart->setSeries(chart ? QList<CategoryChart::Series>{series} : QList<CategoryChart::Series>{});
}

bool Sparkline::showsChart() const
{
    // Tests the explicit hidden flag, since isVisible() would also be false while a parent is not
    // shown yet.
    return !m_chart->isHidden();
}
