/*
 * Paints a rounded rectangle from stored fill and outline settings. The setters only store values
 * and schedule a repaint; paintEvent() works out the geometry from the current widget size each
 * time. The fill is painted first, so the outline lies over its edge.
 */
#include "ui/kit/RoundedPanel.h"

#include "ui/kit/GradientIconBadge.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

RoundedPanel::RoundedPanel(qreal radius, const QList<QColor>& fill, const QColor& stroke, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_fill(fill), m_stroke(stroke)
{
}

void RoundedPanel::setFill(const QList<QColor>& fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

void RoundedPanel::setGradient(Gradient gradient)
{
    if (gradient == m_gradient)
        return;
    m_gradient = gradient;
    update();
}

void RoundedPanel::setStroke(const QColor& color, qreal width, const QList<qreal>& dashes)
{
    m_stroke = color;
    m_strokeWidth = width;
    m_dashes = dashes;
    update();
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool outlined = m_stroke.isValid() && m_strokeWidth > 0;
    const qreal inset = outlined ? m_strokeWidth / 2 : 0;
    // A stroke is centred on its path, so the box shrinks by half the width to keep the outline
    // inside the widget: a width of 3 insets each side by 1.5.
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    if (m_fill.size() == 1) {
        painter.fillPath(shape, m_fill.first());
    } else if (m_fill.size() > 1) {
        const QPointF end = m_gradient == Gradient::Horizontal ? box.topRight() : box.bottomRight();
        painter.fillPath(shape, makeGradient(m_fill, box.topLeft(), end));
    }
    if (!outlined)
        return;
    QPen pen(m_stroke, m_strokeWidth);
    if (!m_dashes.isEmpty()) {
        // Qt counts dashes in pen widths.
        QList<qreal> pattern;
        // A dash of 6 points with a pen 2 wide becomes 3. The width is above 0 here, since
        // outlined requires it.
        for (qreal d : m_dashes)
            pattern.append(d / m_strokeWidth);
        pen.setDashPattern(pattern);
    }
    painter.strokePath(shape, pen);
}
