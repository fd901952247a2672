#pragma once

#include "pages/messaging/ScheduleSlots.h"

#include <QWidget>

#include <optional>

class ChoiceGroup;
class FlowLayout;
class ScheduleChip;

// "Quick pick": the first eight offered slots as chips; a click chooses one.
//
// Object names: "quickSlots", chips "quickSlot:HH:MM".
class ScheduleQuickSlots : public QWidget
{
    Q_OBJECT
public:
    static constexpr int shownSlots = 8;

    explicit ScheduleQuickSlots(QWidget* parent = nullptr);

    void setSlots(const QList<TimeSlot>& offered, const std::optional<QString>& selection);
    QList<ScheduleChip*> chips() const { return m_chips; }

signals:
    void chosen(const QString& slot);

private:
    FlowLayout* m_flow;
    QList<TimeSlot> m_slots;
    QList<ScheduleChip*> m_chips;
    ChoiceGroup* m_choice;
};
