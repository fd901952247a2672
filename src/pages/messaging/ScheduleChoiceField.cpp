/*
 * Stacks a label, an option picker and two message lines, and shows at most one of those lines.
 * Both setters store their text and call refresh(), which works out both lines and the picker's
 * invalid mark from the two stored values together, so the setters may be called in either order.
 */
#include "pages/messaging/ScheduleChoiceField.h"

#include "ui/kit/FieldError.h"
#include "ui/kit/FormFieldLabel.h"

#include <QVBoxLayout>

namespace {
const QColor noteAmber(0xD9, 0x77, 0x06);
} // namespace

ScheduleChoiceField::ScheduleChoiceField(const QString& name, const QString& title, const QString& symbol,
                                         const std::optional<QString>& hint, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_label = new FormFieldLabel(title, symbol, hint, this);
    column->addWidget(m_label);
    m_picker = new OptionPicker(QString(), this);
    m_picker->setObjectName(name + QStringLiteral("Picker"));
    m_picker->setAccessibleName(title);
    column->addWidget(m_picker);
    m_note = new FieldError(QString(), noteAmber, this);
    m_note->setObjectName(name + QStringLiteral("Note"));
    column->addWidget(m_note);
    m_error = new FieldError(QString(), FieldError::defaultTint, this);
    m_error->setObjectName(name + QStringLiteral("Error"));
    column->addWidget(m_error);
    column->addStretch(1);
    refresh();
}

void ScheduleChoiceField::setNote(const std::optional<QString>& note)
{
    m_noteText = note;
    refresh();
}

void ScheduleChoiceField::setError(const std::optional<QString>& error)
{
    m_errorText = error;
    refresh();
}

// Follows the precedence of refresh(): the note if there is one, else the error, else none.
std::optional<QString> ScheduleChoiceField::shownLine() const
{
    return m_noteText ? m_noteText : m_errorText;
}

void ScheduleChoiceField::refresh()
{
    m_note->setText(m_noteText.value_or(QString()));
    m_note->setVisible(m_noteText.has_value());
    m_error->setText(m_errorText.value_or(QString()));
    // An error set under a note stays stored and shows again once the note is cleared; until then
    // the picker is not marked invalid either.
    m_error->setVisible(!m_noteText && m_errorText);
    m_picker->setInvalid(!m_noteText && m_errorText);
}
