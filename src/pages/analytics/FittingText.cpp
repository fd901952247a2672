/*
 * Draws one line of text at the largest tried size that fits the widget's width, then elides what
 * is still too long. No fitted result is stored: painting and the two queries run the same search
 * again, so they agree and follow a resize.
 */
#include "pages/analytics/FittingText.h"

#include <QFontMetricsF>
#include <QPainter>

FittingText::FittingText(const QString& text, const QFont& font, const QColor& color, qreal minimumScale,
                             QWidget* parent)
    : QWidget(parent), m_text(text), m_font(font), m_color(color), m_minimumScale(minimumScale)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void FittingText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // The size hint is measured from the text, so the layout has to ask for it again; update()
    // alone would only redraw.
    updateGeometry();
    update();
}

QFont FittingText::fittedFont() const
{
    const qreal full = m_font.pixelSize() > 0 ? m_font.pixelSize() : m_font.pointSizeF();
    QFont font = m_font;
    // Half-point steps down to the smallest allowed size.
    for (qreal size = full; size >= full * m_minimumScale - 0.01; size -= 0.5) {
        // Rounding makes half steps repeat: a size of 20 with a minimum scale of 0.6 tries 20, 20,
        // 19, 19 and so on down to 12. The 0.01 allowance keeps floating-point error from dropping
        // the last step.
        font.setPixelSize(qMax(1, qRound(size)));
        if (QFontMetricsF(font).horizontalAdvance(m_text) <= width())
            return font;
    }
    // Reached when even the smallest size is too wide; the callers then elide.
    font.setPixelSize(qMax(1, qRound(full * m_minimumScale)));
    return font;
}

qreal FittingText::fittedSize() const
{
    return fittedFont().pixelSize();
}

QString FittingText::displayedText() const
{
    return QFontMetricsF(fittedFont()).elidedText(m_text, Qt::ElideRight, width());
}

QSize FittingText::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    return QSize(qCeil(metrics.horizontalAdvance(m_text)) + 1, qCeil(metrics.height()));
}

QSize FittingText::minimumSizeHint() const
{
    return QSize(20, qCeil(QFontMetricsF(m_font).height()));
}

void FittingText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = fittedFont();
    painter.setFont(font);
    painter.setPen(m_color);
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, width()));
}
