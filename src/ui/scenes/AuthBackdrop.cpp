#include "ui/scenes/AuthBackdrop.h"

#include "ui/scenes/BackdropSprites.h"
#include "ui/scenes/CommNetworkScene.h"

#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <map>
#include <tuple>

namespace {

// A soft glow: a disc blurred with radius 60 (taken as a Gaussian of sigma
// 30), drawn from an image made once per pixel ratio. The blur leaves nothing
// finer than a few pixels, so the image is made at a quarter of the size and
// drawn smoothly scaled up: made full size, the two glows held up the first
// frame of the sign-in screen.
void drawGlow(QPainter& painter, QPointF centre, double diameter, QColor color, double opacity)
{
    constexpr double blurSigma = 30;
    constexpr double spriteScale = 0.25;
    const double dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const double extent = diameter + 6 * blurSigma;
    color.setAlphaF(float(opacity));
    // Kept for the process: a resize repaints the layer, not the blur.
    static std::map<std::tuple<double, QRgb, double>, QImage> sprites;
    QImage& sprite = sprites[{diameter, color.rgba(), dpr}];
    const double scale = dpr * spriteScale;
    if (sprite.isNull())
        sprite = BackdropSprites::blurredDisc(int(std::ceil(extent * scale)), diameter / 2 * scale,
                                              blurSigma * scale, color);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(centre.x() - extent / 2, centre.y() - extent / 2, extent, extent), sprite);
    painter.restore();
}

} // namespace

AuthBackdrop::AuthBackdrop(QWidget* parent)
    : QWidget(parent), m_scene(new CommNetworkScene(CommNetworkScene::Variant::dark, sceneFps, this))
{
    setObjectName(QStringLiteral("authBackdrop"));
    m_scene->setObjectName(QStringLiteral("authBackdropScene"));
    m_scene->setBackgroundLayer(&AuthBackdrop::paintBackground, true);
    m_scene->lower();
}

void AuthBackdrop::paintBackground(QPainter& painter, QSizeF size)
{
    const double w = size.width(), h = size.height();
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, QColor(0x0B0D17));
    gradient.setColorAt(0.5, QColor(0x1E1B4B));
    gradient.setColorAt(1, QColor(0x0B0D17));
    painter.fillRect(QRectF(QPointF(0, 0), size), gradient);

    // One at the leading edge, centred vertically; one in the bottom-trailing
    // corner; both moved by their offsets.
    drawGlow(painter, QPointF(160 - 96, h / 2 - 40), 320, QColor(0xF85A40), 0.2);
    drawGlow(painter, QPointF(w - 144 + 80, h - 144 - 40), 288, QColor(0xFFC845), 0.15);
}

void AuthBackdrop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scene->setGeometry(rect());
}
