/*
 * Holds one sub-user's permissions while they are edited. merge() fills the state from the
 * catalogue, the owner's sections and the saved rows; the setters and toggles then change it, and
 * requestBody() writes it out. Sections, switches and rights are separate containers joined only
 * by ids, and a menu without an entry counts as having no rights. The search narrows
 * filteredSections() and visibleMenus() but never what is saved.
 */
#include "pages/admin/PermissionEditor.h"

#include "pages/admin/SystemUserFigures.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

QString PermissionEditor::label(PermissionKind kind)
{
    switch (kind) {
    case PermissionKind::View:
        return u"View"_s;
    case PermissionKind::Add:
        return u"Add"_s;
    case PermissionKind::Edit:
        return u"Edit"_s;
    }
    return {};
}

bool PermissionEditor::field(const PermissionGrant& grant, PermissionKind kind)
{
    switch (kind) {
    case PermissionKind::View:
        return grant.view;
    case PermissionKind::Add:
        return grant.add;
    case PermissionKind::Edit:
        return grant.edit;
    }
    return false;
}

void PermissionEditor::setField(PermissionGrant& grant, PermissionKind kind, bool value)
{
    switch (kind) {
    case PermissionKind::View:
        grant.view = value;
        break;
    case PermissionKind::Add:
        grant.add = value;
        break;
    case PermissionKind::Edit:
        grant.edit = value;
        break;
    }
}

void PermissionEditor::merge(const QList<PermissionSection>& catalogue, const QSet<qint64>& ownerSectionIds,
                             const std::optional<SavedPermissions>& saved)
{
    // Read again after a save whose reply was lost: the server's word wins.
    m_sections.clear();
    // Open cards and the search are left as they are, so merging again does not disturb the view.
    m_enabled.clear();
    for (const PermissionSection& section : catalogue) {
        if (ownerSectionIds.isEmpty() || ownerSectionIds.contains(section.id))
            m_sections.append(section);
    }
    for (const PermissionSection& section : std::as_const(m_sections)) {
        // insert() replaces an existing entry, so rights edited earlier on a listed menu are reset
        // here. It also creates the entries that the saved rows are matched against below.
        for (const PermissionMenu& menu : section.menus)
            m_grants.insert(menu.id, PermissionGrant{});
    }
    if (!saved)
        return;
    // Ids are taken without checking that the section is listed; requestBody() goes through
    // m_sections, so others are not sent.
    for (const SavedPermissions::SectionRow& row : saved->sections) {
        if (row.enabled)
            m_enabled.insert(row.sectionId);
    }
    for (const SavedPermissions::MenuRow& row : saved->menus) {
        // Looked up with find(), which adds nothing: a saved row for a menu without an entry is
        // dropped.
        auto it = m_grants.find(row.menuId);
        if (it != m_grants.end())
            *it = PermissionGrant{row.canView, row.canAdd, row.canEdit};
    }
}

void PermissionEditor::setSection(qint64 section, const QList<PermissionMenu>& menus, bool on)
{
    if (on)
        m_enabled.insert(section);
    else
        m_enabled.remove(section);
    // Touches only the menus passed in. Given the result of visibleMenus() during a search, it
    // would leave the hidden menus' rights unchanged.
    for (const PermissionMenu& menu : menus)
        m_grants.insert(menu.id, PermissionGrant{on, on, on});
}

void PermissionEditor::setAll(bool on)
{
    for (const PermissionSection& section : std::as_const(m_sections))
        setSection(section.id, section.menus, on);
}

bool PermissionEditor::grantValue(qint64 menu, PermissionKind kind) const
{
    return field(m_grants.value(menu), kind);
}

void PermissionEditor::setGrant(bool value, qint64 menu, PermissionKind kind, qint64 section)
{
    // Copied, changed and put back, so the menu's other two rights survive; a menu without an
    // entry starts with none.
    PermissionGrant grant = m_grants.value(menu);
    setField(grant, kind, value);
    m_grants.insert(menu, grant);
    if (value)
        m_enabled.insert(section);
}

bool PermissionEditor::allGranted(const QList<PermissionMenu>& menus, PermissionKind kind) const
{
    // all_of() is true for an empty range, which would show a column without menus as full.
    if (menus.isEmpty())
        return false;
    return std::all_of(menus.begin(), menus.end(), [&](const PermissionMenu& m) { return grantValue(m.id, kind); });
}

void PermissionEditor::toggleColumn(qint64 section, const QList<PermissionMenu>& menus, PermissionKind kind)
{
    // Must be settled before the loop, which changes the very rights it looks at. With View on two
    // of three menus the column is not full, so all three get it; the next call finds it full and
    // clears all three.
    const bool wasFull = allGranted(menus, kind);
    for (const PermissionMenu& menu : menus) {
        PermissionGrant grant = m_grants.value(menu.id);
        setField(grant, kind, !wasFull);
        m_grants.insert(menu.id, grant);
    }
    if (!wasFull)
        m_enabled.insert(section);
}

void PermissionEditor::toggleExpanded(qint64 section)
{
    // remove() tells whether the id was there, so a closed section is the case where it returns
    // false.
    if (!m_expanded.remove(section))
        m_expanded.insert(section);
}

void PermissionEditor::toggleExpandAll()
{
    if (allExpanded()) {
        m_expanded.clear();
        return;
    }
    // Emptied before filling so that ids outside m_sections cannot linger and upset the size
    // comparison in allExpanded().
    m_expanded.clear();
    for (const PermissionSection& section : std::as_const(m_sections))
        m_expanded.insert(section.id);
}

qsizetype PermissionEditor::viewCount(const PermissionSection& section) const
{
    // Counts rights as they stand, even while the section is switched off.
    return std::count_if(section.menus.begin(), section.menus.end(),
                         [this](const PermissionMenu& m) { return grantValue(m.id, PermissionKind::View); });
}

QString PermissionEditor::query() const
{
    // Trimmed here but not in isOpen(): a search of spaces alone opens every card and filters
    // nothing.
    return trimSpacesAndTabs(m_search).toLower();
}

QList<PermissionSection> PermissionEditor::filteredSections() const
{
    const QString q = query();
    if (q.isEmpty())
        return m_sections;
    QList<PermissionSection> shown;
    for (const PermissionSection& section : m_sections) {
        const bool menuMatches = std::any_of(section.menus.begin(), section.menus.end(),
                                             [&](const PermissionMenu& m) { return m.name.toLower().contains(q); });
        // The section is kept with all its menus even if just one matched; visibleMenus() does the
        // narrowing.
        if (section.name.toLower().contains(q) || menuMatches)
            shown.append(section);
    }
    return shown;
}

QList<PermissionMenu> PermissionEditor::visibleMenus(const PermissionSection& section) const
{
    const QString q = query();
    // A match on the section's name shows all its menus. Searching "sal" lists everything under
    // "Sales", but in a section found only through a menu, just the matching menus.
    if (q.isEmpty() || section.name.toLower().contains(q))
        return section.menus;
    QList<PermissionMenu> shown;
    for (const PermissionMenu& menu : section.menus) {
        if (menu.name.toLower().contains(q))
            shown.append(menu);
    }
    return shown;
}

QJsonObject PermissionEditor::requestBody() const
{
    // The body carries the numbers 1 and 0, not JSON booleans.
    auto flag = [](bool on) { return on ? 1 : 0; };
    QJsonArray sections;
    QJsonArray menus;
    // Goes through m_sections, not filteredSections(), so a search left in place does not shorten
    // what is saved. Rights are written even for a section that is off.
    for (const PermissionSection& section : m_sections) {
        sections.append(QJsonObject{{u"section_id"_s, section.id}, {u"enabled"_s, flag(m_enabled.contains(section.id))}});
        for (const PermissionMenu& menu : section.menus) {
            const PermissionGrant g = m_grants.value(menu.id);
            menus.append(QJsonObject{{u"menu_id"_s, menu.id},
                                     {u"can_view"_s, flag(g.view)},
                                     {u"can_add"_s, flag(g.add)},
                                     {u"can_edit"_s, flag(g.edit)}});
        }
    }
    return QJsonObject{{u"sections"_s, sections}, {u"menus"_s, menus}};
}
