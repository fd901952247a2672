/*
 * Wraps a frameless line edit in a box that the widget paints itself; the edit handles the input,
 * and its owner reaches it through edit().
 */
#include "session/LoginField.h"

#include "session/SignInStyle.h"
#include "ui/kit/Palette.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

LoginField::LoginField(const QString& placeholder, bool secure, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit)
{
    m_edit->setPlaceholderText(placeholder);
    m_edit->setFrame(false);
    m_edit->setFont(SignInStyle::body());
    QPalette p = m_edit->palette();
    // Transparent, so the box painted below shows through the edit.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, Palette::slate900);
    p.setColor(QPalette::PlaceholderText, Palette::slate400);
    m_edit->setPalette(p);
    // No correction or prediction; a password also stays out of every input
    // method's memory and is shown masked.
    Qt::InputMethodHints hints = Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
    if (secure) {
        m_edit->setEchoMode(QLineEdit::Password);
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData;
    }
    m_edit->setInputMethodHints(hints);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 11, 14, 11);
    layout->addWidget(m_edit);
    // Focus given to the field lands in the edit.
    setFocusProxy(m_edit);
}

void LoginField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a point in on each side keeps the 1-point border inside the widget: at 300 by 40 the
    // box runs from 0.5 to 299.5 across, and its pen covers 0 to 300.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    painter.fillPath(shape, QColor(0xF8, 0xFA, 0xFD));
    painter.setPen(QPen(QColor(0xDD, 0xE3, 0xEE), 1));
    painter.drawPath(shape);
}
