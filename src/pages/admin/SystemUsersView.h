#pragma once

#include "pages/admin/SystemUsersModel.h"
#include "shell/PageContext.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class StyledButton;
class ContentUnavailablePanel;
class PageLoader;
class QScrollArea;
class SearchField;
class SeatsCard;
class ToastOverlay;
class TopBarView;
class UserFormSheet;
class UserGrid;
class UserPermissionsSheet;
class UserStatTile;

// The page of "/system-users": the account's sub-users as cards, the seats
// in use of the limit of two, three counters and a search. "Add User" opens
// the form (below the limit), a card's "Edit" the form for that user and its
// "Permissions" the permission editor. Everything it shows comes from its
// SystemUsersModel. One sheet at a time: asking again brings it forward.
//
// Object names: "systemUsersView", "systemUsersScroll", "pageLoader",
// "systemUsersSections", "systemUsersHeading", "addUserButton", "seatsCard",
// "statTile:active", "statTile:deactivated", "statTile:resetDue",
// "userSearch", "userGrid", "userCard:<id>", "usersEmpty", "toastOverlay";
// the sheets "userFormSheet" and "userPermissionsSheet".
class SystemUsersView : public QWidget
{
    Q_OBJECT
public:
    SystemUsersView(const PageContext& context, QWidget* parent = nullptr);

    SystemUsersModel* model() const { return m_model; }
    ToastOverlay* toastOverlay() const { return m_toast; }
    UserGrid* grid() const { return m_grid; }
    // Out of line: the sheets' classes are complete only there.
    UserFormSheet* formSheet() const;
    UserPermissionsSheet* permissionsSheet() const;

    void presentForm(const std::optional<SystemUser>& user);
    void presentPermissions(const SystemUser& user);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildContent();
    QWidget* buildHeaderRow(QWidget* parent);
    QWidget* buildCounters(QWidget* parent);
    QWidget* buildUsersSection(QWidget* parent);
    void setLoading(bool loading);
    void refreshCounts();
    void refreshList();

    PageContext m_context;
    SystemUsersModel* m_model;
    bool m_started = false;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    QWidget* m_sections = nullptr;
    StyledButton* m_addButton = nullptr;
    SeatsCard* m_seats = nullptr;
    UserStatTile* m_activeTile = nullptr;
    UserStatTile* m_deactivatedTile = nullptr;
    UserStatTile* m_resetTile = nullptr;
    SearchField* m_search = nullptr;
    UserGrid* m_grid = nullptr;
    QWidget* m_empty = nullptr;
    ContentUnavailablePanel* m_emptyPanel = nullptr;
    ToastOverlay* m_toast;

    QPointer<UserFormSheet> m_formSheet;
    QPointer<UserPermissionsSheet> m_permissionsSheet;
};
