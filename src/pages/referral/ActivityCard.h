#pragma once

#include "pages/referral/ReferralCard.h"
#include "pages/referral/ReferralModel.h"

class CardTableView;
class OptionPicker;
class PagerBar;
class PlainLabel;
class QStackedWidget;
class QTimer;
class ReferralTableModel;
class SegmentedPills;

// The activity card at the bottom of the referral page: pills for
// "Commissions", "Referred (n)" and "Transfers"; on the commissions tab the
// type filter and, from two pages on, the pager. Each table shows its empty
// text in place of no rows. It shows the model's lists and asks the model
// for another page or type; it loads nothing itself.
//
// Object names: "activityCard", "activityTabs", "typeFilter",
// "commissionsTable", "referredTable", "transfersTable",
// "commissionsEmpty", "referredEmpty", "transfersEmpty", "commissionsPager"
// (with "pagerLabel", "pagerPrevious", "pagerNext").
class ActivityCard : public ReferralCard
{
    Q_OBJECT
public:
    // The type filter's ids: 0 for all types, then the types in order.
    static constexpr int allTypesId = 0;

    ActivityCard(ReferralModel& model, QWidget* parent = nullptr);

    SegmentedPills* tabs() const { return m_tabs; }
    OptionPicker* typeFilter() const { return m_filter; }
    PagerBar* pager() const { return m_pager; }
    ReferralTableModel* tableModel(ReferralModel::Tab tab) const;

private:
    // `shortening`: the column of free text that gives way first (-1: none).
    QWidget* buildTable(ReferralTableModel* model, const QList<int>& widths, int shortening, const QString& name,
                        const QString& emptyText, CardTableView** table, PlainLabel** empty);
    void refreshTab();
    void refreshCommissions();
    // The table of commissions in place of the words of an empty list, or these.
    void showCommissions();
    void handOffStep();
    void refreshReferred();
    void refreshTransfers();
    void refreshFilter();

    ReferralModel& m_model;
    // A long list of commissions reaches its table in steps, each in a turn
    // of its own (see refreshCommissions()).
    enum class HandOff { Rows, Show };
    QTimer* m_handOff;
    HandOff m_handOffStep = HandOff::Rows;
    SegmentedPills* m_tabs;
    OptionPicker* m_filter;
    QStackedWidget* m_stack;
    PagerBar* m_pager;
    QWidget* m_pagerRow;
    ReferralTableModel* m_commissions;
    ReferralTableModel* m_referred;
    ReferralTableModel* m_transfers;
    QList<CardTableView*> m_tables;
    QList<PlainLabel*> m_empty;
};
