/*
 * Draws a heading button itself, from a symbol, a title and one of two looks. The two factories
 * call the shared constructor and then set the colours; an empty m_fill is what makes paintEvent
 * choose the outlined look. sizeHint() and paintEvent() measure symbol, gap and title the same
 * way, so a change to one must be made in the other.
 */
#include "ui/kit/HeadingButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal padX = 18;
constexpr qreal padY = 10;
constexpr qreal gap = 6;
constexpr qreal radius = 12;
constexpr qreal symbolPoints = 14;
} // namespace

HeadingButton::HeadingButton(const QString& title, const QString& systemImage, QWidget* parent)
    : HoverTracking<QAbstractButton>(parent), m_symbol(systemImage)
{
    setText(title);
    setAccessibleName(title);
    setFont(uiFont(14, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    // Reachable with Tab; a click does not leave a focus ring.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

HeadingButton* HeadingButton::outlined(const QString& title, const QString& systemImage, const QColor& tint,
                                       const QColor& border, QWidget* parent)
{
    auto* button = new HeadingButton(title, systemImage, parent);
    button->m_tint = tint;
    button->m_border = border;
    return button;
}

HeadingButton* HeadingButton::filled(const QString& title, const QString& systemImage, const QList<QColor>& colors,
                                     QWidget* parent)
{
    auto* button = new HeadingButton(title, systemImage, parent);
    button->m_fill = colors;
    button->m_tint = Qt::white;
    // The shadow takes its colour from the first entry, so the list must not be empty here.
    if (!colors.isEmpty())
        new SurfaceShadow(button, radius, {{Palette::withAlpha(colors.first(), 0.30), 10, QPointF(0, 6)}});
    return button;
}

QSize HeadingButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const qreal symbol = symbolBoxSize(symbolPoints);
    // Padding counts on both sides: 18 + symbol + 6 + title + 18.
    const qreal width = 2 * padX + symbol + gap + metrics.horizontalAdvance(text());
    const qreal height = 2 * padY + std::max(metrics.height(), symbol);
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void HeadingButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps a 1-point outline, which is centred on its path, inside the
    // widget and on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    if (m_fill.isEmpty()) {
        // Pressed wins over hovered, since the pointer is normally over a pressed button too.
        painter.fillPath(shape, isDown() ? Palette::slate100 : isHovered() ? QColor(0xF8, 0xFA, 0xFF) : QColor(Qt::white));
        painter.strokePath(shape, QPen(hasFocus() ? Palette::indigo500 : m_border, hasFocus() ? 1.5 : 1));
    } else {
        painter.fillPath(shape, makeGradient(m_fill, box.topLeft(), box.topRight()));
        // A white veil lightens the gradient; it is weaker while pressed (alpha 20) than on hover
        // (36), so a press shows as a slight darkening.
        if (isHovered() || isDown())
            painter.fillPath(shape, QColor(255, 255, 255, isDown() ? 20 : 36));
        if (hasFocus())
            painter.strokePath(shape, QPen(QColor(255, 255, 255, 160), 1.5));
    }

    const QFontMetricsF metrics(font());
    const qreal symbol = symbolBoxSize(symbolPoints);
    const qreal content = symbol + gap + metrics.horizontalAdvance(text());
    // Symbol and title are centred as one group, so extra width is shared equally between both
    // sides.
    const qreal left = (width() - content) / 2;
    drawSymbol(painter, QRectF(left, (height() - symbol) / 2, symbol, symbol), m_symbol, m_tint, symbolPoints,
               QFont::DemiBold);
    painter.setFont(font());
    painter.setPen(m_tint);
    // The rectangle runs past the right edge so that rounding cannot clip the last letter; with
    // left alignment its extra width does not move the text.
    painter.drawText(QRectF(left + symbol + gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
