#include "pages/messaging/ScheduleQuickSlots.h"

#include "pages/messaging/ScheduleChip.h"
#include "ui/blocks/FlowLayout.h"
#include "ui/kit/AppFont.h"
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
}

void ScheduleQuickSlots::setSlots(const QList<TimeSlot>& offered, const std::optional<QString>& selection)
{
    const QList<TimeSlot> shown = offered.mid(0, shownSlots);
    if (shown != m_slots) {
        m_slots = shown;
        // Later: this may run inside a chip's own click.
        for (ScheduleChip* chip : std::as_const(m_chips)) {
            m_flow->removeWidget(chip);
            chip->hide();
            chip->deleteLater();
        }
        m_chips.clear();
        for (const TimeSlot& slot : m_slots) {
            auto* chip = new ScheduleChip(ScheduleSlots::slotDisplayText(slot.value), ScheduleChip::slotLook(),
                                          m_flow->parentWidget());
            chip->setObjectName(QStringLiteral("quickSlot:") + slot.value);
            const QString value = slot.value;
            connect(chip, &QAbstractButton::clicked, this, [this, value] { emit chosen(value); });
            m_flow->addWidget(chip);
            m_chips.append(chip);
        }
    }
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setSelected(selection == m_slots[i].value);
}
