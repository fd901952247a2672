/*
 * Turns a chart's list of points into what drawing needs: labels, values, axis range, label
 * spacing, the peak and lookup by index. The functions keep no state and leave their input
 * untouched, so the charts can call them in any order.
 */
#include "pages/analytics/ChartSeries.h"

#include "ui/charts/BandScale.h"

#include <algorithm>

namespace ChartSeries {

bool isEmpty(const QList<ChartDatum>& points)
{
    return std::none_of(points.begin(), points.end(), [](const ChartDatum& p) { return p.value != 0; });
}

int dailyLabelStride(int count)
{
    // 30 points need a step of 4, which labels slots 0, 4, … 28.
    return labelStride(count, 8);
}

QList<int> labelledSlots(int count, int stride)
{
    return labelledIndices(count, std::max(1, stride));
}

std::optional<qint64> peakIndex(const QList<ChartDatum>& points)
{
    const ChartDatum* kept = nullptr;
    for (const ChartDatum& point : points) {
        // Strictly greater, so the earlier of two equal peaks wins: 3, 7, 7 yields the second
        // point.
        if (!kept || point.value > kept->value)
            kept = &point;
    }
    if (!kept || !(kept->value > 0))
        return std::nullopt;
    return kept->index;
}

std::pair<double, double> xDomain(int count)
{
    return {-0.5, count - 0.5};
}

QStringList labels(const QList<ChartDatum>& points)
{
    QStringList list;
    list.reserve(points.size());
    for (const ChartDatum& point : points)
        list.append(point.label);
    return list;
}

QList<double> values(const QList<ChartDatum>& points)
{
    QList<double> list;
    list.reserve(points.size());
    for (const ChartDatum& point : points)
        list.append(point.value);
    return list;
}

std::optional<ChartDatum> pointAt(const QList<ChartDatum>& points, qint64 index)
{
    for (const ChartDatum& point : points) {
        if (point.index == index)
            return point;
    }
    return std::nullopt;
}

} // namespace ChartSeries
