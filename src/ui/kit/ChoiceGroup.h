#pragma once

#include <QList>
#include <QObject>
#include <QVariant>

class QAbstractButton;

// One choice among checkable buttons (pills, tabs, chips, options): the
// checked button is the choice, whichever way it was checked - a click,
// Space, the arrow keys, or the Toggle action of assistive technology.
// Checking a button unchecks the others and the checked one cannot be
// unchecked, so exactly one shows as chosen; screen readers hear radio
// buttons. The owner listens to chosen() only, and shows its model's value
// with setChoice(), which does not report back.
class ChoiceGroup : public QObject
{
    Q_OBJECT
public:
    explicit ChoiceGroup(QObject* parent = nullptr);

    // The buttons are siblings under one parent widget (the group follows
    // their parent for the arrow keys).
    void addButton(QAbstractButton* button, const QVariant& value);
    // For a button on its way out (see discardWidget()).
    void removeButton(QAbstractButton* button);
    QList<QAbstractButton*> buttons() const;
    QAbstractButton* button(const QVariant& value) const;

    // The value of the checked button; invalid while none is checked.
    QVariant choice() const;
    // Checks the button of `value`; a value that no button has checks none.
    void setChoice(const QVariant& value);

signals:
    // The user chose a button: it was checked other than by setChoice(), or
    // the chosen one was clicked again.
    void chosen(const QVariant& value);

private:
    struct Entry
    {
        QAbstractButton* button;
        QVariant value;
    };

    QList<Entry> m_entries;
    bool m_setting = false;
    // The pressed button was the choice already (its click toggles nothing).
    bool m_pressedChosen = false;
};
