#pragma once

#include "ui/scenes/Vec3.h"

#include <QPainterPath>
#include <QPointF>

#include <cmath>
#include <numbers>

// A scene point after projection: its canvas position and its distance from
// the camera along the view axis. Points too close to (or behind) the camera
// are not visible and are never drawn, not clipped.
struct ProjectedPoint
{
    QPointF pos;
    double depth = 0;
    bool visible = false;
};

// The perspective camera of the backdrops: it sits at +distance on the z axis
// and looks toward -z; focal length in canvas units.
struct ScenePerspective
{
    double width = 0;
    double height = 0;
    double distance = 0;
    double focal = 0;

    // Projects a point already turned into camera orientation.
    ProjectedPoint project(Vec3 q) const
    {
        const double depth = distance - q.z;
        if (!(depth > 0.1))
            return {{}, depth, false};
        return {{width / 2 + q.x * focal / depth, height / 2 - q.y * focal / depth}, depth, true};
    }
};

// The fractional part of a phase that only grows with time.
inline double phaseFraction(double x)
{
    return x - std::trunc(x);
}

// A ring's outline through `segments` + 1 points from angle 0 round to 2π,
// each projected by `project(angle)`; points that are not visible are left
// out and the line joins the visible ones on either side.
template <class Project>
QPainterPath projectedLoop(int segments, Project project)
{
    QPainterPath loop;
    bool started = false;
    for (int j = 0; j <= segments; ++j) {
        const double a = j * 2 * std::numbers::pi / segments;
        const ProjectedPoint q = project(a);
        if (!q.visible)
            continue;
        if (started) {
            loop.lineTo(q.pos);
        } else {
            loop.moveTo(q.pos);
            started = true;
        }
    }
    return loop;
}
