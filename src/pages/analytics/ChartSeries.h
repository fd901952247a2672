#pragma once

#include "pages/analytics/AnalyticsFigures.h"

#include <QList>
#include <QStringList>

#include <optional>

// The geometry rules the analytics charts share, as pure functions of their
// points.
namespace ChartSeries {

// Nothing to plot: no points, or every value exactly 0.
bool isEmpty(const QList<ChartDatum>& points);
// The x-axis label step of a daily chart: max(1, ⌈n / 8⌉), so at most 8 labels.
int dailyLabelStride(int count);
// The slots that carry an axis label: 0, s, 2s, … below n.
QList<int> labelledSlots(int count, int stride);
// The index of the first point holding the largest value, when it is above 0.
std::optional<qint64> peakIndex(const QList<ChartDatum>& points);
// The x domain: −0.5 … n − 0.5.
std::pair<double, double> xDomain(int count);

QStringList labels(const QList<ChartDatum>& points);
QList<double> values(const QList<ChartDatum>& points);
// The first point with that index.
std::optional<ChartDatum> pointAt(const QList<ChartDatum>& points, qint64 index);

} // namespace ChartSeries
