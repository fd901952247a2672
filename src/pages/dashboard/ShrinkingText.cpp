/*
 * Draws one line of text that shrinks when the widget is too narrow and is elided once shrinking
 * reaches its limit. The scale decides the font, the font decides the elided text, and painting
 * uses both. They are worked out afresh from the current width, so a resize needs no bookkeeping.
 */
#include "pages/dashboard/ShrinkingText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

ShrinkingText::ShrinkingText(const QString& text, const QFont& font, const QColor& color, qreal minimumScale,
                             QWidget* parent)
    : QWidget(parent), m_text(text), m_font(font), m_color(color), m_minimumScale(minimumScale)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void ShrinkingText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

qreal ShrinkingText::shownScale() const
{
    const qreal natural = QFontMetricsF(m_font).horizontalAdvance(m_text);
    if (natural <= width() || natural <= 0)
        return 1;
    // A natural width of 200 in 150 pixels gives 0.75; in 80 pixels with a minimum of 0.55 it
    // gives 0.55, and elision does the rest.
    return std::max(m_minimumScale, qreal(width()) / natural);
}

QFont ShrinkingText::shownFont() const
{
    QFont font = m_font;
    const qreal scale = shownScale();
    // Rounds down so the font is not larger than the scale allows: 26 pixels at 0.75 become 19.
    if (scale < 1)
        font.setPixelSize(std::max(1, int(std::floor(m_font.pixelSize() * scale))));
    return font;
}

QString ShrinkingText::displayedText() const
{
    return QFontMetricsF(shownFont()).elidedText(m_text, Qt::ElideRight, width());
}

QSize ShrinkingText::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))) + 1, int(std::ceil(metrics.height())));
}

QSize ShrinkingText::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void ShrinkingText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = shownFont();
    painter.setFont(font);
    painter.setPen(m_color);
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, displayedText());
}
