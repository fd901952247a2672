#include "ui/kit/PlainLabel.h"

#include <QPainter>
#include <QStyle>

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

void PlainLabel::setKeepsPicture(bool keeps)
{
    m_keepsPicture = keeps;
    m_picture.clear();
    update();
}

void PlainLabel::paintEvent(QPaintEvent* event)
{
    if (!m_keepsPicture || wordWrap() || frameShape() != QFrame::NoFrame) {
        QLabel::paintEvent(event);
        return;
    }
    // What QLabel draws for plain text on one line, kept as a picture.
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    const PictureKey key{text(), font(), color().rgba(), flags, isEnabled(), area};
    m_picture.draw(painter, size(), devicePixelRatioF(), key, [&](QPainter& picture) {
        picture.setFont(font());
        style()->drawItemText(&picture, area, flags, palette(), isEnabled(), text(), foregroundRole());
    });
}
