#pragma once

#include "model/DashboardRecords.h"

#include <QColor>
#include <QWidget>

class CategoryChart;
class FootLine;

// The "Total sent" tile's trend: the daily counts as a 32-point area under a
// line, with a dot on the last day; no axes. With fewer than two days it
// reads "No recent trend" instead.
//
// Object names: "sparklineChart", "sparklineEmpty".
class Sparkline : public QWidget
{
    Q_OBJECT
public:
    static constexpr int chartHeight = 32;

    explicit Sparkline(const QColor& accent, QWidget* parent = nullptr);

    void setPoints(const QList<ChartPoint>& points, const QString& accessibleName);
    bool showsChart() const;
    CategoryChart* chart() const { return m_chart; }

private:
    QColor m_accent;
    CategoryChart* m_chart;
    FootLine* m_empty;
};
