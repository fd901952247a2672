#pragma once

#include "model/SubUserRecords.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The rights on one menu.
struct PermissionGrant
{
    bool view = false;
    bool add = false;
    bool edit = false;
    friend bool operator==(const PermissionGrant&, const PermissionGrant&) = default;
};

// The three rights, in the order of the screen's columns.
enum class PermissionKind { View, Add, Edit };

// The state of the permission editor of one sub-user and every operation on
// it, without widgets: the sections the owner may grant, which are switched
// on, the rights per menu, which cards are open and the search.
//
// Section switches and rights are held apart: a section can be on with no
// rights, and rights can stay on the menus of a section that is off. Only a
// section switch and grantAll/clearAll set both. Rights are keyed by menu id
// across all sections. The search decides only what is shown.
class PermissionEditor
{
public:
    static QList<PermissionKind> allKinds() { return {PermissionKind::View, PermissionKind::Add, PermissionKind::Edit}; }
    static QString label(PermissionKind kind);

    // The catalogue's sections that the owner's own menu holds (matched by
    // id, in catalogue order), every menu with no rights, then the saved
    // switches and the saved rights of listed menus. An empty owner set keeps
    // every section (callers refuse that case before merging).
    void merge(const QList<PermissionSection>& catalogue, const QSet<qint64>& ownerSectionIds,
               const std::optional<SavedPermissions>& saved);

    const QList<PermissionSection>& sections() const { return m_sections; }
    const QSet<qint64>& enabled() const { return m_enabled; }
    const QHash<qint64, PermissionGrant>& grants() const { return m_grants; }
    const QSet<qint64>& expanded() const { return m_expanded; }
    const QString& search() const { return m_search; }
    void setSearch(const QString& search) { m_search = search; }

    // The section switch: on grants all three rights on every menu, off clears them.
    void setSection(qint64 section, const QList<PermissionMenu>& menus, bool on);
    // setSection on every section, whatever the search shows.
    void setAll(bool on);
    PermissionGrant grant(qint64 menu) const { return m_grants.value(menu); }
    bool grantValue(qint64 menu, PermissionKind kind) const;
    // One check box; checking one switches its section on, clearing never switches off.
    void setGrant(bool value, qint64 menu, PermissionKind kind, qint64 section);
    // False for no menus; else whether every menu has the right.
    bool allGranted(const QList<PermissionMenu>& menus, PermissionKind kind) const;
    // A full column is cleared (the section stays on); any other is filled
    // and switches the section on.
    void toggleColumn(qint64 section, const QList<PermissionMenu>& menus, PermissionKind kind);

    void toggleExpanded(qint64 section);
    // Collapses all when every section is open (or there is none), else opens all.
    void toggleExpandAll();
    bool allExpanded() const { return m_expanded.size() == m_sections.size(); }
    // Open: expanded, or any search text at all (not trimmed).
    bool isOpen(qint64 section) const { return m_expanded.contains(section) || !m_search.isEmpty(); }
    bool isEnabled(qint64 section) const { return m_enabled.contains(section); }
    // Menus of the section (all of them) whose View is granted.
    qsizetype viewCount(const PermissionSection& section) const;

    QList<PermissionSection> filteredSections() const;
    QList<PermissionMenu> visibleMenus(const PermissionSection& section) const;

    // The body of the save: every listed section with "enabled" 1 or 0, and
    // every menu of them with "can_view", "can_add", "can_edit" as 1 or 0.
    QJsonObject requestBody() const;

private:
    QString query() const;
    static void setField(PermissionGrant& grant, PermissionKind kind, bool value);
    static bool field(const PermissionGrant& grant, PermissionKind kind);

    QList<PermissionSection> m_sections;
    QSet<qint64> m_enabled;
    QHash<qint64, PermissionGrant> m_grants;
    QSet<qint64> m_expanded;
    QString m_search;
};
