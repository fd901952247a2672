/*
 * Paints a selectable card by hand: a tile with a symbol on the left and two lines of text beside
 * it. sizeHint measures the same fonts and spacings that paintEvent draws with, and the fixed size
 * policy holds the card to that measure. A change to a font or a distance therefore has to be made
 * in both methods. The look follows three independent states of the button: checked, hovered and
 * focused.
 */
#include "pages/sender_ids/TypeOptionButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal padX = 10;
constexpr qreal padY = 7;
constexpr qreal tile = 24;
constexpr qreal gap = 8;
} // namespace

TypeOptionButton::TypeOptionButton(const QString& symbol, const QColor& accent, const QString& title,
                                   const QString& subtitle, QWidget* parent)
    : HoverTracking(parent), m_symbol(symbol), m_accent(accent), m_title(title), m_subtitle(subtitle)
{
    // Checkable but not exclusive: nothing here unchecks the other options.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TypeOptionButton::sizeHint() const
{
    const QFontMetricsF titleMetrics(uiFont(12, QFont::Bold));
    const QFontMetricsF subtitleMetrics(uiFont(10));
    const qreal text = qMax(titleMetrics.horizontalAdvance(m_title), subtitleMetrics.horizontalAdvance(m_subtitle));
    const qreal height = qMax(tile, titleMetrics.height() + subtitleMetrics.height());
    return QSize(int(std::ceil(2 * padX + tile + gap + text)), int(std::ceil(2 * padY + height)));
}

void TypeOptionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    const qreal border = selected ? 1.5 : 1;
    // A stroke is centred on its path, so an inset of half the border puts its outer edge on the
    // widget's edge: 0.75 for a selected card, 0.5 otherwise.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, 12, 12);
    painter.fillPath(shape, selected ? Palette::withAlpha(m_accent, 0.08) : QColor(Qt::white));
    // The hover tint lies over the white fill; a selected card already has a stronger tint and
    // skips it.
    if (!selected && isHovered())
        painter.fillPath(shape, Palette::withAlpha(m_accent, 0.04));
    painter.strokePath(shape, QPen(selected ? m_accent : Palette::slate200, border));
    if (hasFocus())
        painter.strokePath(shape, QPen(Palette::withAlpha(Palette::blue400, 0.8), 1.5));

    const QRectF tileRect(padX, (height() - tile) / 2, tile, tile);
    QPainterPath tileShape;
    tileShape.addRoundedRect(tileRect, 7, 7);
    painter.fillPath(tileShape, selected ? m_accent : Palette::withAlpha(m_accent, 0.12));
    drawSymbol(painter, tileRect, m_symbol, selected ? QColor(Qt::white) : m_accent, 11, QFont::Bold);

    const QFont titleFont = uiFont(12, QFont::Bold);
    const QFont subtitleFont = uiFont(10);
    const qreal titleHeight = QFontMetricsF(titleFont).height();
    const qreal subtitleHeight = QFontMetricsF(subtitleFont).height();
    // Centres both lines as one block: in a card 41 high with 27 of text it starts at 7.
    const qreal top = (height() - titleHeight - subtitleHeight) / 2;
    const qreal x = tileRect.right() + gap;
    painter.setFont(titleFont);
    painter.setPen(Palette::slate900);
    // The text area runs to the card's edge, past the right padding, which leaves room for
    // rounding in the measured width.
    painter.drawText(QRectF(x, top, width() - x, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.setFont(subtitleFont);
    painter.setPen(Palette::slate500);
    painter.drawText(QRectF(x, top + titleHeight, width() - x, subtitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_subtitle);
}
