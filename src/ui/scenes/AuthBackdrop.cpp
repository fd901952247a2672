#include "ui/scenes/AuthBackdrop.h"

#include "ui/kit/Prepared.h"
#include "ui/scenes/BackdropSprites.h"
#include "ui/scenes/CommNetworkScene.h"

#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <map>
#include <tuple>

namespace {

// A soft glow: a disc blurred with radius 60 (taken as a Gaussian of sigma
// 30), drawn from an image made once per pixel ratio. The blur leaves nothing
// finer than a few pixels, so the image is made at a quarter of the size and
// drawn smoothly scaled up.
struct Glow
{
    double diameter;
    QColor color;  // with the glow's opacity
};

QColor glowColor(QRgb rgb, float opacity)
{
    QColor color(rgb);
    color.setAlphaF(opacity);
    return color;
}

constexpr double glowSigma = 30;
constexpr double glowSpriteScale = 0.25;
const Glow leadingGlow{320, glowColor(0xF85A40, 0.2f)};
const Glow cornerGlow{288, glowColor(0xFFC845, 0.15f)};

double glowExtent(const Glow& glow)
{
    return glow.diameter + 6 * glowSigma;
}

// Kept for the process, per glow and pixel ratio: a resize repaints the
// layer, not the blur. Made on the pool when a backdrop is built, they are
// ready by its first frame, which they held up by about 2 ms. Locked: frames
// may be drawn on a pool thread.
Prepared<QImage> glowSprite(const Glow& glow, double dpr)
{
    static QMutex lock;
    static std::map<std::tuple<double, QRgb, double>, Prepared<QImage>> sprites;
    const QMutexLocker locked(&lock);
    Prepared<QImage>& sprite = sprites[{glow.diameter, glow.color.rgba(), dpr}];
    if (!sprite.isValid()) {
        const double scale = dpr * glowSpriteScale;
        const int side = int(std::ceil(glowExtent(glow) * scale));
        const double radius = glow.diameter / 2 * scale;
        const QColor color = glow.color;
        sprite = Prepared<QImage>([=] { return BackdropSprites::blurredDisc(side, radius, glowSigma * scale, color); });
    }
    return sprite;
}

void drawGlow(QPainter& painter, const Glow& glow, QPointF centre)
{
    const double dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const double extent = glowExtent(glow);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(centre.x() - extent / 2, centre.y() - extent / 2, extent, extent),
                      glowSprite(glow, dpr).value());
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
    for (const Glow* glow : {&leadingGlow, &cornerGlow})
        glowSprite(*glow, devicePixelRatio());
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
    drawGlow(painter, leadingGlow, QPointF(160 - 96, h / 2 - 40));
    drawGlow(painter, cornerGlow, QPointF(w - 144 + 80, h - 144 - 40));
}

void AuthBackdrop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scene->setGeometry(rect());
}
