/*
 * Draws a symbol on a rounded tile through a cached picture. The setters change the stored look
 * and ask for a repaint; paintEvent then gathers that look and the button's state into a key, and
 * m_picture draws from it. The widget is as large as its tile, so a new tile also means a new
 * fixed size.
 */
#include "ui/kit/IconButton.h"

#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ToolTips.h"

#include <QPainter>
#include <QPainterPath>

IconButton::IconButton(const QString& symbol, const QString& accessibleName, QWidget* parent)
    : HoverTracking(parent), m_symbol(symbol), m_color(Palette::slate500),
      m_fill(Palette::slate100), m_hoverFill(Palette::slate200)
{
    setAccessibleName(accessibleName);
    setPlainToolTip(this, accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The default tile of 28 by 28 is already set at this point, so the button has a size before
    // setTile() is called.
    setFixedSize(sizeHint());
}

void IconButton::setSymbol(const QString& symbol, const QColor& color, qreal points, QFont::Weight weight)
{
    m_symbol = symbol;
    m_color = color;
    m_points = points;
    m_weight = weight;
    update();
}

void IconButton::setTile(const QSizeF& size, qreal radius, const QColor& fill, const QColor& hoverFill)
{
    m_tile = size;
    m_radius = radius;
    m_fill = fill;
    m_hoverFill = hoverFill;
    setFixedSize(sizeHint());
    // Needed even after setFixedSize(): a tile of the same size with other colours causes no
    // resize, and so no repaint.
    update();
}

QSize IconButton::sizeHint() const
{
    return QSize(int(std::ceil(m_tile.width())), int(std::ceil(m_tile.height())));
}

void IconButton::paintEvent(QPaintEvent*)
{
    // Over an animated backdrop this is painted on every frame: from a picture.
    QPainter painter(this);
    const bool lit = isHovered() || isDown();
    // The key holds each value the drawing below depends on, apart from size and pixel ratio,
    // which are passed beside it. Anything new that the lambda reads belongs here as well.
    const PictureKey key{lit, hasFocus(), m_symbol, m_color.rgba(), m_points, m_weight,
                         m_tile, m_radius, m_fill.rgba(), m_hoverFill.rgba()};
    m_picture.draw(painter, size(), devicePixelRatioF(), key, [&](QPainter& picture) {
        picture.setRenderHint(QPainter::Antialiasing);
        const QRectF tile(QPointF(0, 0), m_tile);
        QPainterPath shape;
        shape.addRoundedRect(tile, m_radius, m_radius);
        picture.fillPath(shape, lit ? m_hoverFill : m_fill);
        if (hasFocus())
            picture.strokePath(shape, QPen(Palette::blue400, 1.5));
        drawSymbol(picture, tile, m_symbol, m_color, m_points, m_weight);
    });
}
