/*
 * Builds one card from a section and the menus to show, then keeps its controls in step with the
 * shared UserPermissionsModel. The widgets are created once, in the constructor and buildTable();
 * after that, refresh() only updates them. Control runs in one direction: a switch, check box,
 * column toggle or chevron hands a change to the model's editor, and the handler touches no widget
 * itself. The new state appears when refresh() reads the editor back, which also sets the flag
 * paintEvent() uses to colour the card.
 */
#include "pages/admin/PermissionSectionCard.h"

#include "pages/admin/PermissionControls.h"
#include "pages/admin/UserPermissionsModel.h"
#include "shell/MenuSectionIcon.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/QuietCheck.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/ToolTips.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QColor enabledFill(0xFA, 0xFA, 0xFF);
const QColor enabledBorder(0xC7, 0xD2, 0xFE);
const QColor headerFill(0xF8, 0xFA, 0xFC);

// A plain QWidget paints no background until auto-fill is on, and then it uses the palette's
// Window colour, so both settings are needed. Returning the widget lets callers wrap a `new`
// expression.
QWidget* filled(QWidget* widget, const QColor& color)
{
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    return widget;
}
} // namespace

// The key is the lower-cased label, so rewording a label also renames the objects built from it:
// the View box of menu 7 is "grant:7:view".
QString PermissionSectionCard::kindKey(PermissionKind kind)
{
    return PermissionEditor::label(kind).toLower();
}

PermissionSectionCard::PermissionSectionCard(const PermissionSection& section, const QList<PermissionMenu>& visibleMenus,
                                             UserPermissionsModel* model, QWidget* parent)
    : QWidget(parent), m_section(section), m_model(model)
{
    setObjectName(u"sectionCard:"_s + QString::number(section.id));
    // The fixed vertical policy holds the card to its size hint, so it grows when the table is
    // shown and shrinks when it is hidden, without taking up spare height in the page.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    // Children paint over their parent, so this one-pixel margin keeps the header and table off
    // the border that paintEvent() draws.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    m_switch = new ToggleSwitch(header);
    m_switch->setObjectName(u"sectionSwitch"_s);
    m_switch->setAccessibleName(section.name + u" section"_s);
    // QAbstractButton emits toggled for changes made in code as well as by the user, which is why
    // refresh() must set the switch quietly. The handler passes m_section.menus, so menus left out
    // by the search are switched too.
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        m_model->change([&](PermissionEditor& e) { e.setSection(m_section.id, m_section.menus, on); });
    });
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    m_icon = new SymbolLabel(menuSectionIcon(section.name), Palette::slate400, 14, QFont::Normal, header);
    m_icon->setFrameSize(QSizeF(20, 20));
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(new PlainLabel(section.name, uiFont(14, QFont::DemiBold), Palette::slate900, header), 0,
                   Qt::AlignVCenter);
    m_count = new PlainLabel(QString(), uiFont(11), Palette::slate400, header);
    m_count->setObjectName(u"sectionCount"_s);
    row->addWidget(m_count, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // A section without menus has nothing to open: m_expand, m_divider and m_table stay null, and
    // refresh() tests for that.
    if (!section.menus.isEmpty()) {
        m_expand = new ExpandChevron(header);
        m_expand->setObjectName(u"expandButton"_s);
        connect(m_expand, &QAbstractButton::clicked, this,
                [this] { m_model->change([&](PermissionEditor& e) { e.toggleExpanded(m_section.id); }); });
        row->addWidget(m_expand, 0, Qt::AlignVCenter);
    }
    column->addWidget(header);

    // The test is on the section's own menus, not the visible ones, so a search that matches no
    // row still leaves the table with its column header. The divider and table are created
    // together, so a non-null m_table implies a non-null m_divider.
    if (!section.menus.isEmpty()) {
        m_divider = filled(new QWidget(this), Palette::slate200);
        m_divider->setFixedHeight(1);
        column->addWidget(m_divider);
        m_table = buildTable(visibleMenus);
        column->addWidget(m_table);
    }
    // Must come last: refresh() uses m_switch, m_icon and m_count, which have no default value,
    // and the controls that buildTable() has collected.
    refresh();
}

// Records each column toggle in m_columns and each check box in m_cells for refresh(). It is meant
// to run once per card, since a second run would append to m_cells beside the old boxes.
QWidget* PermissionSectionCard::buildTable(const QList<PermissionMenu>& visibleMenus)
{
    auto* table = new QWidget(this);
    table->setObjectName(u"menuTable"_s);
    auto* rows = new QVBoxLayout(table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto* header = filled(new QWidget(table), headerFill);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 8, 14, 8);
    headerRow->setSpacing(0);
    headerRow->addWidget(new PlainLabel(u"MENU"_s, uiFont(11, QFont::Bold), Palette::slate500, header), 1);
    for (const PermissionKind kind : PermissionEditor::allKinds()) {
        auto* toggle = new ColumnToggle(PermissionEditor::label(kind), header);
        toggle->setObjectName(u"columnToggle:"_s + kindKey(kind));
        const QString help = u"Toggle "_s + PermissionEditor::label(kind) + u" for every menu in "_s + m_section.name;
        setPlainToolTip(toggle, help);
        toggle->setAccessibleName(help);
        // Connected to clicked rather than toggled because the press is a request: the editor
        // works out what toggling the column means from the menus passed in, which are again all
        // of the section's, shown or not.
        connect(toggle, &QAbstractButton::clicked, this, [this, kind] {
            m_model->change([&](PermissionEditor& e) { e.toggleColumn(m_section.id, m_section.menus, kind); });
        });
        m_columns.insert(kind, toggle);
        headerRow->addWidget(toggle);
    }
    rows->addWidget(header);

    for (const PermissionMenu& menu : visibleMenus) {
        // The line goes above each row, so the first one also parts the rows from the column
        // header.
        auto* line = filled(new QWidget(table), Palette::slate100);
        line->setFixedHeight(1);
        rows->addWidget(line);
        auto* rowWidget = new QWidget(table);
        rowWidget->setObjectName(u"menuRow:"_s + QString::number(menu.id));
        auto* row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(14, 8, 14, 8);
        row->setSpacing(0);
        auto* names = new QVBoxLayout;
        names->setSpacing(1);
        names->addWidget(new PlainLabel(menu.name, uiFont(13), Palette::slate800, rowWidget));
        if (menu.path)
            names->addWidget(new PlainLabel(*menu.path, uiFont(10), Palette::slate400, rowWidget));
        row->addLayout(names, 1);
        for (const PermissionKind kind : PermissionEditor::allKinds()) {
            auto* cell = new QWidget(rowWidget);
            // The name column takes the stretch in both the header and the rows, and the side
            // margins and zero spacing are equal. The boxes therefore sit under their column
            // toggle as long as the toggle is as wide as this cell.
            cell->setFixedWidth(70);
            auto* cellLayout = new QHBoxLayout(cell);
            cellLayout->setContentsMargins(0, 0, 0, 0);
            auto* box = new GrantCheckBox(cell);
            box->setObjectName(u"grant:"_s + QString::number(menu.id) + u":"_s + kindKey(kind));
            box->setAccessibleName(PermissionEditor::label(kind) + u" "_s + menu.name);
            // The handler outlives the loop, so it captures the id by value instead of a reference
            // to the menu.
            const qint64 menuId = menu.id;
            connect(box, &QAbstractButton::toggled, this, [this, menuId, kind](bool on) {
                m_model->change([&](PermissionEditor& e) { e.setGrant(on, menuId, kind, m_section.id); });
            });
            cellLayout->addWidget(box, 0, Qt::AlignCenter);
            row->addWidget(cell);
            // Only shown menus get an entry, one for each kind. The pointer does not own the box;
            // its parent cell does.
            m_cells.append({menu.id, kind, box});
        }
        rows->addWidget(rowWidget);
    }
    return table;
}

// Copies the editor's state into the widgets and never writes to the model. Both checkable
// controls go through setCheckedQuietly(), as a plain setChecked() would emit toggled and send the
// displayed state back as an edit.
void PermissionSectionCard::refresh()
{
    const PermissionEditor& editor = m_model->editor();
    m_enabledLook = editor.isEnabled(m_section.id);
    setCheckedQuietly(m_switch, m_enabledLook);
    m_icon->setColor(m_enabledLook ? Palette::indigo600 : Palette::slate400);
    // Both numbers cover the whole section: with 5 menus, 3 of them viewable and 2 matching the
    // search, the text is "3/5 menus".
    m_count->setText(u"%1/%2 menus"_s.arg(editor.viewCount(m_section)).arg(m_section.menus.size()));
    const bool open = editor.isOpen(m_section.id);
    if (m_expand) {
        m_expand->setOpen(open);
        // The label names what a press will do, not the present state, so an open card says
        // "Collapse".
        const QString label = (open ? u"Collapse "_s : u"Expand "_s) + m_section.name;
        m_expand->setAccessibleName(label);
        setPlainToolTip(m_expand, label);
    }
    if (m_table) {
        m_divider->setVisible(open);
        m_table->setVisible(open);
    }
    // allGranted() is asked about every menu of the section, so a column can stay not full while
    // all its visible boxes are ticked: a menu hidden by the search may lack the grant. Without a
    // table both this loop and the next have nothing to visit.
    for (auto it = m_columns.begin(); it != m_columns.end(); ++it)
        it.value()->setFull(editor.allGranted(m_section.menus, it.key()));
    for (const auto& [menu, kind, box] : m_cells)
        setCheckedQuietly(box, editor.grantValue(menu, kind));
    // The fill and border depend on m_enabledLook, which is a plain member, so the repaint has to
    // be requested here.
    update();
}

void PermissionSectionCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke
    // inside the widget. On a card 200 wide the path runs from 0.5 to 199.5 and the stroke covers
    // 0 to 1 and 199 to 200. The header row has no fill of its own, so the card's colour shows
    // through it.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(card, m_enabledLook ? enabledFill : QColor(Qt::white));
    painter.strokePath(card, QPen(m_enabledLook ? enabledBorder : Palette::slate200, 1));
}
