#pragma once

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>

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

// Drawing a long curve as one path with an antialiased pen wider than a
// point is slow in Qt's raster engine (tens of milliseconds for a chart
// line); short straight lines with flat caps take a fast path. So lines are
// drawn as the flattened curve, cut into its straight pieces, and dashes
// are cut here rather than by the pen.

// The curve through the points flattened into a polyline (within half a
// point of the curve).
QPolygonF monotonePolyline(const QList<QPointF>& points);

// The straight pieces of a polyline, or with a dash pattern (on, off, …
// lengths in points, an even number of them, starting "on") only the pieces under the dashes, the
// pattern running on across corners. An empty pattern draws it whole.
QList<QLineF> strokeSegments(const QPolygonF& polyline, const QList<qreal>& dashPattern = {});
