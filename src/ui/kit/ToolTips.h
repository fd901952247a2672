#pragma once

#include <QString>
#include <QWidget>

// A tooltip that shows `text` exactly as written. A text that could pass for
// markup is escaped and marked as rich text, so that the escapes are decoded
// instead of shown; any other text is already shown as written.
inline QString plainToolTip(const QString& text)
{
    if (!text.contains(u'<'))
        return text;
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

// Sets a tooltip as plainToolTip() writes it. Qt reads a widget's tooltip
// as its accessible description when it has none: a tooltip that had to be
// marked up gives the widget the plain words as its description.
inline void setPlainToolTip(QWidget* widget, const QString& text)
{
    const QString tip = plainToolTip(text);
    widget->setToolTip(tip);
    if (tip != text && widget->accessibleDescription().isEmpty())
        widget->setAccessibleDescription(text);
}
