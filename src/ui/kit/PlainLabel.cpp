#include "ui/kit/PlainLabel.h"

PlainLabel::PlainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Inside a button the inherited roles would be the button's.
    setForegroundRole(QPalette::WindowText);
    setFont(font);
    setColor(color);
    setText(text);
}

void PlainLabel::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor PlainLabel::color() const
{
    return palette().color(QPalette::WindowText);
}
