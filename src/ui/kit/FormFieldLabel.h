#pragma once

#include <QWidget>

#include <optional>

class PlainLabel;

// The label row above a form field: an optional symbol, the title, and an
// optional hint at the right end.
class FormFieldLabel : public QWidget
{
    Q_OBJECT
public:
    explicit FormFieldLabel(const QString& title,
                            const std::optional<QString>& systemImage = std::nullopt,
                            const std::optional<QString>& hint = std::nullopt,
                            QWidget* parent = nullptr);

    QString title() const;
    std::optional<QString> hint() const;
    // A new text for the hint of a label built with one.
    void setHint(const QString& hint);

private:
    PlainLabel* m_title;
    PlainLabel* m_hint = nullptr;
};
