/*
 * Turns the signals of several checkable buttons into one chosen() signal. A newly checked button
 * reports through toggled; a click on the one already checked toggles nothing, so pressed and
 * clicked report it together. setChoice() raises m_setting while it changes the buttons, which
 * keeps the model's own updates from coming back as user choices.
 */
#include "ui/kit/ChoiceGroup.h"

#include <QAbstractButton>
#include <QScopedValueRollback>

ChoiceGroup::ChoiceGroup(QObject* parent) : QObject(parent) {}

void ChoiceGroup::addButton(QAbstractButton* button, const QVariant& value)
{
    Q_ASSERT(button);
    button->setCheckable(true);
    // Exclusive among its siblings, and read as a radio button.
    button->setAutoExclusive(true);
    m_entries.append({button, value});
    connect(button, &QAbstractButton::toggled, this, [this, button, value](bool checked) {
        // A switch toggles two buttons, the old one off and the new one on; only the latter is
        // reported.
        if (!checked || m_setting)
            return;
        emit chosen(value);
    });
    // A click on the chosen button does not toggle it; it is reported again.
    connect(button, &QAbstractButton::pressed, this, [this, button] { m_pressedChosen = button->isChecked(); });
    connect(button, &QAbstractButton::clicked, this, [this, value] {
        // The flag was taken at the press, before the click could check the button, so a fresh
        // choice is not reported twice. Reading it also clears it.
        if (std::exchange(m_pressedChosen, false))
            emit chosen(value);
    });
    connect(button, &QObject::destroyed, this, [this, button] {
        m_entries.removeIf([button](const Entry& entry) { return entry.button == button; });
    });
}

void ChoiceGroup::removeButton(QAbstractButton* button)
{
    m_entries.removeIf([button](const Entry& entry) { return entry.button == button; });
    // Also drops the destroyed handler, so the button's later deletion does not reach the group.
    disconnect(button, nullptr, this, nullptr);
    button->setAutoExclusive(false);
}

QList<QAbstractButton*> ChoiceGroup::buttons() const
{
    QList<QAbstractButton*> buttons;
    for (const Entry& entry : m_entries)
        buttons.append(entry.button);
    return buttons;
}

QAbstractButton* ChoiceGroup::button(const QVariant& value) const
{
    // If two buttons share a value, the one added first is found.
    for (const Entry& entry : m_entries)
        if (entry.value == value)
            return entry.button;
    return nullptr;
}

QVariant ChoiceGroup::choice() const
{
    for (const Entry& entry : m_entries)
        if (entry.button->isChecked())
            return entry.value;
    return {};
}

void ChoiceGroup::setChoice(const QVariant& value)
{
    const QScopedValueRollback setting(m_setting, true);
    QAbstractButton* chosenButton = button(value);
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.button == chosenButton || !entry.button->isChecked())
            continue;
        // A checked exclusive button refuses to uncheck itself.
        entry.button->setAutoExclusive(false);
        entry.button->setChecked(false);
        entry.button->setAutoExclusive(true);
    }
    if (chosenButton)
        chosenButton->setChecked(true);
}
