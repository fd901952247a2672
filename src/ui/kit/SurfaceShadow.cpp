/*
 * Paints the drop shadows of another widget from a sibling stacked behind it. The event filter
 * watches the surface, and follow() takes over its parent, geometry, stacking and visibility when
 * movesCompanions() accepts an event. spread() ties placing to painting: follow() enlarges the
 * widget by these margins, and paintEvent() uses the same margins to find the surface's rectangle
 * inside it, so both must go on using one calculation. Each layer is then painted through a cached
 * patch of its own.
 */
#include "ui/kit/SurfaceShadow.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/CompanionEvents.h"
#include "ui/kit/SoftShadow.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// `surface` must not be null, since its parent is read at once. One null image is made per layer;
// the layers never change afterwards, so m_patches[i] stays the cache of m_layers[i].
SurfaceShadow::SurfaceShadow(QWidget* surface, qreal cornerRadius, const QList<Layer>& layers)
    : QWidget(surface->parentWidget()), m_surface(surface), m_radius(cornerRadius), m_layers(layers),
      m_patches(layers.size())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hideFromAccessibility(this);
    surface->installEventFilter(this);
    // No event has arrived yet, so the first placing is done by hand.
    follow();
}

// Takes the largest need on each side over all layers. With a reach of 20 and an offset of (0, 4),
// the margins are 20 left and right, 16 above and 24 below. They start at zero, so an offset
// beyond the reach cannot make one negative.
QMargins SurfaceShadow::spread() const
{
    QMargins m;
    for (const Layer& layer : m_layers) {
        const int r = int(softShadowReach(layer.blurRadius));
        // Rounding the offset down here and up on the opposite side keeps a fractional shift
        // covered: 0.5 adds nothing on the left and 1 on the right.
        m.setLeft(qMax(m.left(), r - int(std::floor(layer.offset.x()))));
        m.setRight(qMax(m.right(), r + int(std::ceil(layer.offset.x()))));
        m.setTop(qMax(m.top(), r - int(std::floor(layer.offset.y()))));
        m.setBottom(qMax(m.bottom(), r + int(std::ceil(layer.offset.y()))));
    }
    return m;
}

void SurfaceShadow::follow()
{
    if (!m_surface)
        return;
    QWidget* parent = m_surface->parentWidget();
    // This comes before the placing, because the geometry is in the parent's coordinates and
    // stackUnder() needs a sibling. setParent() also hides the widget; the setVisible() at the end
    // shows it again.
    if (parentWidget() != parent)
        setParent(parent);
    if (!parent) {
        hide();
        return;
    }
    setGeometry(m_surface->geometry().marginsAdded(spread()));
    stackUnder(m_surface);
    // Asks about visibility relative to the parent, so a shadow under a parent that is still
    // hidden appears together with it.
    setVisible(m_surface->isVisibleTo(parent));
}

bool SurfaceShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_surface && movesCompanions(event))
        follow();
    // The base class returns false, so the surface still receives the event.
    return QWidget::eventFilter(watched, event);
}

// Large surfaces are drawn in nine pieces from one small blurred patch; a
// small surface's whole shadow is blurred once per size.
void SurfaceShadow::paintLayer(QPainter& painter, const Layer& layer, QImage& patch, const QRectF& surface)
{
    // True means the layer has been drawn from the small patch; otherwise the whole shadow is made
    // below, in the same cache slot.
    if (paintRoundedShadow(painter, surface, m_radius, layer.color, layer.blurRadius, layer.offset, patch))
        return;
    const qreal r = softShadowReach(layer.blurRadius);
    const qreal ratio = devicePixelRatioF();
    const QSizeF size = surface.size() + QSizeF(2 * r, 2 * r);
    const QSize pixels = (size * ratio).toSize();
    // Size and pixel ratio are enough as a key, because radius, colour and blur are fixed at
    // construction. A 100 by 40 surface with a reach of 20 at ratio 2 needs 280 by 160 pixels.
    if (patch.size() != pixels || patch.devicePixelRatio() != ratio) {
        patch = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        patch.setDevicePixelRatio(ratio);
        patch.fill(Qt::transparent);
        QPainter p(&patch);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(r, r), surface.size()), m_radius, m_radius);
        // Blurred without the offset, which is added when the image is placed.
        paintSoftShadow(p, shape, layer.color, layer.blurRadius, QPointF(0, 0));
    }
    painter.drawImage(surface.topLeft() + layer.offset - QPointF(r, r), patch);
}

void SurfaceShadow::paintEvent(QPaintEvent* event)
{
    if (!m_surface)
        return;
    const QMargins m = spread();
    const QRectF surface(m.left(), m.top(), m_surface->width(), m_surface->height());
    QRegion region = event->region();
    if (m_opaqueInside) {
        // The whole pixels inside the straight edges, clear of the corners.
        const int r = int(std::ceil(m_radius));
        const QRect inside = m_surface->rect().translated(m.left(), m.top());
        // Removes two overlapping bands that form a cross. For a 100 by 40 surface with radius 10
        // they are 80 by 40 and 100 by 20, which leaves the four 10 by 10 corners and everything
        // outside the surface.
        region -= QRegion(inside.adjusted(r, 0, -r, 0)) + QRegion(inside.adjusted(0, r, 0, -r));
        if (region.isEmpty())
            return;
    }
    QPainter painter(this);
    // The layers draw their full extent, so the reduced region takes effect only through this
    // clip.
    if (m_opaqueInside)
        painter.setClipRegion(region);
    for (qsizetype i = 0; i < m_layers.size(); ++i)
        paintLayer(painter, m_layers[i], m_patches[i], surface);
}
