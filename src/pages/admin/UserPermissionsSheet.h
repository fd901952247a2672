#pragma once

#include "model/SubUserRecords.h"

#include <QDialog>
#include <QList>

#include <QCoroTask>

class APIClient;
class StyledButton;
class CapsuleBadge;
class ContentUnavailablePanel;
class FieldError;
class PermissionSectionCard;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SearchField;
class ShellStore;
class SystemUsersModel;
class UserPermissionsModel;

// The sheet in which the owner decides what one sub-user may view, add and
// edit, menu by menu, and which sections are switched on: a header with the
// count of switched-on sections, a search and "Expand all", "Grant all",
// "Clear all", one card per section, and "Save Permissions". Saving is
// possible only after a load that succeeded; it closes the sheet and the
// page shows "Permissions saved successfully". Closing never cancels a save
// that was sent; unsaved changes are dropped.
//
// Object names: "userPermissionsSheet", "sectionsPill", "permissionSearch",
// "expandAllButton", "grantAllButton", "clearAllButton", "permissionsContent"
// (pages "permissionsLoading", "permissionsScroll", "permissionsEmpty"),
// "sectionCard:<id>", "permissionsErrorLine", "cancelButton",
// "savePermissionsButton", "closeButton".
class UserPermissionsSheet : public QDialog
{
    Q_OBJECT
public:
    UserPermissionsSheet(const SystemUser& user, APIClient& api, ShellStore* shell, SystemUsersModel* page,
                         QWidget* parent = nullptr);

    UserPermissionsModel* model() const { return m_model; }
    QList<PermissionSectionCard*> cards() const { return m_cards; }
    PermissionSectionCard* card(qint64 sectionId) const;

    void present();
    // The save button's action.
    void startSave();

private:
    QWidget* buildHeader(const SystemUser& user);
    QWidget* buildToolbar();
    QWidget* buildContent();
    QWidget* buildFooter();
    void rebuildCards();
    void refresh();

    UserPermissionsModel* m_model;
    CapsuleBadge* m_pill = nullptr;
    SearchField* m_search = nullptr;
    StyledButton* m_expandAll = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_loading = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    ContentUnavailablePanel* m_empty = nullptr;
    FieldError* m_errorLine = nullptr;
    StyledButton* m_save = nullptr;
    QList<PermissionSectionCard*> m_cards;
};
