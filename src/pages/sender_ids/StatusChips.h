#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class ChoiceGroup;
class QAbstractButton;

// The status filter of the sender IDs: "All", then one chip per status
// (Active, Pending, Suspended, Rejected), each with its count in plain digits.
// The chosen status belongs to the page; choosing a chip (click, keyboard or
// the Toggle action) reports its value (none for "All"), a click also when it
// is already chosen. Wraps like words.
//
// Object names: "statusChip:all", "statusChip:<raw status>".
class StatusChips : public QWidget
{
    Q_OBJECT
public:
    explicit StatusChips(QWidget* parent = nullptr);

    void setCounts(qint64 all, const QList<qint64>& perStatus);
    void setSelection(const std::optional<QString>& status);
    std::optional<QString> selection() const { return m_selection; }
    QAbstractButton* chip(const std::optional<QString>& status) const;

signals:
    void chosen(const std::optional<QString>& status);

private:
    class Chip;
    QList<Chip*> m_chips;
    ChoiceGroup* m_choice;
    std::optional<QString> m_selection;
};
