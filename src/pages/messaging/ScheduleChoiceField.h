#pragma once

#include "ui/kit/OptionPicker.h"

#include <QWidget>

#include <optional>

class FieldError;
class FormFieldLabel;

// One choice of the schedule form: its label, a picker and at most one line
// under it, an amber notice that there is nothing to choose or a red
// missing-choice error. The form decides which.
//
// Object names: "<name>Picker", "<name>Note", "<name>Error".
class ScheduleChoiceField : public QWidget
{
    Q_OBJECT
public:
    ScheduleChoiceField(const QString& name, const QString& title, const QString& symbol,
                        const std::optional<QString>& hint, QWidget* parent = nullptr);

    OptionPicker* picker() const { return m_picker; }
    FormFieldLabel* label() const { return m_label; }
    // The amber notice; none hides it. It wins over the error.
    void setNote(const std::optional<QString>& note);
    // The red error (the picker is marked invalid with it); none hides it.
    void setError(const std::optional<QString>& error);

    std::optional<QString> shownLine() const;

private:
    void refresh();

    FormFieldLabel* m_label;
    OptionPicker* m_picker;
    FieldError* m_note;
    FieldError* m_error;
    std::optional<QString> m_noteText;
    std::optional<QString> m_errorText;
};
