#pragma once

#include "model/SubUserRecords.h"
#include "pages/admin/PermissionEditor.h"

#include <QMap>
#include <QList>
#include <QWidget>

class ColumnToggle;
class ExpandChevron;
class GrantCheckBox;
class PlainLabel;
class SymbolLabel;
class ToggleSwitch;
class UserPermissionsModel;

// One menu section in the permission editor: its switch, icon, name and
// "granted/total menus" (View only, all menus whatever the search), the
// expand button, and while open a table of the menus the search shows with
// View, Add and Edit check boxes and a toggle per column. Every control acts
// on the whole section's menus through the editor's model; refresh() shows
// the model's state.
//
// Object names: "sectionCard:<id>", "sectionSwitch", "sectionCount",
// "expandButton", "menuTable", "columnToggle:<view|add|edit>",
// "grant:<menu id>:<view|add|edit>", "menuRow:<menu id>".
class PermissionSectionCard : public QWidget
{
    Q_OBJECT
public:
    PermissionSectionCard(const PermissionSection& section, const QList<PermissionMenu>& visibleMenus,
                          UserPermissionsModel* model, QWidget* parent = nullptr);

    const PermissionSection& section() const { return m_section; }
    void refresh();

    static QString kindKey(PermissionKind kind);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildTable(const QList<PermissionMenu>& visibleMenus);

    PermissionSection m_section;
    UserPermissionsModel* m_model;
    bool m_enabledLook = false;
    ToggleSwitch* m_switch;
    SymbolLabel* m_icon;
    PlainLabel* m_count;
    ExpandChevron* m_expand = nullptr;
    QWidget* m_divider = nullptr;
    QWidget* m_table = nullptr;
    QMap<PermissionKind, ColumnToggle*> m_columns;
    QList<std::tuple<qint64, PermissionKind, GrantCheckBox*>> m_cells;
};
