#pragma once

#include <QColor>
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
