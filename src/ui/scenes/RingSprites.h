#pragma once

#include "ui/scenes/ScenePerspective.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <optional>
#include <vector>

class QPainter;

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

// Stroked ellipses drawn from images: stroking a wide antialiased outline on
// every frame costs far more than drawing a picture of it. A picture is made
// per colour, shape (minor to major axis, in steps of 10 %, stretched to the
// exact shape when drawn), stroke width (to major axis) and size class, and
// the last few used are kept: enough for the rings of a scene through their
// whole cycle of growing.
class RingSprites
{
public:
    // Strokes the ellipse with a solid pen of the width (canvas units) in the
    // colour at the opacity, with the look of BackdropSprites::strokePen.
    void draw(QPainter& painter, const ScreenEllipse& ellipse, double width, const QColor& color,
              double opacity);

    // Pictures kept at most.
    static constexpr std::size_t capacity = 24;
    std::size_t size() const { return m_sprites.size(); }
    // Pictures made so far.
    std::size_t made() const { return m_made; }

private:
    struct Sprite
    {
        QRgb color;
        int shape;
        int stroke;
        QImage image;
        double semiMajor;  // in image pixels
        unsigned long long used;
    };

    std::vector<Sprite> m_sprites;
    unsigned long long m_uses = 0;
    std::size_t m_made = 0;
};
