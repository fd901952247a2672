#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

#include <optional>

// Sectors of a ring (a donut chart). Angles are in degrees, measured
// clockwise from twelve o'clock, as a reader goes round a clock face.
struct RingSector
{
    int index = 0;        // position of the value the sector shows
    double start = 0;     // degrees from twelve o'clock
    double sweep = 0;     // degrees, clockwise

    double end() const { return start + sweep; }

    friend bool operator==(const RingSector&, const RingSector&) = default;
};

// One sector per value above 0, in order from twelve o'clock, each spanning
// the full turn times its share of the sum of those values; together they
// close the circle exactly. No sectors when nothing is above 0.
QList<RingSector> ringSectors(const QList<double>& values);

// The outline of a sector between two radii around `center`. Each radial
// edge is moved `inset` points into the sector, so neighbours stand 2·inset
// apart; where the sector is too narrow for that at the inner radius its
// sides meet in a point. A sector of the full turn is a whole ring (no edges
// to inset). An inner radius of 0 gives a pie slice.
QPainterPath sectorPath(const QPointF& center, double outerRadius, double innerRadius, const RingSector& sector,
                        double inset = 0);

// The sector under a point: the point's distance from the centre lies within
// [innerRadius, outerRadius] and its angle within [start, end) of a sector.
std::optional<int> sectorAt(const QList<RingSector>& sectors, const QPointF& center, double innerRadius,
                            double outerRadius, const QPointF& point);

// The angle of a point about the centre, clockwise from twelve o'clock, in [0, 360).
double clockAngle(const QPointF& center, const QPointF& point);
