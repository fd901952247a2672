#pragma once

#include "ui/blocks/DashboardCard.h"

class BillingViewModel;
class CardTableView;
class ContentUnavailablePanel;
class BillingHistoryTableModel;
class PageSizePicker;
class PagerBar;
class SearchField;

// "Recharge History": the search box and the rows-per-page menu over the
// page of transactions and its pager, or the empty state. It keeps nothing
// itself: it shows the page model and writes its search, page size and page.
//
// Object names: "historyCard", "historySearch", "pageSizePicker", "historyTable",
// "pager" (with "pagerSummary", "pagerPrevious", "pagerLabel", "pagerNext"),
// "historyEmpty".
class HistoryCard : public DashboardCard
{
    Q_OBJECT
public:
    explicit HistoryCard(BillingViewModel& model, QWidget* parent = nullptr);

    SearchField* searchField() const { return m_search; }
    PageSizePicker* pageSizePicker() const { return m_pageSize; }
    CardTableView* table() const { return m_table; }
    BillingHistoryTableModel* tableModel() const { return m_rows; }
    PagerBar* pager() const { return m_pager; }
    ContentUnavailablePanel* emptyPanel() const { return m_empty; }

private:
    void refresh();

    BillingViewModel& m_model;
    SearchField* m_search;
    PageSizePicker* m_pageSize;
    BillingHistoryTableModel* m_rows;
    CardTableView* m_table;
    PagerBar* m_pager;
    ContentUnavailablePanel* m_empty;
};
