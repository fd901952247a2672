#pragma once

#include "pages/analytics/AnalyticsFigures.h"

#include <QColor>
#include <QWidget>

#include <functional>

class CategoryChart;
class EmptyChartText;
class QStackedLayout;

// One series over consecutive labelled positions (days, recharge dates,
// contact-growth labels) as bars, a line or a filled area, at a fixed height.
// The pointer selects the slot under it: a dashed rule, a tooltip with the
// series' name and formatted value, and (line, area) a dot on the value;
// bars other than the hovered one fade to 45 %. At most 8 x-axis labels.
// A series with nothing above or below 0 shows EmptyChartText instead.
//
// Object names: the chart inside is "dailyChartPlot", the empty text
// "emptyChartText".
class DailyChart : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Bar, Line, Area };
    using Format = std::function<QString(double)>;

    DailyChart(Style style, const QColor& color, Format format, const QString& seriesName, int height,
               QWidget* parent = nullptr);

    void setPoints(const QList<ChartDatum>& points);
    QList<ChartDatum> points() const { return m_points; }
    Style style() const { return m_style; }
    bool isShowingEmpty() const;

    CategoryChart* plot() const { return m_plot; }
    EmptyChartText* emptyText() const { return m_empty; }

private:
    Style m_style;
    QColor m_color;
    Format m_format;
    QString m_seriesName;
    QList<ChartDatum> m_points;
    QStackedLayout* m_stack;
    CategoryChart* m_plot;
    EmptyChartText* m_empty;
};
