#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

// The one curve every line and area of the application's charts is drawn
// with: a monotone cubic through the points (Steffen's tangents). It passes
// through every point and never overshoots one: between two neighbours it
// stays within their values, so a day with no messages is never drawn below
// zero and a peak is never drawn higher than it was.

// The tangent (dy/dx) the curve has at each point. Points with the same x
// as their neighbour get a flat tangent there.
QList<double> monotoneTangents(const QList<QPointF>& points);

// The open curve through the points: nothing for no points, only a start for
// one point, a straight line for two.
QPainterPath monotoneLinePath(const QList<QPointF>& points);

// The same curve closed down to the horizontal line at `baseline`: the area
// under (or over) a series. Empty for fewer than two points.
QPainterPath monotoneAreaPath(const QList<QPointF>& points, double baseline);
