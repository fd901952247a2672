/*
 * Paints a rounded rectangle behind a widget's children from a stored fill, radius and outline.
 * The setters only store values and ask for a repaint; the next paint event reads them.
 */
#include "pages/billing/RoundedPanel.h"

#include "ui/kit/GradientIconBadge.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

RoundedPanel::RoundedPanel(const QList<QColor>& fill, qreal radius, QWidget* parent)
    : QWidget(parent), m_fill(fill), m_radius(radius)
{
}

void RoundedPanel::setFill(const QList<QColor>& fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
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
    // A pen is centred on its path, so moving each edge in by half the width keeps the whole
    // outline inside the widget: a width of 2 insets by 1.
    const qreal inset = m_strokeWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    if (m_fill.size() == 1)
        painter.fillPath(shape, m_fill.first());
    else if (m_fill.size() > 1)
        painter.fillPath(shape, makeGradient(m_fill, box.topLeft(), box.topRight()));
    if (m_strokeWidth > 0) {
        QPen pen(m_stroke, m_strokeWidth);
        if (!m_dashes.isEmpty()) {
            // Qt counts dashes in pen widths.
            QList<qreal> pattern;
            // Dashes of 6 and 4 points under a pen 2 wide become 3 and 2. The width is above 0
            // here, so the division holds.
            for (qreal d : m_dashes)
                pattern.append(d / m_strokeWidth);
            pen.setDashPattern(pattern);
        }
        painter.strokePath(shape, pen);
    }
}
