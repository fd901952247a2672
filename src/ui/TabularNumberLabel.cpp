/*
 * Draws a line of text in which each digit takes the width of the font's widest digit, so a
 * changing number does not jitter. sizeHint() and paintEvent() both build on digitWidth() and
 * textWidth(), and must keep doing so for the text to fit.
 */
#include "ui/TabularNumberLabel.h"

#include <QFontMetricsF>
#include <QPainter>

TabularNumberLabel::TabularNumberLabel(QWidget* parent) : QWidget(parent)
{
    // The layout holds the widget to its size hint, so a change of text or font must call
    // updateGeometry().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TabularNumberLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void TabularNumberLabel::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TabularNumberLabel::setTextFont(const QFont& font)
{
    setFont(font);
    updateGeometry();
    update();
}

qreal TabularNumberLabel::digitWidth() const
{
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (char c = '0'; c <= '9'; ++c)
        widest = qMax(widest, metrics.horizontalAdvance(QLatin1Char(c)));
    return widest;
}

qreal TabularNumberLabel::textWidth() const
{
    const QFontMetricsF metrics(font());
    const qreal digit = digitWidth();
    qreal width = 0;
    // With digits 8 wide and a colon 3 wide, "12:45" takes 4 * 8 + 3 = 35, and the size hint is
    // 36.
    for (QChar c : m_text)
        width += c.isDigit() ? digit : metrics.horizontalAdvance(c);
    return width;
}

QSize TabularNumberLabel::sizeHint() const
{
    return QSize(int(std::ceil(textWidth())) + 1, QFontMetrics(font()).height());
}

void TabularNumberLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_color);
    const QFontMetricsF metrics(font());
    const qreal digit = digitWidth();
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    qreal x = width() - textWidth(); // right-aligned
    for (QChar c : m_text) {
        const qreal advance = metrics.horizontalAdvance(c);
        if (c.isDigit()) {
            // A narrower digit is centred in its slot: one 5 wide in a slot of 8 starts 1.5
            // further right.
            painter.drawText(QPointF(x + (digit - advance) / 2, baseline), QString(c));
            x += digit;
        } else {
            painter.drawText(QPointF(x, baseline), QString(c));
            x += advance;
        }
    }
}
