#include "ui/scenes/CommNetworkScene.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include <algorithm>

CommNetworkScene::CommNetworkScene(Variant variant, double maxFps, QWidget* parent)
    : AnimatedScene(maxFps, parent), m_variant(variant), m_model(CommNetworkModel::shared(variant))
{
    setObjectName(QStringLiteral("commNetworkScene"));
}

void CommNetworkScene::setMouseSource(MouseSource source)
{
    m_mouse = std::move(source);
}

QPointF CommNetworkScene::normalizedMousePosition(QPointF cursor, const QRectF& frame)
{
    if (!(frame.width() > 0) || !(frame.height() > 0))
        return {0, 0};
    const double x = 2 * (cursor.x() - frame.left()) / frame.width() - 1;
    const double y = 1 - 2 * (cursor.y() - frame.top()) / frame.height();
    return {std::clamp(x, -1.0, 1.0), std::clamp(y, -1.0, 1.0)};
}

QPointF CommNetworkScene::normalizedMousePosition()
{
    QRectF frame;
    if (const QWidget* active = QApplication::activeWindow())
        frame = active->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame = screen->geometry();
    else
        return {0, 0};
    return normalizedMousePosition(QCursor::pos(), frame);
}

void CommNetworkScene::prepareFrame()
{
    m_frameMouse = m_mouse ? m_mouse() : normalizedMousePosition();
}

void CommNetworkScene::drawAnimation(QPainter& painter, QSizeF size, double t)
{
    m_renderer.paint(painter, size, t, m_model, m_frameMouse);
}
