/*
 * Paints the whole button itself and computes its size from the same font metrics and constants,
 * so sizeHint() and paintEvent() must change together. Symbols are scaled by font().pixelSize(),
 * which Qt reports as -1 for a font set in points, so a button with a symbol needs a font set in
 * pixels.
 */
#include "session/ProminentButton.h"

#include "ui/kit/ReturnShortcut.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal radius = 6;
constexpr qreal paddingX = 14;
constexpr qreal symbolGap = 6;
} // namespace

ProminentButton::ProminentButton(const QString& title, const QColor& tint, QWidget* parent)
    : HoverTracking(title, parent), m_tint(tint)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    setAutoDefault(false);
}

void ProminentButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    updateGeometry();
    update();
}

void ProminentButton::setVerticalPadding(int padding)
{
    m_padding = padding;
    updateGeometry();
}

void ProminentButton::makeWindowDefault()
{
    clickOnReturn(this);
}

// Rounded up so that fractional metrics do not cut the label. With text 17 high and a padding of
// 6, the height is 17 + 12 + 4 = 33.
QSize ProminentButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    qreal width = metrics.horizontalAdvance(text()) + 2 * paddingX;
    if (!m_symbol.isEmpty())
        width += symbolBoxSize(font().pixelSize()) + symbolGap;
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height() + 2 * m_padding + 4)));
}

// Zero width lets a layout squeeze the button below its label; the height is held.
QSize ProminentButton::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void ProminentButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_tint;
    if (isDown())
        fill = fill.darker(125);
    else if (isHovered() && isEnabled())
        fill = fill.lighter(115);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The opacity stays set on the painter, so the symbol and label drawn later are dimmed too.
    if (!isEnabled())
        painter.setOpacity(0.45);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
        painter.drawPath(shape);
    }

    const QFontMetricsF metrics(font());
    const qreal textWidth = metrics.horizontalAdvance(text());
    const qreal symbol = m_symbol.isEmpty() ? 0 : symbolBoxSize(font().pixelSize());
    // Symbol and label are centred as one block: at width 200 with a 16 symbol and 60 of text, the
    // total is 82, the symbol starts at 59 and the label at 81.
    const qreal total = textWidth + (symbol > 0 ? symbol + symbolGap : 0);
    qreal x = (width() - total) / 2;
    if (symbol > 0) {
        drawSymbol(painter, QRectF(x, (height() - symbol) / 2, symbol, symbol), m_symbol, Qt::white,
                   font().pixelSize(), font().weight());
        x += symbol + symbolGap;
    }
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
