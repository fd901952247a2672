#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// How far the blur of a shadow reaches beyond (and into) its shape, in points.
qreal softShadowReach(qreal blurRadius);

// Paints the blurred shadow of `shape` (a drop shadow: colour, blur radius and
// offset in points), under whatever is drawn next. The painter's device must
// leave room for the blur around the shape.
void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QColor& color,
                     qreal blurRadius, const QPointF& offset);

// Paints the shadow of the rounded rectangle as paintSoftShadow does, from a
// blurred small rounded square kept in `patch` and drawn in nine pieces, the
// middle ones stretched: the shadow is the same all along the straight part
// of each edge, and blurring a whole large surface is slow. The patch is made
// when it is missing or of another pixel ratio; keep one per look. False
// (nothing painted) when the rectangle is too small for the pieces.
bool paintRoundedShadow(QPainter& painter, const QRectF& rect, qreal cornerRadius, const QColor& color,
                        qreal blurRadius, const QPointF& offset, QImage& patch);

// The patch paintRoundedShadow draws from, at a pixel ratio: made ahead (on
// another thread, say), it is used when its size and ratio match.
QImage roundedShadowPatch(qreal cornerRadius, const QColor& color, qreal blurRadius, qreal ratio);
