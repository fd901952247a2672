/*
 * Shows the first few offered times as chips and reports the one clicked. The chips are rebuilt
 * when the visible part of the list changes, while the selection is applied on each call. A click
 * travels from the chip through the choice group and leaves as the slot's text.
 */
#include "pages/messaging/ScheduleQuickSlots.h"

#include "pages/messaging/ScheduleChip.h"
#include "ui/blocks/FlowLayout.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ChoiceGroup.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QVBoxLayout>

#include <utility>

ScheduleQuickSlots::ScheduleQuickSlots(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("quickSlots"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new PlainLabel(QStringLiteral("Quick pick"), uiFont(11, QFont::DemiBold), Palette::slate400, this));
    auto* chips = new QWidget(this);
    m_flow = new FlowLayout(6, chips);
    column->addWidget(chips);
    m_choice = new ChoiceGroup(this);
    connect(m_choice, &ChoiceGroup::chosen, this, [this](const QVariant& value) { emit chosen(value.toString()); });
}

void ScheduleQuickSlots::setSlots(const QList<TimeSlot>& offered, const std::optional<QString>& selection)
{
    const QList<TimeSlot> shown = offered.mid(0, shownSlots);
    // An unchanged list keeps its chips, so repeated calls don't replace a widget under the
    // pointer.
    if (shown != m_slots) {
        m_slots = shown;
        // This may run inside a chip's own click.
        for (ScheduleChip* chip : std::as_const(m_chips)) {
            // The chip leaves the group before it is discarded, so the group doesn't keep a button
            // that is going away.
            m_choice->removeButton(chip);
            discardWidget(chip);
        }
        m_chips.clear();
        for (const TimeSlot& slot : m_slots) {
            auto* chip = new ScheduleChip(ScheduleSlots::slotDisplayText(slot.value), ScheduleChip::slotLook(),
                                          m_flow->parentWidget());
            chip->setObjectName(QStringLiteral("quickSlot:") + slot.value);
            m_choice->addButton(chip, slot.value);
            m_flow->addWidget(chip);
            m_chips.append(chip);
        }
    }
    // Outside the comparison, as the selection can change while the slots stay the same.
    m_choice->setChoice(selection ? QVariant(*selection) : QVariant());
}
