#pragma once

#include "ui/scenes/CoreModel.h"
#include "ui/scenes/ScenePerspective.h"

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QPointF>
#include <QSizeF>

#include <vector>

class QPainter;

// Draws frames of a core sphere: dust, shells, pulse rings and markers.
class CoreRenderer
{
public:
    // tan 25°, half the vertical field of view of 50°.
    static constexpr double halfFieldTan = 0.46630765815499864;

    // A marker on its orbit as the frame sees it.
    struct Marker
    {
        QPointF pos;
        double scale = 0;
        double z = 0;
        QColor color;
    };

    // Draws the frame at time t on a canvas of the size (in points) and eases
    // the model's wobble. A canvas 1 point or less either way draws nothing.
    void paint(QPainter& painter, QSizeF size, double t, CoreModel& model);

    static ScenePerspective camera(QSizeF size);

    // Farthest first (ascending z), keeping the order of equal depths.
    static void sortByDepth(std::vector<Marker>& markers);

    // The band a stroke of the width covers along the closed outline through
    // the corners, mitred at each: a pulse ring filled, not stroked, at about
    // half the cost (Qt outlines each side and join of a stroke apart and
    // fills the overlapping pieces). Empty where a stroke would bevel a
    // corner, for a width under minBandWidth, or with fewer than three
    // corners: those are stroked.
    static QPainterPath ringBand(const QPolygonF& corners, double width);
    static constexpr double minBandWidth = 8;

private:
    void drawShell(QPainter& painter, const ScenePerspective& cam, const std::vector<Vec3>& verts,
                   const std::vector<CoreModel::Line>& lines, const Rotation3D& spin,
                   const Rotation3D& whole, const QColor& color);
    void drawMarker(QPainter& painter, const Marker& marker, CoreStyle style, double t);

    std::vector<ProjectedPoint> m_projected;
    std::vector<Marker> m_markers;
};
