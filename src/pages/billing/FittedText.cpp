/*
 * Draws one line of text at the largest whole pixel size that fits the widget's width, searching
 * again at each paint. The size hints are measured with the full-size font, so the height stays
 * the same while the text shrinks.
 */
#include "pages/billing/FittedText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

FittedText::FittedText(const QString& text, const QFont& font, const QColor& color, qreal minimumScale,
                       QWidget* parent)
    : QWidget(parent), m_text(text), m_font(font), m_color(color), m_minimumScale(minimumScale)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void FittedText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void FittedText::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QFont FittedText::fittedFont() const
{
    QFont font = m_font;
    const int full = m_font.pixelSize();
    // Rounded up so the font never goes below the scale: 22 pixels at 0.6 gives 13.2, so 14 is the
    // smallest tried. The font has to be set in pixels, since pixelSize() is -1 for one set in
    // points.
    const int smallest = std::max(1, int(std::ceil(full * m_minimumScale)));
    for (int size = full; size >= smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(m_text) <= width())
            return font;
    }
    // Even the smallest size is too wide, and paintEvent() cuts the text with an ellipsis.
    font.setPixelSize(smallest);
    return font;
}

QSize FittedText::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))), int(std::ceil(metrics.height())));
}

QSize FittedText::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void FittedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = fittedFont();
    painter.setFont(font);
    painter.setPen(m_color);
    const QString shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, width());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}
