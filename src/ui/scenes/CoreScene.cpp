/*
 * Hands each animation frame to the renderer along with the model this scene owns, so the wobble
 * eased in one frame is there for the next.
 */
#include "ui/scenes/CoreScene.h"

CoreScene::CoreScene(Style style, QWidget* parent)
    : AnimatedScene(maxFramesPerSecond, parent), m_model(style)
{
    setObjectName(QStringLiteral("coreScene"));
}

QColor CoreScene::background(Style style)
{
    return style == Style::tech ? QColor(0x0B0D1A) : QColor(0x0B1A12);
}

std::optional<QRectF> CoreScene::drawAnimation(QPainter& painter, QSizeF size, double t)
{
    m_renderer.paint(painter, size, t, m_model);
    // Its dust spreads over the whole scene.
    return std::nullopt;
}
