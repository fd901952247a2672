#pragma once

#include "ui/scenes/CommNetworkModel.h"
#include "ui/scenes/ScenePerspective.h"

#include <QRectF>

class QPainter;
class QColor;

// The radio tower and the satellite of the network backdrop, drawn over
// everything else for one frame.
class NetworkLandmarks
{
public:
    NetworkLandmarks(const ScenePerspective& camera, const Rotation3D& rotation, double t,
                     const CommNetworkModel& model);

    // Mast, three bars, beacon and radio rings; nothing at all when a corner
    // of the mast is behind the camera. Both return a rectangle that holds
    // every pixel they painted.
    QRectF drawTower(QPainter& painter) const;

    // A turning, wobbling box with two panels, a dish and rings; a face with
    // a corner behind the camera is left out.
    QRectF drawSatellite(QPainter& painter) const;

    // What the tower and the satellite cover in this frame, their rings taken
    // at their largest.
    QRectF bounds() const;

private:
    // Mast, bars and beacon; box, panels and dish: what each covers, and
    // their drawing, which is left out when it would not show.
    QRectF towerBody() const;
    QRectF satelliteBody() const;
    void drawTowerBody(QPainter& painter, const QPointF (&corners)[4]) const;
    void drawSatelliteBody(QPainter& painter) const;
    void addPoint(QRectF& box, Vec3 p, double radius) const;
    // A point of the satellite, given in its own turning frame.
    Vec3 satellitePoint(Vec3 local) const;
    ProjectedPoint project(Vec3 p) const;
    // Three rings spreading from the centre in the plane z = centre.z and
    // fading out over the period.
    // Rings wholly outside `shown` (canvas units) are not drawn.
    QRectF drawRings(QPainter& painter, const QRectF& shown, Vec3 centre, double period, double growth,
                     const QColor& color) const;

    const ScenePerspective& m_camera;
    const Rotation3D& m_rotation;
    double m_t;
    const CommNetworkModel& m_model;
};
