/*
 * Builds the card once and then keeps it in step with the model in a loop. A control's signal goes
 * straight to a setter of the model, and the model's changed signal leads to refresh, which writes
 * the model's values back into the controls, the chips, the table and the pager. The title row is
 * the exception: its arrangement depends only on the card's width and is redone on each resize.
 * The table and the empty panel share one column, and refresh shows one or the other.
 */
#include "pages/messaging/HistoryTableCard.h"

#include "pages/messaging/HistoryStatusChip.h"
#include "pages/messaging/HistoryTableDelegate.h"
#include "pages/messaging/HistoryTableModel.h"
#include "pages/messaging/MessageHistoryModel.h"
#include "ui/blocks/CardTableView.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/DeliveryStatus.h"
#include "ui/blocks/FlowLayout.h"
#include "ui/blocks/PageSizePicker.h"
#include "ui/blocks/PagerBar.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ChoiceGroup.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/SymbolLabel.h"

#include <QBoxLayout>

namespace {

constexpr int cardPadding = 24;
constexpr int partSpacing = 16;

QList<SurfaceShadow::Layer> cardShadow()
{
    return {{QColor::fromRgbF(0, 0, 0, 0.08f), 12, QPointF(0, 8)}};
}

} // namespace

HistoryTableCard::HistoryTableCard(MessageHistoryModel* model, QWidget* parent)
    : ContentCard(cardPadding, 16, cardShadow(), parent), m_model(model)
{
    setObjectName(QStringLiteral("historyTableCard"));
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(partSpacing);
    column->addWidget(buildTitleRow(content));
    column->addWidget(buildChips(content));

    m_rows = new HistoryTableModel(this);
    m_table = new CardTableView(content);
    m_table->setObjectName(QStringLiteral("historyTable"));
    m_table->setAccessibleName(QStringLiteral("Sent Messages"));
    m_table->setItemDelegate(new HistoryTableDelegate(m_table));
    m_table->setModel(m_rows);
    // A long reference is cut in its middle; the other cells stay whole.
    m_table->setColumns({{150, Qt::AlignLeading, true},
                         {120, Qt::AlignLeading},
                         {120, Qt::AlignLeading},
                         {140, Qt::AlignLeading},
                         {80, Qt::AlignTrailing},
                         {80, Qt::AlignTrailing},
                         {100, Qt::AlignTrailing},
                         {100, Qt::AlignTrailing},
                         {0, Qt::AlignLeading}});
    m_table->setRowToolTip(QStringLiteral("Show message details"));
    m_table->setCornerColor(Qt::white);
    connect(m_table, &CardTableView::rowActivated, this, [this](int row) {
        // The row is checked against the page now shown, so a number outside it is ignored rather
        // than looked up.
        if (row >= 0 && row < m_rows->rowCount())
            emit logChosen(m_rows->log(row));
    });
    column->addWidget(m_table);

    m_pager = new PagerBar(PagerBar::Options{.firstAndLast = true}, content);
    // The model is the connection's context object, so the connection ends when the model or the
    // pager is destroyed, and the lambda is not called with a model that is gone.
    connect(m_pager, &PagerBar::pageRequested, m_model, [this](qsizetype page) { m_model->setPage(page); });
    column->addWidget(m_pager);

    m_empty = new ContentUnavailablePanel(QStringLiteral("tray"), QString(), QString(), 240, content);
    column->addWidget(m_empty);

    setContent(content);
    connect(m_model, &MessageHistoryModel::changed, this, &HistoryTableCard::refresh);
    // The first fill, since changed may not come until later. It has to stay last: refresh touches
    // the badge, search field, chips, table, pager and panel, which must all exist by now.
    refresh();
}

QWidget* HistoryTableCard::buildTitleRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    m_titleRow = new QBoxLayout(QBoxLayout::LeftToRight, row);
    m_titleRow->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setSpacing(12);

    // The title and the controls are two separate groups, so that the row can turn from horizontal
    // to vertical without moving single widgets.
    m_titleGroup = new QWidget(row);
    auto* title = new QHBoxLayout(m_titleGroup);
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(12);
    title->addWidget(new SymbolLabel(QStringLiteral("list.bullet.rectangle.portrait"), Palette::indigo600, 18,
                                     QFont::Normal, m_titleGroup));
    auto* heading = new PlainLabel(QStringLiteral("Sent Messages"), uiFont(18, QFont::DemiBold), Palette::gray800,
                                   m_titleGroup);
    heading->setObjectName(QStringLiteral("sentMessagesTitle"));
    title->addWidget(heading);
    m_count = new CapsuleBadge(QStringLiteral("0"), uiFont(12, QFont::Bold), Palette::indigo600,
                               QColor(0xEE, 0xF2, 0xFF), QMargins(8, 2, 8, 2), std::nullopt, m_titleGroup);
    m_count->setObjectName(QStringLiteral("sentMessagesCount"));
    title->addWidget(m_count);
    title->addStretch(1);
    m_titleRow->addWidget(m_titleGroup);

    m_controls = new QWidget(row);
    auto* controls = new QHBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(12);
    m_search = new SearchField(QStringLiteral("Search ref ID, phone, sender…"), 220, QColor(0xF8, 0xFA, 0xFC),
                               m_controls);
    connect(m_search, &SearchField::textEdited, m_model, [this](const QString& text) { m_model->setSearch(text); });
    controls->addWidget(m_search);
    // Starts with the model's page size, so the menu is right before the first refresh.
    m_pageSize = new PageSizePicker(MessageHistoryModel::pageSizes(), m_model->pageSize(), m_controls);
    connect(m_pageSize, &PageSizePicker::pageSizeChosen, m_model, [this](int size) { m_model->setPageSize(size); });
    controls->addWidget(m_pageSize);
    m_titleRow->addWidget(m_controls);
    // Only after both groups are in the row: an alignment can be set only for a widget the layout
    // already holds.
    arrangeTitleRow();
    return row;
}

QWidget* HistoryTableCard::buildChips(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("statusChips"));
    auto* flow = new FlowLayout(6, box);
    flow->setContentsMargins(0, 0, 0, 0);
    // "All" comes first and carries no status, which the model takes as no status filter. One chip
    // for each known delivery status follows.
    m_chips.append(new HistoryStatusChip(std::nullopt, QStringLiteral("All"), Palette::indigo600, box));
    for (const DeliveryStatus status : DeliveryStatus::allCases()) {
        // Only the title of "Sent" is longer; the chip still filters by the plain status text.
        const QString title = status == DeliveryStatus::Sent ? QStringLiteral("Sent (awaiting)") : status.rawValue();
        m_chips.append(new HistoryStatusChip(status.rawValue(), title, status.color(), box));
    }
    m_statusChoice = new ChoiceGroup(this);
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        flow->addWidget(m_chips[i]);
        // A chip's position in m_chips is also its number in the choice group. The handler below
        // and refresh both translate between the two, so the list must keep its order once it is
        // built.
        m_statusChoice->addButton(m_chips[i], int(i));
    }
    // The group reports the number of the chosen chip, which is turned back into that chip's
    // status, or none for "All".
    connect(m_statusChoice, &ChoiceGroup::chosen, m_model,
            [this](const QVariant& index) { m_model->setStatus(m_chips.at(index.toInt())->status()); });
    return box;
}

void HistoryTableCard::resizeEvent(QResizeEvent* event)
{
    ContentCard::resizeEvent(event);
    arrangeTitleRow();
}

void HistoryTableCard::arrangeTitleRow()
{
    // Measured inside the padding: with 24 on each side the row breaks when the card is narrower
    // than 660 + 48 = 708 pixels.
    const bool wide = width() - 2 * cardPadding >= titleRowBreakWidth;
    const QBoxLayout::Direction direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // A resize that stays on the same side of the break leaves the layout alone.
    if (m_titleRow->direction() == direction && m_titleRow->count() > 0)
        return;
    m_titleRow->setDirection(direction);
    // Side by side the controls keep to the right; stacked, to the left.
    m_titleRow->setAlignment(m_controls, wide ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft);
}

void HistoryTableCard::refresh()
{
    // Counts the matches on all pages, not just the rows shown, and also decides below between the
    // table and the empty panel.
    const qsizetype matching = m_model->filteredCount();
    m_count->setText(formatInteger(matching));
    m_count->setAccessibleName(QStringLiteral("%1 messages").arg(formatInteger(matching)));
    // The controls take their values from the model too, so a search or page size set elsewhere
    // shows up here.
    m_search->setText(m_model->search());
    m_pageSize->setPageSize(m_model->pageSize());
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        m_chips[i]->setCount(m_model->count(m_chips[i]->status()));
        // Two missing statuses compare equal, which is how "All" is found when no filter is set.
        // If no chip has the model's status, the earlier choice stays.
        if (m_chips[i]->status() == m_model->status())
            m_statusChoice->setChoice(int(i));
    }

    const bool any = matching > 0;
    if (any) {
        // Only a new page resets the table (and the row under the pointer).
        const QList<MessageLog> rows = m_model->pageRows();
        // Compared by content: a change that leaves the page's messages as they were, such as new
        // counts on the chips, does not reset the table.
        if (rows != m_rows->rows())
            m_rows->setRows(rows);
        m_pager->setPage(m_model->page(), m_model->totalPages());
        m_pager->setSummary(PagerBar::showingText(matching, m_model->page(), m_model->pageSize()));
    } else {
        // Clears the hidden table, so tableModel() does not go on offering rows that no longer
        // match.
        m_rows->setRows({});
        // Looks at the whole list and not at the matches, to tell an empty history from filters
        // that let nothing through.
        if (m_model->logs().isEmpty())
            m_empty->setTexts(QStringLiteral("No messages yet"), QStringLiteral("Messages you send will appear here."));
        else
            m_empty->setTexts(QStringLiteral("No matching messages"),
                              QStringLiteral("Try a different search, status or period."));
    }
    m_table->setVisible(any);
    m_pager->setVisible(any);
    m_empty->setVisible(!any);
}
