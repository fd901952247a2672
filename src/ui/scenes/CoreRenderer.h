#pragma once

#include "ui/scenes/CoreModel.h"
#include "ui/scenes/ScenePerspective.h"

#include <QColor>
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

private:
    void drawShell(QPainter& painter, const ScenePerspective& cam, const std::vector<Vec3>& verts,
                   const std::vector<CoreModel::Line>& lines, const Rotation3D& spin,
                   const Rotation3D& whole, const QColor& color);
    void drawMarker(QPainter& painter, const Marker& marker, CoreStyle style, double t);

    std::vector<ProjectedPoint> m_projected;
    std::vector<Marker> m_markers;
};
