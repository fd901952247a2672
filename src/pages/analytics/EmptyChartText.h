#pragma once

#include <QWidget>

// What a chart shows when its series has nothing to plot: a faint chart
// symbol above "No data in this period", centred in the height the page gave
// the chart.
class EmptyChartText : public QWidget
{
    Q_OBJECT
public:
    static inline const QString text = QStringLiteral("No data in this period");

    explicit EmptyChartText(QWidget* parent = nullptr);
};
