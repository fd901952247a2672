/*
 * Hands each scene its colours, painters and opacity once; the scene calls the painters later,
 * whenever it paints. The painters use only the size they are given and, for the hero, a captured
 * colour, so they hold no state between calls.
 */
#include "ui/scenes/BackdropCompositions.h"

#include "ui/scenes/CommNetworkScene.h"
#include "ui/scenes/CoreScene.h"
#include "ui/kit/Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

void paintSheen(QPainter& p, QSizeF size)
{
    QLinearGradient diagonal(0, 0, size.width(), size.height());
    diagonal.setColorAt(0, Palette::withAlpha(Qt::white, 0.4));
    diagonal.setColorAt(0.5, Qt::transparent);
    diagonal.setColorAt(1, Palette::withAlpha(Palette::indigo200, 0.15));
    p.fillRect(QRectF(QPointF(0, 0), size), diagonal);
}

void paintSidebarBackground(QPainter& p, QSizeF size)
{
    QLinearGradient vertical(0, 0, 0, size.height());
    vertical.setColorAt(0, QColor(0x0B0D17));
    vertical.setColorAt(0.5, QColor(0x1E1B4B));
    vertical.setColorAt(1, QColor(0x0B0D17));
    p.fillRect(QRectF(QPointF(0, 0), size), vertical);
    // The radius stays 200 at every scene size: 100 from the corner the alpha is 0.06, and from
    // 200 on the vertical gradient shows unchanged.
    QRadialGradient corner(QPointF(0, 0), 200);
    corner.setColorAt(0, Palette::withAlpha(QColor(0xF85A40), 0.28));
    corner.setColorAt(0.5, Palette::withAlpha(QColor(0xFFC845), 0.06));
    corner.setColorAt(1, Qt::transparent);
    p.fillRect(QRectF(QPointF(0, 0), size), corner);
}

} // namespace

void composeWindowBackdrop(CommNetworkScene& scene)
{
    scene.setBackgroundColor(Palette::canvas);
    scene.setOverlayLayer(paintSheen);
    scene.setOpacity(0.6);
}

void composeSidebarBackdrop(CommNetworkScene& scene)
{
    // True holds because the vertical gradient fills the whole size with opaque stops; a
    // translucent stop there would break it.
    scene.setBackgroundLayer(paintSidebarBackground, true);
    scene.setOpacity(0.4);
}

void composeHeroBackdrop(CoreScene& scene, qreal cornerRadius)
{
    const QColor background = CoreScene::background(scene.style());
    scene.setBackgroundColor(background);
    // Captured by value, since the painter outlives this call. At height 400 the fade's alpha is
    // 0.4 at y = 200, 0.7 at 300 and 1 at the bottom, where the animation disappears.
    scene.setOverlayLayer([background](QPainter& p, QSizeF s) {
        QLinearGradient fade(0, 0, 0, s.height());
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(0.5, Palette::withAlpha(background, 0.4));
        fade.setColorAt(1, background);
        p.fillRect(QRectF(QPointF(0, 0), s), fade);
    });
    scene.setCornerRadius(cornerRadius);
}
