#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

// A label that shows its text as plain text (never as HTML), in a fixed
// font and colour.
class PlainLabel : public QLabel
{
    Q_OBJECT
public:
    PlainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const;
};
