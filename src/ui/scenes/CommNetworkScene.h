#pragma once

#include "ui/scenes/AnimatedScene.h"
#include "ui/scenes/CommNetworkModel.h"
#include "ui/scenes/CommNetworkRenderer.h"

#include <QPointF>
#include <QRect>

#include <functional>

// The animated network backdrop: the shared network of a look, turning slowly
// and leaning toward the pointer, redrawn at most maxFps times a second.
class CommNetworkScene : public AnimatedScene
{
    Q_OBJECT

public:
    using Variant = CommNetworkVariant;
    using MouseSource = std::function<QPointF()>;

    explicit CommNetworkScene(Variant variant, double maxFps = 30, QWidget* parent = nullptr);

    Variant variant() const { return m_variant; }
    CommNetworkModel& model() const { return m_model; }

    // Where the pointer is, each coordinate in [-1, 1] with +y up;
    // normalizedMousePosition() unless set (tests fix it).
    void setMouseSource(MouseSource source);

    // The network is laid out for a canvas this tall (at least the scene's
    // own height), from the top: a taller one puts it lower and larger, and
    // the scene shows its upper part. 0, the default, uses the scene's height.
    void setLayoutHeight(double height);
    double layoutHeight() const { return m_layoutHeight; }

    // The pointer relative to the active window, else to the primary screen;
    // (0, 0) with neither.
    static QPointF normalizedMousePosition();
    // The cursor (global, y down) relative to a frame: -1 at the left and
    // bottom edges, +1 at the right and top; outside the frame, the nearest
    // edge's value; (0, 0) for an empty frame.
    static QPointF normalizedMousePosition(QPointF cursor, const QRectF& frame);

protected:
    void prepareFrame() override;
    std::optional<QRectF> drawAnimation(QPainter& painter, QSizeF size, double t) override;

private:
    Variant m_variant;
    CommNetworkModel& m_model;
    CommNetworkRenderer m_renderer;
    MouseSource m_mouse;
    QPointF m_frameMouse;
    double m_layoutHeight = 0;
};
