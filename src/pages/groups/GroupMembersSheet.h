#pragma once

#include "model/ContactRecords.h"
#include "ui/kit/CopiedMoment.h"
#include "ui/kit/SheetDialog.h"

#include <QStringList>

#include <QCoroTask>

class BorderedButton;
class BusySpinner;
class ContentUnavailablePanel;
class GroupsModel;
class NumberGridView;
class NumberTileModel;
class PrimaryActionButton;
class SearchField;

// The numbers of one group (GET "contact-groups/<id>", owned by the sheet:
// closing it aborts the load; a failed load shows "Couldn't load members",
// without a retry), with a number search, "Copy all" (every member, one per
// line, whatever the search; "Copied" for 1.5 seconds) and "Schedule SMS",
// which asks the page to move on to the schedule page (scheduleRequested());
// the page closes the sheet.
//
// Object names: "groupMembersSheet", "memberSearch", "copyAllButton",
// "membersLoading", "membersFailed", "memberGrid", "membersEmpty",
// "membersClose", "scheduleButton".
class GroupMembersSheet : public SheetDialog
{
    Q_OBJECT
public:
    static constexpr QSize fixedSize{620, 580};

    GroupMembersSheet(GroupsModel* model, const ContactGroup& group, QWidget* parent);

    const ContactGroup& group() const { return m_group; }
    const QStringList& members() const { return m_members; }
    bool isLoading() const { return m_loading; }
    bool hasFailed() const { return m_failed; }
    bool isCopied() const { return m_copied->isOn(); }
    QString subtitleText() const;

    PrimaryActionButton* scheduleButton() const { return m_schedule; }
    NumberGridView* grid() const { return m_grid; }
    NumberTileModel* tiles() const { return m_tiles; }

    void copyAll();

signals:
    void scheduleRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> load();
    void refresh();
    void refreshShown();

    GroupsModel* m_model;
    ContactGroup m_group;
    QStringList m_members;
    QString m_search;
    bool m_loading = true;
    bool m_started = false;
    bool m_failed = false;
    CopiedMoment* m_copied;

    SearchField* m_searchField;
    BorderedButton* m_copy;
    BusySpinner* m_spinner;
    ContentUnavailablePanel* m_failedPanel;
    ContentUnavailablePanel* m_empty;
    NumberTileModel* m_tiles;
    NumberGridView* m_grid;
    BorderedButton* m_close;
    PrimaryActionButton* m_schedule;
};
