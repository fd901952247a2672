/*
 * Fits a line of text to a width by scaling its font, and paints a label that way. fittingScale()
 * compares the text's natural width with the room, fittingFont() turns the scale into a pixel
 * size, and displayedText() elides whatever is still too wide at that size. Painting reuses the
 * last font and text until the text or width changes.
 */
#include "ui/kit/ShrinkingLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
qreal fittingScale(const QFont& font, const QString& text, qreal width, qreal minimumScale,
                   TextWidth measure = plainTextWidth)
{
    const qreal natural = measure(text, QFontMetricsF(font));
    if (natural <= width || natural <= 0)
        return 1;
    // A natural width of 200 in a room of 150 gives 0.75; in a room of 100 it gives 0.5, which a
    // minimum of 0.6 raises to 0.6.
    return std::max(minimumScale, width / natural);
}
} // namespace

qreal plainTextWidth(const QString& text, const QFontMetricsF& metrics)
{
    return metrics.horizontalAdvance(text);
}

QFont fittingFont(const QFont& font, const QString& text, qreal width, qreal minimumScale, TextWidth measure)
{
    QFont fitted = font;
    const qreal scale = fittingScale(font, text, width, minimumScale, measure);
    // Rounded down so the text does not outgrow the room: 18 pixels at 0.75 become 13. The font
    // must be sized in pixels, since pixelSize() is -1 for one sized in points.
    if (scale < 1)
        fitted.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    return fitted;
}

ShrinkingLabel::ShrinkingLabel(const QString& text, const QFont& font, const QColor& color, qreal minimumScale,
                               QSizePolicy::Policy horizontal, QWidget* parent)
    : QWidget(parent), m_text(text), m_font(font), m_color(color), m_minimumScale(minimumScale)
{
    setSizePolicy(horizontal, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void ShrinkingLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ShrinkingLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ShrinkingLabel::setHorizontalPolicy(QSizePolicy::Policy horizontal)
{
    setSizePolicy(horizontal, QSizePolicy::Fixed);
}

qreal ShrinkingLabel::shownScale() const
{
    return fittingScale(m_font, m_text, width(), m_minimumScale);
}

QFont ShrinkingLabel::shownFont() const
{
    return fittingFont(m_font, m_text, width(), m_minimumScale);
}

QString ShrinkingLabel::displayedText() const
{
    return QFontMetricsF(shownFont()).elidedText(m_text, Qt::ElideRight, width());
}

QSize ShrinkingLabel::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    // Rounded up with a pixel to spare, so a label given its hint is drawn at full size.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))) + 1, int(std::ceil(metrics.height())));
}

QSize ShrinkingLabel::minimumSizeHint() const
{
    // No minimum width, so a layout can squeeze the label and make it shrink.
    return QSize(0, sizeHint().height());
}

void ShrinkingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The starting width of -1 makes the first paint miss, even for empty text. The colour is
    // applied on each paint and needs no place in the key.
    if (m_laidOutFor != std::pair(m_text, width())) {
        m_laidOutFont = shownFont();
        m_laidOutText = displayedText();
        m_laidOutFor = {m_text, width()};
    }
    painter.setFont(m_laidOutFont);
    painter.setPen(m_color);
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, m_laidOutText);
}
