/*
 * Builds the recharge history card and keeps it in step with the view model in a loop that runs
 * one way. Typing, choosing a page size and asking for a page only call the model's setters; the
 * widgets change when the model emits rowsChanged and refresh() runs. refresh() writes the model's
 * state back into the controls, then shows either the table with its pager or the empty panel.
 */
#include "pages/billing/HistoryCard.h"

#include "pages/billing/BillingViewModel.h"
#include "pages/billing/BillingHistoryTableModel.h"
#include "ui/blocks/CardTableView.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/PageSizePicker.h"
#include "ui/blocks/PagerBar.h"
#include "ui/blocks/WrappingRow.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The model is held by reference, so it must outlive the card's use of it. Every widget has to
// exist before the refresh() at the end, which touches nearly all of them.
HistoryCard::HistoryCard(BillingViewModel& model, QWidget* parent) : DashboardCard(24, parent), m_model(model)
{
    setObjectName(QStringLiteral("historyCard"));
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // The search and the rows menu go under the title in a card too narrow
    // for the three side by side.
    auto* header = new WrappingRow(12, 1, 0, content);
    header->setObjectName(QStringLiteral("historyHeader"));
    header->lead()->addWidget(new SymbolLabel(QStringLiteral("receipt"), Palette::indigo600, 18, QFont::Normal, header));
    auto* title = new PlainLabel(QStringLiteral("Recharge History"), uiFont(18, QFont::DemiBold), Palette::gray800,
                                 header);
    title->setObjectName(QStringLiteral("historyTitle"));
    header->lead()->addWidget(title);
    header->lead()->addStretch(1);
    m_search = new SearchField(QStringLiteral("Search invoice, reference, amount\u2026"), 220,
                               QColor(0xF8, 0xFA, 0xFC), header);
    m_search->setObjectName(QStringLiteral("historySearch"));
    m_search->setAccessibleName(QStringLiteral("Search recharges"));
    header->trail()->addWidget(m_search);
    m_pageSize = new PageSizePicker(BillingViewModel::pageSizes, int(model.pageSize()), header);
    header->trail()->addWidget(m_pageSize);
    header->trail()->addStretch(1);
    column->addWidget(header);

    m_rows = new BillingHistoryTableModel(this);
    m_table = new CardTableView(content);
    m_table->setObjectName(QStringLiteral("historyTable"));
    m_table->setAccessibleName(QStringLiteral("Recharge history"));
    m_table->setModel(m_rows);
    // The reference and the description may be cut (and read whole in the
    // reference's field or the description's tooltip); the rest stays whole.
    m_table->setColumns({{160, Qt::AlignLeading},
                         {110, Qt::AlignLeading},
                         {110, Qt::AlignTrailing},
                         {120, Qt::AlignTrailing},
                         {120, Qt::AlignTrailing},
                         {150, Qt::AlignLeading, true},
                         {0, Qt::AlignLeading, true}});
    m_table->setRowPadding(11);
    column->addWidget(m_table);
    m_pager = new PagerBar(PagerBar::Options{}, content);
    column->addWidget(m_pager);
    // The title and message start empty because refresh() picks them to suit the reason the list
    // is empty.
    m_empty = new ContentUnavailablePanel(QStringLiteral("tray"), QString(), QString(), 220, content);
    m_empty->setObjectName(QStringLiteral("historyEmpty"));
    column->addWidget(m_empty);
    setContent(content);

    connect(m_search, &SearchField::textEdited, &m_model, &BillingViewModel::setSearch);
    // With the model as the context object, Qt drops this connection if the model is destroyed
    // before the picker; the same goes for the pager below.
    connect(m_pageSize, &PageSizePicker::pageSizeChosen, &m_model, [this](int size) { m_model.setPageSize(size); });
    connect(m_pager, &PagerBar::pageRequested, &m_model, [this](qsizetype page) { m_model.setPage(page); });
    // One refresh per change: a keystroke that also moves the page back to 1
    // draws the table once.
    connect(&m_model, &BillingViewModel::rowsChanged, this, &HistoryCard::refresh);
    // The model may already hold rows when the card is built, so the first state is drawn without
    // waiting for a signal.
    refresh();
}

void HistoryCard::refresh()
{
    // This often runs as a result of the user's own typing, so a field that already agrees with
    // the model is left alone rather than rewritten in mid-edit.
    if (m_search->text() != m_model.search())
        m_search->setText(m_model.search());
    m_pageSize->setPageSize(int(m_model.pageSize()));

    // These are the matches across all pages, while pageRows() below gives just the current page.
    // The reference is used again for the summary at the end, so nothing in between may change the
    // model's search or rows.
    const QList<BalanceTransactionRow>& matching = m_model.filteredRows();
    const bool empty = matching.isEmpty();
    m_table->setVisible(!empty);
    m_pager->setVisible(!empty);
    m_empty->setVisible(empty);
    if (empty) {
        // Clears the hidden table so it does not hold on to the rows of an earlier search. The
        // pager is left as it was, since it is set again before it matters, when matches return.
        m_rows->setRows({});
        // Tells a search without hits from a history without entries: five transactions and no
        // match give "No matching recharges", while an empty list, or no billing record at all,
        // gives "No recharges yet".
        const bool hasAny = m_model.billing() && !m_model.billing()->transactions.isEmpty();
        if (hasAny)
            m_empty->setTexts(QStringLiteral("No matching recharges"), QStringLiteral("Try a different search."));
        else
            m_empty->setTexts(QStringLiteral("No recharges yet"),
                              QStringLiteral("Your recharges will appear here once you top up your balance."));
        return;
    }
    m_rows->setRows(m_model.pageRows());
    m_pager->setPage(m_model.page(), m_model.totalPages());
    // The summary counts all matches, not the rows on the page: 23 matches at 10 per page pass 23
    // here.
    m_pager->setSummary(PagerBar::showingText(matching.size(), m_model.page(), m_model.pageSize()));
}
