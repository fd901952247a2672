/*
 * Turns values and scales into the rectangles and points of a chart's marks, and finds a mark
 * again by position or by largest value. The functions hold no state: slots come from a
 * SlotMapping, which fromLabels() can build, and pixel positions come from the scales.
 */
#include "ui/charts/MarkGeometry.h"

#include <QHash>

#include <algorithm>

Categories Categories::fromLabels(const QStringList& labels)
{
    Categories result;
    QHash<QString, int> index;
    result.mapping.slotOf.reserve(labels.size());
    for (const QString& label : labels) {
        auto it = index.constFind(label);
        if (it == index.constEnd()) {
            // The size before the append is the new name's position: labels a, b, a give slots 0,
            // 1, 0.
            it = index.insert(label, int(result.names.size()));
            result.names.append(label);
        }
        result.mapping.slotOf.append(*it);
    }
    return result;
}

QList<QRectF> barRects(const QList<double>& values, const BandScale& x, const ValueScale& y, double bottom,
                       double top, double widthFraction, const SlotMapping& mapping)
{
    QList<QRectF> rects;
    rects.reserve(values.size());
    const double width = x.slotWidth() * std::clamp(widthFraction, 0.0, 1.0);
    const double base = y.map(0, bottom, top);
    for (int i = 0; i < values.size(); ++i) {
        const int slot = mapping.slot(i);
        if (slot < 0 || slot >= x.count) {
            // An empty rectangle keeps rects[i] matched to values[i], and rectIndexAt() passes
            // over it.
            rects.append(QRectF());
            continue;
        }
        const double end = y.map(values[i], bottom, top);
        // The smaller pixel is the top edge: base 100 with end 40 gives top 40 and height 60,
        // while end 130 gives top 100 and height 30.
        rects.append(QRectF(x.center(slot) - width / 2, std::min(base, end), width, std::abs(end - base)));
    }
    return rects;
}

QList<QPointF> pointPositions(const QList<double>& values, const BandScale& x, const ValueScale& y, double bottom,
                              double top, const SlotMapping& mapping)
{
    QList<QPointF> points;
    points.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        const int slot = mapping.slot(i);
        // Skipped values leave no gap, so an index into the result can differ from the value's
        // index.
        if (slot >= 0 && slot < x.count)
            points.append(QPointF(x.center(slot), y.map(values[i], bottom, top)));
    }
    return points;
}

QList<QList<QRectF>> stackedBarRects(const QList<QList<double>>& rows, const BandScale& y, const ValueScale& x,
                                     double left, double right, double thickness)
{
    QList<QList<QRectF>> result;
    result.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        QList<QRectF> segments;
        const double top = y.center(r) - thickness / 2;
        double sum = 0;
        double start = x.map(0, left, right);
        for (double value : rows[r]) {
            // Mapping the running sum lets each segment start exactly where the last ended: values
            // 2, -1, 3 end at 2, 2 and 5.
            sum += std::max(0.0, value);
            const double end = x.map(sum, left, right);
            segments.append(QRectF(start, top, end - start, thickness));
            start = end;
        }
        result.append(segments);
    }
    return result;
}

std::optional<int> rectIndexAt(const QList<QRectF>& rects, const QPointF& point)
{
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF& r = rects[i];
        if (r.width() > 0 && r.height() > 0 && point.x() >= r.left() && point.x() < r.right()
            && point.y() >= r.top() && point.y() < r.bottom())
            return i;
    }
    return std::nullopt;
}

std::optional<int> peakIndex(const QList<double>& values)
{
    std::optional<int> peak;
    double best = 0;
    for (int i = 0; i < values.size(); ++i) {
        // Strictly greater keeps the first of equal peaks: 2, 5, 5 gives index 1, and values all
        // at or below 0 give none.
        if (values[i] > best) {
            best = values[i];
            peak = i;
        }
    }
    return peak;
}
