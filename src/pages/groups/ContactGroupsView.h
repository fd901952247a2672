#pragma once

#include "shell/PageContext.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <array>

struct ContactGroup;
class ContentUnavailablePanel;
class GroupCardGrid;
class GroupStatTile;
class GroupsModel;
class PageLoader;
class QScrollArea;
class SearchField;
class SheetDialog;
class ToastOverlay;
class TopBarView;

// The page of "/contacts/groups": the account's contact groups as cards,
// narrowed by a name search, with four statistics of the whole list above;
// "Group from CSV" and "New Group" open their sheets, a card's "View
// members" opens its members sheet (whose "Schedule SMS" moves on to the
// schedule page with the group chosen) and its delete button deletes the
// group after a confirmation. GroupsModel holds the state and the requests;
// this widget shows it.
//
// The first load shows the page loader; later loads (refresh, after a sheet
// created a group) keep the cards on screen. The page's requests end with it.
//
// Object names: "contactGroupsView", "groupsScroll", "pageLoader",
// "groupsHeading", "bulkGroupButton", "newGroupButton", "groupStats",
// "statGroups", "statNumbers", "statLargest", "statAverage", "groupsSearch",
// "groupGrid", "groupsEmpty", "emptyBulkGroupButton", "emptyNewGroupButton",
// "toastOverlay".
class ContactGroupsView : public QWidget
{
    Q_OBJECT
public:
    ContactGroupsView(const PageContext& context, QWidget* parent = nullptr);
    ~ContactGroupsView() override;

    GroupsModel* model() const { return m_model; }
    GroupCardGrid* grid() const { return m_grid; }
    ToastOverlay* toastOverlay() const { return m_toast; }
    // The sheet on screen, if any.
    QDialog* openSheet() const { return m_sheet; }

    void showManualSheet();
    void showBulkSheet();
    void viewMembers(const ContactGroup& group);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildContent();
    QWidget* buildHeading(QWidget* parent);
    QWidget* buildStats(QWidget* parent);
    QWidget* buildGroupsSection(QWidget* parent);
    void refreshLoading();
    void refreshStatistics();
    void refreshShown();
    void refreshDeleting();
    void askToDelete();
    void scheduleSMS(qint64 groupId);
    void present(SheetDialog* sheet);

    PageContext m_context;
    GroupsModel* m_model;
    bool m_started = false;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    QWidget* m_heading = nullptr;
    QWidget* m_stats = nullptr;
    std::array<GroupStatTile*, 4> m_tiles{};
    QWidget* m_section = nullptr;
    SearchField* m_search = nullptr;
    GroupCardGrid* m_grid = nullptr;
    ContentUnavailablePanel* m_empty = nullptr;
    ToastOverlay* m_toast;
    QPointer<QDialog> m_sheet;
};
