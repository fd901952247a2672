#pragma once

#include "ui/scenes/CommNetworkModel.h"
#include "ui/scenes/ScenePerspective.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <vector>

class QPainter;

// Draws frames of a network model through the slowly turning camera. Keeps
// the sprites it draws with and scratch space between frames.
class CommNetworkRenderer
{
public:
    // tan 27.5°, half the vertical field of view of 55°.
    static constexpr double halfFieldTan = 0.5205670505517462;

    // Draws the frame at time t on a canvas of the size (in points) and eases
    // the model's tilt toward the pointer, given in [-1, 1] with +y up. A
    // canvas 1 point or less in either direction draws nothing. Returns a
    // rectangle (canvas units) that holds every pixel the frame painted.
    QRectF paint(QPainter& painter, QSizeF size, double t, CommNetworkModel& model, QPointF mouse);

    // The camera for a canvas: distance 10.5 for narrow columns, else 9.
    static ScenePerspective camera(QSizeF size);

    // How high the tower, the satellite (their rings at their largest) and
    // the two badges ever reach on a canvas of this size, over a whole turn
    // and at the strongest leans: the top of their band as a share of the
    // height, from the top. Positions scale with the height, so the share
    // holds for every canvas of the same camera. Costs a few milliseconds.
    static double landmarkTopShare(const CommNetworkModel& model, QSizeF size);

    // Where along its link a pulse or badge is at time t, in [0, 1).
    static double phase(double speed, double t0, double t);

private:
    struct VisibleNode
    {
        QPointF pos;
        double depth;
        int index;
    };

    const QImage& nodeSprite(const QColor& color);
    const QImage& shadowSprite();
    // A badge of the size S centred on the point: a blue disc with an
    // envelope (e-mail) or a green one with a chat bubble.
    // Returns the part of the canvas it painted.
    QRectF drawBadge(QPainter& painter, QPointF centre, double size, bool isEmail);

    QHash<QRgb, QImage> m_sprites;
    QImage m_shadow;
    std::vector<ProjectedPoint> m_projected;
    std::vector<VisibleNode> m_visible;
};
