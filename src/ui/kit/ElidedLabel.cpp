/*
 * Keeps the full text and shortens it anew at each paint for the width of that moment, so a resize
 * needs no stored result. The accessible name stays the full text even while an ellipsis shows.
 */
#include "ui/kit/ElidedLabel.h"

#include <QFontMetrics>
#include <QPainter>

ElidedLabel::ElidedLabel(const QString& text, const QFont& font, const QColor& color,
                         Qt::TextElideMode mode, QWidget* parent)
    : QWidget(parent), m_text(text), m_color(color), m_mode(mode)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void ElidedLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // The size hint depends on the text, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void ElidedLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QString ElidedLabel::displayedText() const
{
    return fontMetrics().elidedText(m_text, m_mode, width());
}

QSize ElidedLabel::sizeHint() const
{
    // One pixel beyond the text's advance, so that a label given its hinted width has room for the
    // whole text.
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(m_text) + 1, metrics.height());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Three ellipses wide whatever the text, which lets a layout squeeze the label below its full
    // text.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3, fontMetrics().height());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, displayedText());
}
