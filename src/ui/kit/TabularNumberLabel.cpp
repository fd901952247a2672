/*
 * Shows one right-aligned line of text with digits of equal width. The width for the layout and
 * the starting point for painting both come from tabularTextWidth(), so they agree. Changes to
 * text or font request a new layout as well as a repaint; a colour change only repaints.
 */
#include "ui/kit/TabularNumberLabel.h"

#include "ui/kit/TabularText.h"

#include <QFontMetricsF>
#include <QPainter>

TabularNumberLabel::TabularNumberLabel(QWidget* parent) : QWidget(parent)
{
    // Layouts keep the label at exactly its size hint.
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

QSize TabularNumberLabel::sizeHint() const
{
    // With digits 7.2 wide and a colon of 3.1, "12:05" measures 31.9, which gives 32 plus one
    // spare pixel.
    const qreal width = tabularTextWidth(m_text, QFontMetricsF(font()));
    return QSize(int(std::ceil(width)) + 1, QFontMetrics(font()).height());
}

void TabularNumberLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_color);
    const QFontMetricsF metrics(font());
    // Centres the line vertically: a height of 20 with metrics of 16 and an ascent of 12 puts the
    // baseline at 14.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    // Right-aligned.
    drawTabularText(painter, m_text, metrics, width() - tabularTextWidth(m_text, metrics), baseline);
}
