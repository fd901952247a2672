// The permission editor without widgets: the merge of catalogue, owner's
// menu and saved rows, the section, box, column and "all" operations, the
// expansion, the search, and the body of the save.
#include "pages/admin/PermissionEditor.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using Kind = PermissionKind;

namespace {

PermissionMenu menu(qint64 id, const QString& name, std::optional<QString> path = std::nullopt)
{
    return PermissionMenu{id, name, std::move(path)};
}

// 1 "SMS" {10 Send SMS, 11 Message History}, 2 "Contacts" {20 Contacts,
// 21 Contact Groups}, 3 "Reports" {30 Delivery Reports}, 4 "Empty" {}.
QList<PermissionSection> catalogue()
{
    return {PermissionSection{1, u"SMS"_s, {menu(10, u"Send SMS"_s, u"/sms/send"_s), menu(11, u"Message History"_s)}},
            PermissionSection{2, u"Contacts"_s, {menu(20, u"Contacts"_s), menu(21, u"Contact Groups"_s)}},
            PermissionSection{3, u"Reports"_s, {menu(30, u"Delivery Reports"_s, u"/reports/sms"_s)}},
            PermissionSection{4, u"Empty"_s, {}}};
}

SavedPermissions saved(QList<SavedPermissions::SectionRow> sections, QList<SavedPermissions::MenuRow> menus)
{
    SavedPermissions s;
    s.sections = std::move(sections);
    s.menus = std::move(menus);
    return s;
}

PermissionEditor loaded(const QSet<qint64>& owner = {1, 2, 3, 4}, const std::optional<SavedPermissions>& rows = std::nullopt)
{
    PermissionEditor editor;
    editor.merge(catalogue(), owner, rows);
    return editor;
}

QList<qint64> sectionIds(const QList<PermissionSection>& sections)
{
    QList<qint64> ids;
    for (const PermissionSection& s : sections)
        ids.append(s.id);
    return ids;
}

QList<qint64> menuIds(const QList<PermissionMenu>& menus)
{
    QList<qint64> ids;
    for (const PermissionMenu& m : menus)
        ids.append(m.id);
    return ids;
}

const PermissionSection& section(const PermissionEditor& e, qint64 id)
{
    for (const PermissionSection& s : e.sections())
        if (s.id == id)
            return s;
    qFatal("no section");
}

} // namespace

class tst_permissioneditor : public QObject
{
    Q_OBJECT

private slots:
    void merge()
    {
        // The owner holds 1 and 3: 2 and 4 are not offered, and their rows do nothing.
        const PermissionEditor e = loaded({1, 3}, saved({{1, true}, {2, true}, {3, false}},
                                                        {{10, true, true, false}, {20, true, true, true}}));
        QCOMPARE(sectionIds(e.sections()), (QList<qint64>{1, 3}));
        QCOMPARE(e.grant(10), (PermissionGrant{true, true, false}));
        QCOMPARE(e.grant(11), PermissionGrant{});
        QVERIFY(!e.grants().contains(20));  // a menu of a section not shown gets no entry
        // A saved switch of a section not shown still counts, but is not sent back.
        QCOMPARE(e.enabled(), (QSet<qint64>{1, 2}));
        QCOMPARE(e.requestBody().value(u"sections"_s).toArray().size(), 2);
    }

    void nothingSaved()
    {
        const PermissionEditor e = loaded({1, 2, 3, 4}, std::nullopt);
        QCOMPARE(e.sections().size(), 4);
        QVERIFY(e.enabled().isEmpty());
        for (const PermissionGrant& g : e.grants())
            QCOMPARE(g, PermissionGrant{});
        QCOMPARE(e.grants().size(), 5);
    }

    void sectionSwitch()
    {
        PermissionEditor e = loaded({1, 2, 3, 4}, saved({{1, true}}, {{10, true, false, false}}));
        e.setSection(1, section(e, 1).menus, false);
        QVERIFY(!e.isEnabled(1));
        QCOMPARE(e.grant(10), PermissionGrant{});
        e.setSection(1, section(e, 1).menus, true);
        QCOMPARE(e.grant(10), (PermissionGrant{true, true, true}));
        QCOMPARE(e.grant(11), (PermissionGrant{true, true, true}));
    }

    void boxes()
    {
        PermissionEditor e = loaded();
        // Checking a box of a switched-off section switches it on.
        e.setGrant(true, 21, Kind::Add, 2);
        QVERIFY(e.isEnabled(2));
        QCOMPARE(e.grant(21), (PermissionGrant{false, true, false}));
        // Clearing its last box leaves the section on.
        e.setGrant(false, 21, Kind::Add, 2);
        QVERIFY(e.isEnabled(2));
        QCOMPARE(e.grant(21), PermissionGrant{});
        // The count follows View only.
        e.setGrant(true, 20, Kind::Edit, 2);
        QCOMPARE(e.viewCount(section(e, 2)), 0);
        e.setGrant(true, 20, Kind::View, 2);
        QCOMPARE(e.viewCount(section(e, 2)), 1);
    }

    void columns()
    {
        PermissionEditor e = loaded();
        const QList<PermissionMenu> menus = section(e, 1).menus;
        QVERIFY(!e.allGranted({}, Kind::View));
        QVERIFY(!e.allGranted(menus, Kind::View));
        e.setGrant(true, 10, Kind::View, 1);
        e.setSection(1, {}, false);  // switched off, rights kept
        // Not full: fills the column and switches the section on.
        e.toggleColumn(1, menus, Kind::View);
        QVERIFY(e.allGranted(menus, Kind::View));
        QVERIFY(e.isEnabled(1));
        QCOMPARE(e.grant(11), (PermissionGrant{true, false, false}));
        // Full: clears it, the section stays on.
        e.toggleColumn(1, menus, Kind::View);
        QCOMPARE(e.grant(10), PermissionGrant{});
        QVERIFY(e.isEnabled(1));
        // A section without menus is switched on by a column toggle.
        e.toggleColumn(4, {}, Kind::Add);
        QVERIFY(e.isEnabled(4));
    }

    void grantAndClearAllIgnoreTheSearch()
    {
        PermissionEditor e = loaded();
        e.setSearch(u"groups"_s);
        e.setAll(true);
        QCOMPARE(e.enabled(), (QSet<qint64>{1, 2, 3, 4}));
        for (const PermissionGrant& g : e.grants())
            QCOMPARE(g, (PermissionGrant{true, true, true}));
        e.setAll(false);
        QVERIFY(e.enabled().isEmpty());
        for (const PermissionGrant& g : e.grants())
            QCOMPARE(g, PermissionGrant{});
    }

    void expansion()
    {
        PermissionEditor none;
        QVERIFY(none.allExpanded());  // nothing to open: reads "Collapse all"
        none.toggleExpandAll();
        QVERIFY(none.expanded().isEmpty());

        PermissionEditor e = loaded();
        e.toggleExpanded(2);
        QCOMPARE(e.expanded(), (QSet<qint64>{2}));
        e.setSearch(u"sms"_s);  // hides some sections; "expand all" opens them too
        e.toggleExpandAll();
        QCOMPARE(e.expanded(), (QSet<qint64>{1, 2, 3, 4}));
        e.toggleExpandAll();
        QVERIFY(e.expanded().isEmpty());
        // Opening one by one counts the same.
        for (qint64 id : {1, 2, 3, 4})
            e.toggleExpanded(id);
        QVERIFY(e.allExpanded());
        // Any search text opens every card shown, spaces included.
        e.toggleExpanded(3);
        e.setSearch(u" "_s);
        QVERIFY(e.isOpen(3));
        e.setSearch(QString());
        QVERIFY(!e.isOpen(3));
    }

    void search_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qint64>>("sections");
        QTest::addColumn<QList<qint64>>("menusOfFirst");
        QTest::newRow("empty") << QString() << QList<qint64>{1, 2, 3, 4} << QList<qint64>{10, 11};
        QTest::newRow("spaces only") << u"  \t"_s << QList<qint64>{1, 2, 3, 4} << QList<qint64>{10, 11};
        // A section's own name lets all its menus through.
        QTest::newRow("section name, any case") << u" CONTACTS "_s << QList<qint64>{2} << QList<qint64>{20, 21};
        // A menu's name lets its section through with only that menu.
        QTest::newRow("menu name") << u"history"_s << QList<qint64>{1} << QList<qint64>{11};
        QTest::newRow("paths are not searched") << u"/reports"_s << QList<qint64>{} << QList<qint64>{};
        QTest::newRow("several sections") << u"s"_s << QList<qint64>{1, 2, 3} << QList<qint64>{10, 11};
    }
    void search()
    {
        QFETCH(QString, search);
        QFETCH(QList<qint64>, sections);
        QFETCH(QList<qint64>, menusOfFirst);
        PermissionEditor e = loaded();
        e.setSearch(search);
        const QList<PermissionSection> shown = e.filteredSections();
        QCOMPARE(sectionIds(shown), sections);
        QCOMPARE(shown.isEmpty() ? QList<qint64>{} : menuIds(e.visibleMenus(shown.first())), menusOfFirst);
        // The search never changes the state.
        QCOMPARE(e.sections().size(), 4);
    }

    void requestBody()
    {
        // Section 3 switched on with menu 10 (View, Add) and 11 (nothing);
        // section 5 off with menu 20 that has no grant entry.
        PermissionEditor e;
        e.merge({PermissionSection{3, u"A"_s, {menu(10, u"x"_s), menu(11, u"y"_s)}},
                 PermissionSection{5, u"B"_s, {menu(20, u"z"_s)}}},
                {3, 5}, saved({{3, true}, {99, true}}, {{10, true, true, false}}));
        const QJsonObject expected{
            {u"sections"_s, QJsonArray{QJsonObject{{u"section_id"_s, 3}, {u"enabled"_s, 1}},
                                       QJsonObject{{u"section_id"_s, 5}, {u"enabled"_s, 0}}}},
            {u"menus"_s,
             QJsonArray{QJsonObject{{u"menu_id"_s, 10}, {u"can_view"_s, 1}, {u"can_add"_s, 1}, {u"can_edit"_s, 0}},
                        QJsonObject{{u"menu_id"_s, 11}, {u"can_view"_s, 0}, {u"can_add"_s, 0}, {u"can_edit"_s, 0}},
                        QJsonObject{{u"menu_id"_s, 20}, {u"can_view"_s, 0}, {u"can_add"_s, 0}, {u"can_edit"_s, 0}}}}};
        QCOMPARE(e.requestBody(), expected);
        // Flags are integers, never booleans.
        QVERIFY(e.requestBody().value(u"sections"_s).toArray().at(0).toObject().value(u"enabled"_s).isDouble());
        // With no sections: two empty arrays.
        QCOMPARE(PermissionEditor().requestBody(),
                 (QJsonObject{{u"sections"_s, QJsonArray()}, {u"menus"_s, QJsonArray()}}));
    }
};

QTEST_APPLESS_MAIN(tst_permissioneditor)
#include "tst_permissioneditor.moc"
