#pragma once

#include "ui/scenes/ScenePerspective.h"

#include <QPointF>

#include <optional>

// A circle of the scene seen through the camera: an ellipse on the canvas.
struct ScreenEllipse
{
    QPointF centre;
    double major = 0;  // semi-axes, canvas units
    double minor = 0;
    double angle = 0;  // of the major axis from +x, radians, canvas orientation (y down)
};

// The outline of the circle centre + cos(a)·u + sin(a)·v (all three already in
// camera orientation; u and v perpendicular, of the circle's radius) on the
// canvas. None when part of the circle is too close to or behind the camera,
// or when it is seen edge on.
std::optional<ScreenEllipse> projectedCircle(const ScenePerspective& camera, Vec3 centre, Vec3 u, Vec3 v);
