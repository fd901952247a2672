/*
 * Paints a rounded rectangle behind a widget's children from a stored radius, fill list and
 * border. Each setter stores its value and schedules a repaint. An invalid border colour means no
 * outline, and an empty fill list leaves the inside unpainted.
 */
#include "pages/sender_ids/RoundedPanel.h"

#include "ui/kit/GradientIconBadge.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

RoundedPanel::RoundedPanel(qreal radius, const QList<QColor>& fill, const QColor& border, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_fill(fill), m_border(border)
{
}

void RoundedPanel::setFill(const QList<QColor>& fill)
{
    m_fill = fill;
    update();
}

void RoundedPanel::setBorder(const QColor& border, qreal width)
{
    m_border = border;
    m_borderWidth = width;
    update();
}

void RoundedPanel::setHorizontalGradient(bool horizontal)
{
    m_horizontal = horizontal;
    update();
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so the box shrinks by half its width: a 1-point border
    // insets by 0.5 and stays whole inside the widget.
    const qreal inset = m_border.isValid() ? m_borderWidth / 2 : 0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    if (m_fill.size() == 1)
        painter.fillPath(shape, m_fill.first());
    else if (m_fill.size() > 1)
        painter.fillPath(shape, makeGradient(m_fill, box.topLeft(), m_horizontal ? box.topRight() : box.bottomRight()));
    if (m_border.isValid())
        painter.strokePath(shape, QPen(m_border, m_borderWidth));
}
