/*
 * Turns values into clockwise ring sectors, outlines a sector as a painter path and finds the
 * sector under a point. The functions keep no state, and the RingSector list from ringSectors
 * feeds both drawing and hit testing. All of them share clock-face degrees; conversion to Qt's arc
 * angles happens just where a path is built.
 */
#include "ui/charts/RingGeometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double fullTurn = 360.0;

// Qt's arcs run counter-clockwise from three o'clock.
double qtAngle(double clockDegrees)
{
    return 90.0 - clockDegrees;
}

QPointF pointAt(const QPointF& center, double radius, double clockDegrees)
{
    const double radians = qDegreesToRadians(clockDegrees);
    return QPointF(center.x() + radius * std::sin(radians), center.y() - radius * std::cos(radians));
}

// The bounding square of the circle, which is the form QPainterPath takes for ellipses and arcs.
QRectF circle(const QPointF& center, double radius)
{
    return QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
}

// The angle by which a radial edge moved `inset` points sideways turns at `radius`.
double insetAngle(double inset, double radius)
{
    if (inset <= 0 || radius <= 0)
        return 0;
    // The edge stays parallel to its radius, so the angle grows towards the centre: an inset of 2
    // turns about 1.15° at radius 100 but 1.69° at radius 68. The cap at 1 keeps asin defined when
    // the inset exceeds the radius, giving 90°.
    return qRadiansToDegrees(std::asin(std::min(1.0, inset / radius)));
}

} // namespace

// For {1, 0, 3} the sum is 4: index 0 gets 0° to 90° and index 2 gets 90° to 360°. Skipped values
// leave a hole in the indices, so a sector's index is not its place in the list.
QList<RingSector> ringSectors(const QList<double>& values)
{
    double sum = 0;
    for (double value : values)
        if (value > 0 && std::isfinite(value))
            sum += value;
    QList<RingSector> sectors;
    if (!(sum > 0))
        return sectors;
    double before = 0;
    for (int i = 0; i < values.size(); ++i) {
        const double value = values[i];
        if (!(value > 0) || !std::isfinite(value))
            continue;
        // From running sums, so the last sector ends at exactly 360.
        const double start = fullTurn * before / sum;
        before += value;
        const double end = fullTurn * before / sum;
        sectors.append(RingSector{i, start, end - start});
    }
    // Multiplying and dividing can round the last end off 360, so the last sweep is whatever
    // remains. A single sector therefore gets exactly 360 and takes the whole-ring branch of
    // sectorPath.
    sectors.last().sweep = fullTurn - sectors.last().start;
    return sectors;
}

QPainterPath sectorPath(const QPointF& center, double outerRadius, double innerRadius, const RingSector& sector,
                        double inset)
{
    QPainterPath path;
    innerRadius = std::clamp(innerRadius, 0.0, outerRadius);
    if (outerRadius <= 0 || sector.sweep <= 0)
        return path;
    if (sector.sweep >= fullTurn) {
        // With odd-even filling the inner circle cuts a hole in the outer one.
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(circle(center, outerRadius));
        if (innerRadius > 0)
            path.addEllipse(circle(center, innerRadius));
        return path;
    }

    const double outerTrim = insetAngle(inset, outerRadius);
    if (2 * outerTrim >= sector.sweep)
        return path;  // too thin to show anything
    const double outerStart = sector.start + outerTrim;
    const double outerSweep = sector.sweep - 2 * outerTrim;
    path.arcMoveTo(circle(center, outerRadius), qtAngle(outerStart));
    // Qt counts positive sweeps counter-clockwise, so the outer arc runs clockwise with a negative
    // sweep and the inner arc comes back with a positive one.
    path.arcTo(circle(center, outerRadius), qtAngle(outerStart), -outerSweep);

    const double innerTrim = insetAngle(inset, innerRadius);
    const double middle = sector.start + sector.sweep / 2;
    if (innerRadius > 0 && 2 * innerTrim < sector.sweep) {
        const double innerEnd = sector.end() - innerTrim;
        path.lineTo(pointAt(center, innerRadius, innerEnd));
        path.arcTo(circle(center, innerRadius), qtAngle(innerEnd), sector.sweep - 2 * innerTrim);
    } else {
        // The inset edges meet before the inner radius (or the centre): on the
        // bisector, inset / sin(half the sweep) from the centre.
        const double half = qDegreesToRadians(sector.sweep / 2);
        // For a sweep of 60° and an inset of 10 the sides meet at 10 / sin 30° = 20 from the
        // centre. Without an inset they meet at the centre itself.
        const double apex = inset > 0 ? inset / std::sin(half) : 0.0;
        path.lineTo(pointAt(center, std::min(apex, outerRadius), middle));
    }
    path.closeSubpath();
    return path;
}

double clockAngle(const QPointF& center, const QPointF& point)
{
    const double dx = point.x() - center.x();
    const double dy = center.y() - point.y();
    // Passing dx before dy puts zero at the top and makes angles grow clockwise: a point straight
    // right gives 90, one straight left gives −90 and becomes 270.
    double degrees = qRadiansToDegrees(std::atan2(dx, dy));
    if (degrees < 0)
        degrees += fullTurn;
    // A tiny negative angle plus 360 can round to 360 itself, which would lie outside every
    // half-open sector.
    return degrees >= fullTurn ? 0.0 : degrees;
}

// Insets play no part here, so a point in the gap between two drawn sectors still hits one of
// them.
std::optional<int> sectorAt(const QList<RingSector>& sectors, const QPointF& center, double innerRadius,
                            double outerRadius, const QPointF& point)
{
    const double distance = std::hypot(point.x() - center.x(), point.y() - center.y());
    if (distance < innerRadius || distance > outerRadius)
        return std::nullopt;
    const double angle = clockAngle(center, point);
    for (const RingSector& sector : sectors)
        if (angle >= sector.start && angle < sector.end())
            return sector.index;
    return std::nullopt;
}
