#pragma once

#include <QColor>
#include <QWidget>

class PlainLabel;

// The error line under a field: a warning symbol and the text, in `tint`
// (the forms pass #EF4444).
class FieldError : public QWidget
{
    Q_OBJECT
public:
    static inline const QColor defaultTint = QColor(0xEF, 0x44, 0x44);

    explicit FieldError(const QString& text, const QColor& tint = defaultTint, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

private:
    PlainLabel* m_label;
};
