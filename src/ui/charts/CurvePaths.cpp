/*
 * Turns points into smooth paths and cuts flattened curves into straight strokes.
 * monotoneTangents() picks one slope per point, appendCurve() turns neighbouring slopes into cubic
 * pieces, and the line and area paths differ in what they add around those pieces. The polyline is
 * the flattened line path, in the form strokeSegments() takes. Points are used in the order given;
 * nothing here sorts them.
 */
#include "ui/charts/CurvePaths.h"

#include <algorithm>
#include <cmath>

namespace {

double sign(double value)
{
    return value > 0 ? 1.0 : value < 0 ? -1.0 : 0.0;
}

// The slope between point i and point i + 1; 0 where they share an x.
double secant(const QList<QPointF>& p, int i)
{
    const double h = p[i + 1].x() - p[i].x();
    return h != 0 ? (p[i + 1].y() - p[i].y()) / h : 0.0;
}

// Expects the path to stand at the first point already, as each cubic starts where the last one
// ended.
void appendCurve(QPainterPath& path, const QList<QPointF>& points)
{
    const QList<double> m = monotoneTangents(points);
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[i + 1];
        // A cubic leaves its end towards the nearer control point, so controls a third of the way
        // across in x, moved in y by slope times that third, give the curve slopes m[i] and m[i +
        // 1].
        const double third = (b.x() - a.x()) / 3;
        path.cubicTo(QPointF(a.x() + third, a.y() + third * m[i]), QPointF(b.x() - third, b.y() - third * m[i + 1]), b);
    }
}

} // namespace

QList<double> monotoneTangents(const QList<QPointF>& points)
{
    const int n = int(points.size());
    QList<double> m(n, 0.0);
    if (n < 2)
        return m;
    if (n == 2) {
        m[0] = m[1] = secant(points, 0);
        return m;
    }
    for (int i = 1; i + 1 < n; ++i) {
        const double h0 = points[i].x() - points[i - 1].x();
        const double h1 = points[i + 1].x() - points[i].x();
        const double s0 = secant(points, i - 1);
        const double s1 = secant(points, i);
        const double p = (h0 + h1) != 0 ? (s0 * h1 + s1 * h0) / (h0 + h1) : 0.0;
        // Slopes 1 and 3 at equal spacing give p = 2 and a tangent of 2 * min(1, 3, 1) = 2. Slopes
        // of opposite sign cancel to 0, so the curve lies flat at a peak or dip.
        m[i] = (sign(s0) + sign(s1)) * std::min({std::abs(s0), std::abs(s1), 0.5 * std::abs(p)});
    }
    // At the ends the tangent mirrors its neighbour's about the end segment's
    // slope, which keeps it between 0 and 3 times that slope: still monotone.
    m[0] = points[1].x() != points[0].x() ? (3 * secant(points, 0) - m[1]) / 2 : m[1];
    m[n - 1] = points[n - 1].x() != points[n - 2].x() ? (3 * secant(points, n - 2) - m[n - 2]) / 2 : m[n - 2];
    return m;
}

QPainterPath monotoneLinePath(const QList<QPointF>& points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    appendCurve(path, points);
    return path;
}

QPainterPath monotoneAreaPath(const QList<QPointF>& points, double baseline)
{
    QPainterPath path;
    if (points.size() < 2)
        return path;
    path.moveTo(points.first().x(), baseline);
    path.lineTo(points.first());
    appendCurve(path, points);
    path.lineTo(points.last().x(), baseline);
    path.closeSubpath();
    return path;
}

QPolygonF monotonePolyline(const QList<QPointF>& points)
{
    if (points.size() == 1)
        return QPolygonF{points.first()};
    return monotoneLinePath(points).toSubpathPolygons().value(0);
}

QList<QLineF> strokeSegments(const QPolygonF& polyline, const QList<qreal>& dashPattern)
{
    QList<QLineF> segments;
    double patternLength = 0;
    for (qreal length : dashPattern)
        patternLength += std::max<qreal>(0, length);
    // A pattern that adds up to nothing would never advance the loop below, so it is drawn whole
    // as well.
    if (dashPattern.isEmpty() || !(patternLength > 0)) {
        for (qsizetype i = 0; i + 1 < polyline.size(); ++i)
            if (polyline[i] != polyline[i + 1])
                segments.append(QLineF(polyline[i], polyline[i + 1]));
        return segments;
    }

    int dash = 0;                              // index into the pattern
    double left = std::max<qreal>(0, dashPattern[0]);  // of the current dash or gap
    for (qsizetype i = 0; i + 1 < polyline.size(); ++i) {
        const QLineF piece(polyline[i], polyline[i + 1]);
        const double length = piece.length();
        double at = 0;
        // With the pattern 4, 2 a piece of length 10 gives strokes from 0 to 4 and 6 to 10, and
        // the next piece then begins in the gap.
        while (at < length) {
            const double step = std::min(left, length - at);
            if (dash % 2 == 0 && step > 0)
                segments.append(QLineF(piece.pointAt(at / length), piece.pointAt((at + step) / length)));
            at += step;
            left -= step;
            if (left <= 0) {
                dash = (dash + 1) % int(dashPattern.size());
                left = std::max<qreal>(0, dashPattern[dash]);
            }
        }
    }
    return segments;
}
