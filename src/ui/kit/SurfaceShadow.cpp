#include "ui/kit/SurfaceShadow.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/SoftShadow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

SurfaceShadow::SurfaceShadow(QWidget* surface, qreal cornerRadius, const QList<Layer>& layers)
    : QWidget(surface->parentWidget()), m_surface(surface), m_radius(cornerRadius), m_layers(layers),
      m_patches(layers.size())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hideFromAccessibility(this);
    surface->installEventFilter(this);
    follow();
}

QMargins SurfaceShadow::spread() const
{
    QMargins m;
    for (const Layer& layer : m_layers) {
        const int r = int(softShadowReach(layer.blurRadius));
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
    if (parentWidget() != parent)
        setParent(parent);
    if (!parent) {
        hide();
        return;
    }
    setGeometry(m_surface->geometry().marginsAdded(spread()));
    stackUnder(m_surface);
    setVisible(m_surface->isVisibleTo(parent));
}

bool SurfaceShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_surface) {
        switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        // Hidden or shown while its window is not on screen (no Show or Hide).
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Blurring a whole card on every resize is slow. The shadow of a rounded
// rectangle is the same along the straight part of each edge, so the shadow
// of a small rounded square (its corners plus a one-point middle) is blurred
// once and drawn in nine pieces, the middle ones stretched.
void SurfaceShadow::paintLayer(QPainter& painter, const Layer& layer, QImage& patch, const QRectF& surface)
{
    const qreal r = softShadowReach(layer.blurRadius);
    const qreal core = m_radius + r;  // corner piece, measured from the shape's edge
    const qreal side = 2 * core + 1;
    QPainterPath shape;
    if (surface.width() < side || surface.height() < side) {
        shape.addRoundedRect(surface, m_radius, m_radius);
        paintSoftShadow(painter, shape, layer.color, layer.blurRadius, layer.offset);
        return;
    }

    const qreal ratio = devicePixelRatioF();
    const qreal extent = side + 2 * r;
    if (patch.isNull() || patch.devicePixelRatio() != ratio) {
        patch = QImage((QSizeF(extent, extent) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        patch.setDevicePixelRatio(ratio);
        patch.fill(Qt::transparent);
        QPainter p(&patch);
        p.setRenderHint(QPainter::Antialiasing);
        shape.addRoundedRect(QRectF(r, r, side, side), m_radius, m_radius);
        paintSoftShadow(p, shape, layer.color, layer.blurRadius, QPointF(0, 0));
    }

    // Target and source edges: outer edge, end of the first corner piece,
    // start of the last one, outer edge (source in image pixels).
    const QRectF target = surface.translated(layer.offset).adjusted(-r, -r, r, r);
    const qreal corner = r + core;
    const qreal xs[] = {target.left(), target.left() + corner, target.right() - corner, target.right()};
    const qreal ys[] = {target.top(), target.top() + corner, target.bottom() - corner, target.bottom()};
    const qreal src[] = {0, corner * ratio, (extent - corner) * ratio, extent * ratio};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            painter.drawImage(QRectF(QPointF(xs[col], ys[row]), QPointF(xs[col + 1], ys[row + 1])), patch,
                              QRectF(QPointF(src[col], src[row]), QPointF(src[col + 1], src[row + 1])));
}

void SurfaceShadow::paintEvent(QPaintEvent*)
{
    if (!m_surface)
        return;
    QPainter painter(this);
    const QMargins m = spread();
    const QRectF surface(m.left(), m.top(), m_surface->width(), m_surface->height());
    for (qsizetype i = 0; i < m_layers.size(); ++i)
        paintLayer(painter, m_layers[i], m_patches[i], surface);
}
