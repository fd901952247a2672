/*
 * Paints a gradient tile with its shadow and symbol in a widget of fixed size. That size is the
 * tile plus shadowMargins(), and tileRect() shifts the tile by the same margins, so the shadow has
 * room on each side. The heading buttons share makeGradient for their own fill.
 */
#include "ui/kit/GradientIconBadge.h"

#include "ui/kit/Palette.h"
#include "ui/kit/SoftShadow.h"
#include "ui/kit/Symbols.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr qreal shadowBlur = 8;
constexpr qreal shadowDrop = 4;
} // namespace

QLinearGradient makeGradient(const QList<QColor>& colors, const QPointF& start, const QPointF& end)
{
    QLinearGradient gradient(start, end);
    if (colors.size() == 1) {
        gradient.setColorAt(0, colors.first());
        gradient.setColorAt(1, colors.first());
    }
    // Stops are spaced evenly: three colours land at 0, 0.5 and 1. A single colour is handled
    // above because size() - 1 would be zero.
    for (qsizetype i = 0; colors.size() > 1 && i < colors.size(); ++i)
        gradient.setColorAt(qreal(i) / qreal(colors.size() - 1), colors[i]);
    return gradient;
}

GradientIconBadge::GradientIconBadge(const QString& systemImage, const QList<QColor>& colors,
                                     qreal size, QWidget* parent)
    : QWidget(parent), m_systemImage(systemImage), m_colors(colors), m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
}

QMargins GradientIconBadge::shadowMargins()
{
    const int spread = int(shadowBlur);
    // The downward drop moves room from top to bottom: 8 left and right, 4 above, 12 below.
    return QMargins(spread, spread - int(shadowDrop), spread, spread + int(shadowDrop));
}

QRectF GradientIconBadge::tileRect() const
{
    const QMargins m = shadowMargins();
    return QRectF(m.left(), m.top(), m_size, m_size);
}

QSize GradientIconBadge::sizeHint() const
{
    const QMargins m = shadowMargins();
    // Rounded up so that a fractional tile size is not cut at the edge.
    const int side = int(std::ceil(m_size));
    return QSize(side + m.left() + m.right(), side + m.top() + m.bottom());
}

void GradientIconBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = tileRect();
    const qreal radius = 0.3 * m_size;
    QPainterPath shape;
    shape.addRoundedRect(tile, radius, radius);

    // last() needs a colour; without one, only the white symbol is drawn.
    if (!m_colors.isEmpty()) {
        paintSoftShadow(painter, shape, Palette::withAlpha(m_colors.last(), 0.35), shadowBlur,
                        QPointF(0, shadowDrop));
        painter.fillPath(shape, makeGradient(m_colors, tile.topLeft(), tile.bottomRight()));
    }
    drawSymbol(painter, tile, m_systemImage, Qt::white, 0.42 * m_size, QFont::DemiBold);
}
