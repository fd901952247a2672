/*
 * Paints a rounded ground, then lets QLabel draw the text over it; the constructor turns the Look
 * into font, palette and margins, and m_look keeps the shape and colours for painting.
 */
#include "pages/integrations/TagLabel.h"

#include <QPainter>
#include <QPainterPath>

TagLabel::TagLabel(const QString& text, const Look& look, bool selectable, QWidget* parent)
    : QLabel(parent), m_look(look)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(look.font);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, look.text);
    p.setColor(QPalette::Text, look.text);
    setPalette(p);
    setContentsMargins(look.padding);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (selectable) {
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setCursor(Qt::IBeamCursor);
    }
}

void TagLabel::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before QLabel::paintEvent() opens its own, as a widget
        // can have only one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_look.radius, m_look.radius);
        painter.fillPath(shape, m_look.fill);
        if (m_look.outline.isValid())
            painter.strokePath(shape, QPen(m_look.outline, 1));
    }
    QLabel::paintEvent(event);
}
