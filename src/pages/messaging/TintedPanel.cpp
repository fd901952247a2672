/*
 * Paints a rounded box in three layers, back to front: the fill, an optional leading bar clipped
 * to the box's shape, then an optional outline.
 */
#include "pages/messaging/TintedPanel.h"

#include <QPainter>
#include <QPainterPath>

TintedPanel::TintedPanel(const QColor& fill, qreal radius, QWidget* parent)
    : QWidget(parent), m_fill(fill), m_radius(radius)
{
}

void TintedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a point inward, the 1-point outline lies wholly inside the widget: at width 100 it is
    // centred on 0.5 and 99.5.
    const QRectF box = m_border ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(shape, m_fill);
    if (m_bar) {
        painter.save();
        painter.setClipPath(shape);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        painter.fillRect(QRectF(rtl ? width() - m_barWidth : 0, 0, m_barWidth, height()), *m_bar);
        painter.restore();
    }
    if (m_border) {
        painter.setPen(QPen(*m_border, 1));
        painter.drawPath(shape);
    }
}
