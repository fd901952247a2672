/*
 * Builds one card of three switchable tables and keeps it in step with a ReferralModel. Input from
 * the pills, filter and pager is passed to the model as a request; the model's change signals then
 * run the refresh methods, which read the model again and update the widgets. Tab values, stack
 * indexes and positions in m_tables and m_empty have to agree, because the refresh methods index
 * by them. A long list of commissions takes a detour over a single-shot timer, and a newer list
 * cancels a detour still under way.
 */
#include "pages/referral/ActivityCard.h"

#include "pages/referral/ReferralTableModel.h"
#include "pages/referral/ReferralTexts.h"
#include "ui/blocks/CardTableView.h"
#include "ui/blocks/PagerBar.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/OptionPicker.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SegmentedPills.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Tab = ReferralModel::Tab;

// Longer lists than this reach their table in steps of their own.
constexpr qsizetype handOverLater = 500;

// Status cells as coloured chips; everything else as the table draws it.
class ChipDelegate : public CardTableDelegate
{
public:
    using CardTableDelegate::CardTableDelegate;

    int contentWidth(const QModelIndex& index) const override
    {
        // A valid role value, not the column or the text, makes a cell a chip; paintCell() uses
        // the same test, so measuring and painting agree on which cells are chips.
        if (!index.data(ReferralTableModel::ChipStatusRole).isValid())
            return CardTableDelegate::contentWidth(index);
        // The chip's own font and its padding of 10 on each side, as in paintCell(): a text 48
        // wide asks for 68.
        return textWidth(uiFont(11, QFont::DemiBold), index.data(Qt::DisplayRole).toString()) + 20;
    }

protected:
    void paintCell(QPainter* painter, const QRect& textRect, const QModelIndex& index) const override
    {
        const QVariant status = index.data(ReferralTableModel::ChipStatusRole);
        if (!status.isValid()) {
            CardTableDelegate::paintCell(painter, textRect, index);
            return;
        }
        const auto [background, foreground] = ReferralTexts::statusColors(status.toString());
        const QFont font = uiFont(11, QFont::DemiBold);
        const QFontMetrics metrics(font);
        // The padding comes off before the text is shortened, so that the chip as a whole stays
        // within the cell: with 80 available the text gets 60, and the chip ends up at most 80
        // wide.
        const QString text =
            metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width() - 20);
        const int width = metrics.horizontalAdvance(text) + 20;
        const int height = metrics.height() + 6;
        // QRect::center() names a pixel, whose middle lies half a point further on. In a cell 41
        // high from 0 it gives 20, while the true middle is 20.5; a chip 20 high then runs from
        // 10.5 to 30.5.
        const QRectF chip(textRect.left(), textRect.center().y() - height / 2.0 + 0.5, width, height);
        QPainterPath shape;
        // A radius of half the height turns both ends into half circles.
        shape.addRoundedRect(chip, height / 2.0, height / 2.0);
        painter->fillPath(shape, background);
        painter->setFont(font);
        painter->setPen(foreground);
        painter->drawText(chip, Qt::AlignCenter, text);
    }
};

// A full-width 1-point line.
QWidget* rule(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // A plain QWidget fills its background only when asked to, and then with the palette's Window
    // colour, which is set next.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Palette::slate100);
    line->setPalette(p);
    return line;
}

} // namespace

ActivityCard::ActivityCard(ReferralModel& model, QWidget* parent) : ReferralCard(parent, 0), m_model(model)
{
    setObjectName(QStringLiteral("activityCard"));
    QVBoxLayout* column = contentColumn(0);

    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 12, 16, 12);
    // The count in the second label is rewritten by refreshReferred(), which first runs at the end
    // of this constructor.
    m_tabs = new SegmentedPills({{QStringLiteral("Commissions"), int(Tab::Commissions)},
                                 {QStringLiteral("Referred (0)"), int(Tab::Referred)},
                                 {QStringLiteral("Transfers"), int(Tab::Transfers)}},
                                int(model.tab()), bar);
    m_tabs->setObjectName(QStringLiteral("activityTabs"));
    barRow->addWidget(m_tabs);
    barRow->addStretch(1);
    m_filter = new OptionPicker(QStringLiteral("All types"), bar);
    m_filter->setObjectName(QStringLiteral("typeFilter"));
    m_filter->setAccessibleName(QStringLiteral("Type"));
    // Ids are the type's value plus one, which keeps 0 free for "All types": the type of value 0
    // gets id 1. refreshFilter() uses the same sum.
    QList<OptionPicker::Option> options{{allTypesId, QStringLiteral("All types")}};
    for (ReferralCommissionType type : ReferralCommissionType::allCases())
        options.append({int(type.value()) + 1, ReferralTexts::commissionTypeLabel(type)});
    m_filter->setOptions(options);
    m_filter->setFixedWidth(160);
    barRow->addWidget(m_filter);
    column->addWidget(bar);
    column->addWidget(rule(this));

    // Made from empty lists first, because buildTable() asks each model for its numeric columns
    // before any rows are there. The refreshes at the end of the constructor bring the rows.
    m_commissions = new ReferralTableModel(ReferralTableModel::commissions({}), this);
    m_referred = new ReferralTableModel(ReferralTableModel::referred({}), this);
    m_transfers = new ReferralTableModel(ReferralTableModel::transfers({}), this);
    // Has to exist before the buildTable() calls, which make their pages as its children. The
    // pages are added in tab order, as refreshTab() uses the tab's value as the page index.
    m_stack = new QStackedWidget(this);
    // These two only receive the results of buildTable() and are overwritten by the next call;
    // later code reaches the widgets through m_tables and m_empty.
    CardTableView* table = nullptr;
    PlainLabel* empty = nullptr;
    // The customer's and the company's names give way first.
    m_stack->addWidget(buildTable(m_commissions, {96, 0, 80, 96, 60, 96, 150}, 1, QStringLiteral("commissions"),
                                  QStringLiteral("No commissions yet \u2014 share your link to start earning."), &table,
                                  &empty));
    m_stack->addWidget(buildTable(m_referred, {0, 110, 100, 100, 120}, 0, QStringLiteral("referred"),
                                  QStringLiteral("No referred customers yet."), &table, &empty));
    m_stack->addWidget(buildTable(m_transfers, {0, 130, 160, 130}, -1, QStringLiteral("transfers"),
                                  QStringLiteral("No transfers yet."), &table, &empty));
    column->addWidget(m_stack);

    // Holds the line and the pager together, so that hiding this one widget leaves no stray line
    // under the table.
    m_pagerRow = new QWidget(this);
    auto* pagerColumn = new QVBoxLayout(m_pagerRow);
    pagerColumn->setContentsMargins(0, 0, 0, 0);
    pagerColumn->setSpacing(0);
    pagerColumn->addWidget(rule(m_pagerRow));
    m_pager = new PagerBar({.textButtons = true}, m_pagerRow);
    m_pager->setObjectName(QStringLiteral("commissionsPager"));
    m_pager->setContentsMargins(16, 12, 16, 12);
    pagerColumn->addWidget(m_pager);
    column->addWidget(m_pagerRow);

    // The stack is not switched here: that happens in refreshTab(), once the model reports the new
    // tab.
    connect(m_tabs, &SegmentedPills::activated, this,
            [this](const QVariant& value) { m_model.setTab(Tab(value.toInt())); });
    connect(m_filter, &OptionPicker::activated, this, [this](int id) {
        const QList<ReferralCommissionType> types = ReferralCommissionType::allCases();
        // The way back from id to type: id 2 gives types[1], while 0 or an id past the end means
        // no filter. This relies on allCases() listing the types by value, from 0 up without gaps.
        m_model.setTypeFilter(id > 0 && id <= types.size() ? std::optional(types[id - 1]) : std::nullopt);
    });
    connect(m_pager, &PagerBar::pageRequested, this, [this](qsizetype page) {
        // From the page on show, as the buttons say: one back or one on.
        const qint64 current = m_model.commissions().currentPage;
        // Only the direction of the requested page counts: with page 3 in the model, a request for
        // 1 leads to 2 and one for 7 leads to 4.
        m_model.startCommissionsPage(page < current ? current - 1 : current + 1);
    });
    // Each step a frame after the last, by a timer: a posted event, or a
    // timer without an interval, would run before the window's timers that
    // are already due (its animations) and add to the same stall.
    m_handOff = new QTimer(this);
    // Fires once per start, so handOffStep() has to start it again for its second step, and a
    // single stop() drops whatever step is pending.
    m_handOff->setSingleShot(true);
    m_handOff->setInterval(16);
    connect(m_handOff, &QTimer::timeout, this, &ActivityCard::handOffStep);

    connect(&m_model, &ReferralModel::tabChanged, this, &ActivityCard::refreshTab);
    connect(&m_model, &ReferralModel::typeFilterChanged, this, &ActivityCard::refreshFilter);
    connect(&m_model, &ReferralModel::commissionsChanged, this, &ActivityCard::refreshCommissions);
    connect(&m_model, &ReferralModel::referredChanged, this, &ActivityCard::refreshReferred);
    connect(&m_model, &ReferralModel::transfersChanged, this, &ActivityCard::refreshTransfers);

    // These need the widgets and the timer made above; refreshCommissions() stops m_handOff right
    // away. refreshTab() comes last, so that the stack is sized after each page has settled on its
    // table or its empty text.
    refreshCommissions();
    refreshReferred();
    refreshTransfers();
    refreshFilter();
    refreshTab();
}

// Makes a page with a table and its empty text in one column; the refresh methods show one of the
// two. Both are appended to m_tables and m_empty, so the calls have to follow the tab order. The
// caller puts the page into the stack.
QWidget* ActivityCard::buildTable(ReferralTableModel* model, const QList<int>& widths, int shortening,
                                  const QString& name, const QString& emptyText, CardTableView** table,
                                  PlainLabel** empty)
{
    auto* page = new QWidget(m_stack);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);
    *table = new CardTableView(page);
    (*table)->setObjectName(name + QStringLiteral("Table"));
    (*table)->setAccessibleName(name.at(0).toUpper() + name.mid(1));
    (*table)->setItemDelegate(new ChipDelegate(*table));
    (*table)->setModel(model);
    // Numeric columns are aligned to the trailing edge. The last value of a column is true where
    // its index equals `shortening`: 1 marks the second column, and -1 matches none.
    QList<CardTableView::Column> columns;
    for (int i = 0; i < widths.size(); ++i)
        columns.append({widths[i], model->table().numericColumns.contains(i) ? Qt::AlignTrailing : Qt::AlignLeading,
                        i == shortening});
    (*table)->setColumns(columns);
    layout->addWidget(*table);
    *empty = new PlainLabel(emptyText, uiFont(13), Palette::slate400, page);
    (*empty)->setObjectName(name + QStringLiteral("Empty"));
    (*empty)->setAlignment(Qt::AlignCenter);
    (*empty)->setWordWrap(true);
    (*empty)->setContentsMargins(0, 32, 0, 32);
    layout->addWidget(*empty);
    m_tables.append(*table);
    m_empty.append(*empty);
    return page;
}

ReferralTableModel* ActivityCard::tableModel(ReferralModel::Tab tab) const
{
    switch (tab) {
    case Tab::Commissions:
        return m_commissions;
    case Tab::Referred:
        return m_referred;
    case Tab::Transfers:
        return m_transfers;
    }
    // Reached only by a value without a case above; the caller then gets null.
    return nullptr;
}

void ActivityCard::refreshTab()
{
    const Tab tab = m_model.tab();
    m_tabs->setSelection(int(tab));
    // A QStackedWidget asks for the room of its largest page, not of the current one, but leaves
    // out the size hint of a page whose policy is Ignored. Without the loop below, a long
    // commissions table would also stretch the tab of a few transfers.
    m_stack->setCurrentIndex(int(tab));
    // Only the shown page takes height.
    for (int i = 0; i < m_stack->count(); ++i)
        m_stack->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                          i == int(tab) ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_stack->adjustSize();
    m_filter->setVisible(tab == Tab::Commissions);
    // The same condition as in refreshCommissions(), as the tab and the number of pages can change
    // independently. One page or none needs no pager.
    m_pagerRow->setVisible(tab == Tab::Commissions && m_model.commissions().lastPage >= 2);
}

void ActivityCard::refreshCommissions()
{
    const ReferralCommissionPage& page = m_model.commissions();
    // The pager moves to the new page at once, even when the rows follow some turns later.
    m_pager->setPage(page.currentPage, page.lastPage);
    m_pagerRow->setVisible(m_model.tab() == Tab::Commissions && page.lastPage >= 2);
    // A newer list wins over one still on its way.
    m_handOff->stop();
    // A list of exactly 500 still goes in directly; 501 rows take the timer. Either way the rows
    // are set before showCommissions() makes the table visible.
    if (page.data.size() <= handOverLater) {
        m_commissions->setTable(ReferralTableModel::commissions(page.data));
        showCommissions();
        return;
    }
    // A long list: resetting the table (a header section per row) and
    // measuring its columns, then laying out the page around the taller
    // table and painting it, would each add to the work of the reply that
    // brought it, in one stall of the window. The rows go to the table in a
    // turn of their own, and the table shows in the next. A table that shows
    // no rows yet stays hidden until then (hidden, it lays out nothing around
    // it); one that shows rows keeps them meanwhile, so that the page keeps
    // its place. Never the words of an empty list meanwhile.
    if (m_commissions->rowCount() == 0)
        m_tables[0]->hide();
    m_empty[0]->hide();
    // Set back each time, because a hand-off stopped halfway leaves Show here, and the new rows
    // would then never reach the table.
    m_handOffStep = HandOff::Rows;
    m_handOff->start();
}

void ActivityCard::handOffStep()
{
    switch (m_handOffStep) {
    case HandOff::Rows:
        // Read from the model now, not kept from refreshCommissions(), so no copy of a long list
        // has to wait for the timer.
        m_commissions->setTable(ReferralTableModel::commissions(m_model.commissions().data));
        m_handOffStep = HandOff::Show;
        m_handOff->start();
        break;
    // The last step: the timer is not started again, so it rests until the next long list.
    case HandOff::Show:
        showCommissions();
        break;
    }
}

void ActivityCard::showCommissions()
{
    // Goes by the model's list and not by the table's rows, so the rows have to be in the table
    // before this is called, as both callers see to.
    const bool none = m_model.commissions().data.isEmpty();
    m_tables[0]->setVisible(!none);
    m_empty[0]->setVisible(none);
}

void ActivityCard::refreshReferred()
{
    const QList<ReferredCustomer>& customers = m_model.referred();
    m_referred->setTable(ReferralTableModel::referred(customers));
    m_tables[1]->setVisible(!customers.isEmpty());
    m_empty[1]->setVisible(customers.isEmpty());
    const QString label = QStringLiteral("Referred (%1)").arg(customers.size());
    // Pill 1 is the "Referred" tab. Its accessible name is set along with the text, or a screen
    // reader could go on announcing the old count.
    if (QAbstractButton* pill = m_tabs->pill(1)) {
        pill->setText(label);
        pill->setAccessibleName(label);
    }
    // The label may have changed its width, as from "Referred (9)" to "Referred (10)", so the
    // layout around the pills has to ask for their size again.
    m_tabs->updateGeometry();
}

void ActivityCard::refreshTransfers()
{
    const QList<ReferralTransfer>& transfers = m_model.transfers();
    // Rows go in directly whatever their number; only commissions are handed over in steps.
    m_transfers->setTable(ReferralTableModel::transfers(transfers));
    m_tables[2]->setVisible(!transfers.isEmpty());
    m_empty[2]->setVisible(transfers.isEmpty());
}

void ActivityCard::refreshFilter()
{
    const std::optional<ReferralCommissionType>& type = m_model.typeFilter();
    // A type of value 2 selects id 3, and no type selects "All types".
    m_filter->setSelection(type ? int(type->value()) + 1 : allTypesId);
}
