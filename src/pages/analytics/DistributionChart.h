#pragma once

#include "pages/analytics/AnalyticsFigures.h"

#include <QColor>
#include <QWidget>

#include <optional>

class CategoryChart;
class EmptyChartText;
class QStackedLayout;

// Message counts over slots (hours of the day, days of the week) as bars:
// the busiest slot (the first of the largest, when above 0) and the hovered
// one at full colour, the others at 30 %. Hovering shows a tooltip with the
// count, written with the locale's grouping. Every labelStride-th slot is
// labelled from slot 0. A series with nothing to plot shows EmptyChartText.
//
// Object names: the chart inside is "distributionChartPlot".
class DistributionChart : public QWidget
{
    Q_OBJECT
public:
    DistributionChart(const QColor& color, int labelStride, int height, QWidget* parent = nullptr);

    void setPoints(const QList<ChartDatum>& points);
    QList<ChartDatum> points() const { return m_points; }
    std::optional<qint64> peakIndex() const;
    bool isShowingEmpty() const;

    CategoryChart* plot() const { return m_plot; }
    EmptyChartText* emptyText() const { return m_empty; }

private:
    QColor m_color;
    int m_labelStride;
    QList<ChartDatum> m_points;
    QStackedLayout* m_stack;
    CategoryChart* m_plot;
    EmptyChartText* m_empty;
};
