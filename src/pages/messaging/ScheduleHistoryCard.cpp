/*
 * Shows the scheduled messages as a list narrowed by a search text and a status chip. New history,
 * search text and filter each end in refresh(), which updates the chip counts, filters m_history
 * into m_shown and gives the row view its new count. The view then builds rows through a factory
 * that reads m_shown by index, so that list and the count must change together. When nothing is
 * left to show, a panel takes the place of the rows.
 */
#include "pages/messaging/ScheduleHistoryCard.h"

#include "pages/messaging/ScheduleChip.h"
#include "pages/messaging/ScheduleHistoryRow.h"
#include "pages/messaging/ScheduleStatus.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/FlowLayout.h"
#include "ui/blocks/VisibleTilesView.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ChoiceGroup.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The tallest row: two lines of message and the creation date.
int rowHeight()
{
    // Measures a throwaway row whose 400-letter message is meant to fill its lines, as the grid is
    // given one height for all rows. heightForWidth() can be -1 when a widget's height does not
    // depend on its width, and the larger value is then the size hint.
    ScheduledSMS sample;
    sample.msg = QString(400, u'm');
    sample.createdAt = QStringLiteral("2025-01-01 10:00:00");
    const ScheduleHistoryRow row(sample);
    return std::max(row.sizeHint().height(), row.heightForWidth(400));
}
} // namespace

ScheduleHistoryCard::ScheduleHistoryCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scheduleHistory"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new SymbolLabel(QStringLiteral("clock.arrow.circlepath"), QColor(0x8B, 0x5C, 0xF6), 18,
                                      QFont::Normal, this));
    header->addWidget(new PlainLabel(QStringLiteral("Scheduled SMS History"), uiFont(18, QFont::DemiBold),
                                     Palette::gray800, this));
    header->addStretch(1);
    m_searchField = new SearchField(QStringLiteral("Search group, sender, message\u2026"), 220);
    m_searchField->setParent(this);
    m_searchField->setObjectName(QStringLiteral("scheduleSearch"));
    m_searchField->setClearButtonShown(false);
    header->addWidget(m_searchField);
    column->addLayout(header);

    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(6, chips);
    // The first entry, none, stands for all messages, and the statuses follow in the order of
    // ScheduleStatus::all(). refresh() relies on this order when it pairs chips with statuses.
    QList<std::optional<QString>> filters{std::nullopt};
    for (const QString& status : ScheduleStatus::all())
        filters.append(status);
    m_statusChoice = new ChoiceGroup(this);
    for (const std::optional<QString>& filter : filters) {
        auto* chip = new ScheduleChip(filter.value_or(QStringLiteral("All")), ScheduleChip::filterLook(), chips);
        chip->setObjectName(QStringLiteral("scheduleFilter:") + filter.value_or(QStringLiteral("All")));
        // The "All" chip carries an empty string as its value; the handler below turns that back
        // into no filter, and refresh() makes the same conversion the other way.
        m_statusChoice->addButton(chip, filter ? QVariant(*filter) : QVariant(QString()));
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    connect(m_statusChoice, &ChoiceGroup::chosen, this, [this](const QVariant& value) {
        const QString status = value.toString();
        setStatusFilter(status.isEmpty() ? std::nullopt : std::optional<QString>(status));
    });
    column->addWidget(chips);

    m_rows = new VisibleTilesView(this);
    m_rows->setObjectName(QStringLiteral("scheduleHistoryRows"));
    m_rows->setAccessibleName(QStringLiteral("Scheduled SMS History"));
    m_rows->setGrid(0, rowHeight(), 10);
    // Captures the card and not the list, so a row is built from whatever m_shown holds at the
    // time of the call.
    m_rows->setTileFactory(
        [this](qsizetype index, QWidget* parent) { return new ScheduleHistoryRow(m_shown.at(index), parent); });
    column->addWidget(m_rows);
    m_empty = new ContentUnavailablePanel(QStringLiteral("calendar.badge.clock"), QString(), QString(), 200, this);
    m_empty->setObjectName(QStringLiteral("scheduleHistoryEmpty"));
    column->addWidget(m_empty);

    m_shadow = new SurfaceShadow(this, 16, {{QColor::fromRgbF(0, 0, 0, 0.08f), 12, QPointF(0, 8)}});
    connect(m_searchField, &SearchField::textEdited, this, &ScheduleHistoryCard::setSearch);
    refresh();
}

ScheduleHistoryCard::~ScheduleHistoryCard()
{
    // The delete does nothing if the shadow has already gone, since the QPointer is null by then.
    delete m_shadow;
}

void ScheduleHistoryCard::setHistory(const QList<ScheduledSMS>& history)
{
    m_history = history;
    refresh();
}

void ScheduleHistoryCard::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    // Stored before the field is written, so a signal coming back with the same text stops at the
    // check above. When the change came from typing, the field already holds the text and is not
    // written again.
    m_search = search;
    if (m_searchField->text() != search)
        m_searchField->setText(search);
    refresh();
}

void ScheduleHistoryCard::setStatusFilter(const std::optional<QString>& status)
{
    m_statusFilter = status;
    refresh();
}

// Gives the ids in the order of the rows, after search and filter.
QList<qint64> ScheduleHistoryCard::shownIds() const
{
    QList<qint64> ids;
    ids.reserve(m_shown.size());
    for (const ScheduledSMS& row : m_shown)
        ids.append(row.id);
    return ids;
}

void ScheduleHistoryCard::refresh()
{
    // Counts are taken from the whole history and not from the search result, so the numbers on
    // the chips stay the same while the user types.
    m_chips[0]->setCount(m_history.size());
    // Chip i belongs to status i - 1 because "All" takes place 0: chip 1 shows the count of the
    // first status.
    for (qsizetype i = 1; i < m_chips.size(); ++i)
        m_chips[i]->setCount(ScheduleStatus::count(m_history, ScheduleStatus::all()[i - 1]));
    m_statusChoice->setChoice(m_statusFilter.value_or(QString()));

    // Must come before setCount(), because the row factory indexes m_shown and would otherwise
    // read the previous list, perhaps past its end.
    m_shown = ScheduleStatus::filtered(m_history, m_search, m_statusFilter);
    m_rows->setCount(m_shown.size());

    m_rows->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
    // Goes by the full history, so the panel can tell "nothing scheduled" from "nothing matches".
    // The texts are set even while the panel is hidden.
    if (m_history.isEmpty())
        m_empty->setTexts(QStringLiteral("No scheduled SMS yet"), QStringLiteral("Messages you schedule will appear here."));
    else
        m_empty->setTexts(QStringLiteral("No matching messages"), QStringLiteral("Try a different search or filter."));
}

void ScheduleHistoryCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(shape, Qt::white);
}
