#pragma once

#include "model/MessagingRecords.h"
#include "ui/blocks/ContentCard.h"

#include <QList>

class CapsuleBadge;
class ChoiceGroup;
class CardTableView;
class ContentUnavailablePanel;
class HistoryStatusChip;
class HistoryTableModel;
class MessageHistoryModel;
class PageSizePicker;
class PagerBar;
class QBoxLayout;
class SearchField;

// The "Sent Messages" card of the message history: title with the count of
// matching messages, the search field and the rows menu, the status chips,
// and the current page of the table with its pager, or a panel saying why
// there is nothing to list. It keeps no state of its own: every choice is
// written to the model at once (the search on every keystroke) and the card
// redraws from the model.
//
// Object names: "historyTableCard", "sentMessagesCount", "searchField" (its
// "searchEdit" and "clearSearchButton"), "pageSizePicker", "statusChips",
// "statusChip:All" and "statusChip:<status>", "historyTable", "pager" (its
// "pagerFirst", "pagerPrevious", "pagerLabel", "pagerNext", "pagerLast",
// "pagerSummary"), "contentUnavailable".
class HistoryTableCard : public ContentCard
{
    Q_OBJECT
public:
    // Below this inner width the search field and the rows menu go under the title.
    static constexpr int titleRowBreakWidth = 660;

    HistoryTableCard(MessageHistoryModel* model, QWidget* parent = nullptr);

    SearchField* searchField() const { return m_search; }
    PageSizePicker* pageSizePicker() const { return m_pageSize; }
    CardTableView* table() const { return m_table; }
    HistoryTableModel* tableModel() const { return m_rows; }
    PagerBar* pager() const { return m_pager; }
    ContentUnavailablePanel* emptyPanel() const { return m_empty; }
    CapsuleBadge* countBadge() const { return m_count; }
    const QList<HistoryStatusChip*>& chips() const { return m_chips; }

    // Redraws everything from the model.
    void refresh();

signals:
    // A row was chosen: the message as it is now.
    void logChosen(const MessageLog& log);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTitleRow(QWidget* parent);
    QWidget* buildChips(QWidget* parent);
    void arrangeTitleRow();

    MessageHistoryModel* m_model;
    QBoxLayout* m_titleRow = nullptr;
    QWidget* m_titleGroup = nullptr;
    QWidget* m_controls = nullptr;
    CapsuleBadge* m_count = nullptr;
    SearchField* m_search = nullptr;
    PageSizePicker* m_pageSize = nullptr;
    QList<HistoryStatusChip*> m_chips;
    ChoiceGroup* m_statusChoice = nullptr;
    CardTableView* m_table;
    HistoryTableModel* m_rows;
    PagerBar* m_pager;
    ContentUnavailablePanel* m_empty;
};
