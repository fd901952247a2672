/*
 * Builds the contact groups page and keeps it in step with its GroupsModel. User actions (search
 * text, a card's delete, the top bar's callback) go to the model, and its change signals come back
 * to the refresh methods, which read the model afresh instead of keeping copies. The constructor
 * builds the widgets, then connects the signals, then runs the refreshes once; the first load
 * waits for the first show event. Sheets share one slot, m_sheet: the methods that open one do
 * nothing while it is set.
 */
#include "pages/groups/ContactGroupsView.h"

#include "pages/groups/BulkGroupSheet.h"
#include "pages/groups/GroupCard.h"
#include "pages/groups/GroupCardGrid.h"
#include "pages/groups/GroupMembersSheet.h"
#include "pages/groups/GroupStatTile.h"
#include "pages/groups/GroupsModel.h"
#include "pages/groups/ManualGroupSheet.h"
#include "session/ProminentButton.h"
#include "shell/RouteTable.h"
#include "shell/ShellStore.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/ConfirmDialogs.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/HeadingButton.h"
#include "ui/kit/PrimaryActionButton.h"
#include "ui/kit/PageHeading.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/ToastOverlay.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>

namespace {
constexpr int columnInset = 24;
constexpr int columnSpacing = 24;
const QColor violet(0x8B, 0x5C, 0xF6);
const QColor fuchsia(0xD9, 0x46, 0xEF);
const QColor violetText(0x7C, 0x3A, 0xED);
const QColor violetBorder(0xDD, 0xD6, 0xFE);

// The white rounded ground of the empty panel.
class WhitePanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // With no pen the white fill ends at the widget's edge, and no outline is cut off by it.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};
} // namespace

// The model is made in the initializer list because buildContent() already connects the search
// field and the grid to it. As a child of the page it is destroyed with it.
ContactGroupsView::ContactGroupsView(const PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_model(new GroupsModel(*context.api, this))
{
    Q_ASSERT(context.api);
    setObjectName(QStringLiteral("contactGroupsView"));

    // The bar's callback runs the same startLoad() as the first show, so both paths report back
    // through the model's signals.
    m_topBar = new TopBarView(context, QStringLiteral("Contact Groups"), std::nullopt, [this] { m_model->startLoad(); },
                              this);

    // buildContent() fills m_loader, m_heading, m_stats, m_tiles, m_section, m_search, m_grid and
    // m_empty, which are null until then. It has to run before the refresh calls at the end of the
    // constructor, which use most of them.
    m_scroll = makePageScroll(this, QStringLiteral("groupsScroll"), buildContent(), Qt::ScrollBarAlwaysOff);
    stackPage(this, m_topBar, m_scroll);

    // Last, so it stays above the content.
    m_toast = new ToastOverlay(this);

    connect(m_model, &GroupsModel::loadingChanged, this, &ContactGroupsView::refreshLoading);
    // A changed list touches both the figures and the cards, while a changed search touches the
    // cards alone: the statistics describe the whole list, whatever is typed.
    connect(m_model, &GroupsModel::groupsChanged, this, &ContactGroupsView::refreshStatistics);
    connect(m_model, &GroupsModel::groupsChanged, this, &ContactGroupsView::refreshShown);
    connect(m_model, &GroupsModel::searchChanged, this, &ContactGroupsView::refreshShown);
    connect(m_model, &GroupsModel::deletingChanged, this, &ContactGroupsView::refreshDeleting);
    connect(m_model, &GroupsModel::pendingDeleteChanged, this, &ContactGroupsView::askToDelete);
    connect(m_model, &GroupsModel::toastRequested, m_toast, &ToastOverlay::showToast);

    // No signal has brought the widgets in line with the model yet, so each part is set once by
    // hand. Without this the empty panel would have no texts and the tiles no values until the
    // first change.
    refreshLoading();
    refreshStatistics();
    refreshShown();
}

ContactGroupsView::~ContactGroupsView() = default;

QWidget* ContactGroupsView::buildContent()
{
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(columnSpacing);

    m_loader = new PageLoader(QStringLiteral("Loading Contact Groups"), content);
    m_loader->setAccessibleName(QStringLiteral("Loading Contact Groups"));
    column->addWidget(m_loader);
    m_heading = buildHeading(content);
    column->addWidget(m_heading);
    m_stats = buildStats(content);
    column->addWidget(m_stats);
    m_section = buildGroupsSection(content);
    column->addWidget(m_section);
    // The stretch takes the spare height, so a short page keeps its blocks at the top instead of
    // spreading them out.
    column->addStretch(1);
    return content;
}

QWidget* ContactGroupsView::buildHeading(QWidget* parent)
{
    auto* heading = new QWidget(parent);
    heading->setObjectName(QStringLiteral("groupsHeading"));
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The stretch of 1 gives the title all spare width, which pushes the two buttons to the right
    // edge at their own width.
    row->addWidget(new PageHeading(QStringLiteral("Contact Groups"),
                                   QStringLiteral("Recipient lists for scheduled promotional messages"), heading),
                   1);
    auto* bulk = HeadingButton::outlined(QStringLiteral("Group from CSV"), QStringLiteral("doc.badge.plus"), violetText,
                                         violetBorder, heading);
    bulk->setObjectName(QStringLiteral("bulkGroupButton"));
    connect(bulk, &QAbstractButton::clicked, this, &ContactGroupsView::showBulkSheet);
    row->addWidget(bulk, 0, Qt::AlignVCenter);
    auto* manual = HeadingButton::filled(QStringLiteral("New Group"), QStringLiteral("person.3.sequence.fill"),
                                         {violet, fuchsia}, heading);
    manual->setObjectName(QStringLiteral("newGroupButton"));
    connect(manual, &QAbstractButton::clicked, this, &ContactGroupsView::showManualSheet);
    row->addWidget(manual, 0, Qt::AlignVCenter);
    return heading;
}

QWidget* ContactGroupsView::buildStats(QWidget* parent)
{
    auto* stats = new QWidget(parent);
    stats->setObjectName(QStringLiteral("groupStats"));
    auto* row = new QHBoxLayout(stats);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    struct Spec
    {
        const char* name;
        QString label;
        QString symbol;
        QColor accent;
    };
    // The order is a contract with refreshStatistics(), which addresses the tiles by index: 0
    // groups, 1 numbers, 2 largest, 3 average. A tile moved here must be moved there too, and a
    // fifth needs a larger m_tiles.
    const std::array<Spec, 4> specs{{
        {"statGroups", QStringLiteral("Groups"), QStringLiteral("rectangle.stack.person.crop.fill"), QColor(0x7C, 0x3A, 0xED)},
        {"statNumbers", QStringLiteral("Numbers across groups"), QStringLiteral("phone.fill"), QColor(0x25, 0x63, 0xEB)},
        {"statLargest", QStringLiteral("Largest group"), QStringLiteral("crown.fill"), QColor(0xD9, 0x77, 0x06)},
        {"statAverage", QStringLiteral("Average size"), QStringLiteral("chart.bar.fill"), QColor(0x05, 0x96, 0x69)},
    }};
    for (size_t i = 0; i < specs.size(); ++i) {
        m_tiles[i] = new GroupStatTile(specs[i].label, specs[i].symbol, specs[i].accent, stats);
        m_tiles[i]->setObjectName(QString::fromLatin1(specs[i].name));
        row->addWidget(m_tiles[i], 1);
    }
    return stats;
}

QWidget* ContactGroupsView::buildGroupsSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new PlainLabel(QStringLiteral("Your Groups"), uiFont(18, QFont::DemiBold), Palette::gray800, section),
                      0, Qt::AlignVCenter);
    header->addStretch(1);
    m_search = new SearchField(QStringLiteral("Search groups…"), 180, Qt::white, section);
    m_search->setObjectName(QStringLiteral("groupsSearch"));
    m_search->setClearButtonShown(false);
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search groups"));
    // The page does no filtering of its own. The text goes to the model, and the grid changes when
    // searchChanged leads to refreshShown().
    connect(m_search, &SearchField::textEdited, m_model, &GroupsModel::setSearch);
    header->addWidget(m_search, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_grid = new GroupCardGrid(section);
    connect(m_grid, &GroupCardGrid::viewRequested, this, &ContactGroupsView::viewMembers);
    // A click on a card's delete button deletes nothing yet: the model notes the group as pending,
    // and askToDelete() puts the question.
    connect(m_grid, &GroupCardGrid::deleteRequested, m_model, &GroupsModel::confirmDelete);
    // Cards come and go as the page scrolls: a new one shows its deletion too.
    connect(m_grid, &VisibleTilesView::tilesChanged, this, &ContactGroupsView::refreshDeleting);
    column->addWidget(m_grid);
    column->setContentsMargins(0, 0, 0, 0);

    // refreshShown() shows and hides this ground through m_empty->parentWidget(), so m_empty must
    // stay its direct child. Another widget put between them would leave the white panel on
    // screen.
    auto* emptyGround = new WhitePanel(section);
    emptyGround->setMinimumHeight(260);
    auto* emptyColumn = new QVBoxLayout(emptyGround);
    emptyColumn->setContentsMargins(16, 16, 16, 16);
    // Both texts start empty because refreshShown() chooses them, depending on why there is
    // nothing to show.
    m_empty = new ContentUnavailablePanel(QStringLiteral("person.3"), QString(), QString(), 228, emptyGround);
    m_empty->setObjectName(QStringLiteral("groupsEmpty"));
    auto* emptyBulk = new BorderedButton(QStringLiteral("Group from CSV"), m_empty);
    emptyBulk->setObjectName(QStringLiteral("emptyBulkGroupButton"));
    connect(emptyBulk, &QAbstractButton::clicked, this, &ContactGroupsView::showBulkSheet);
    m_empty->addAction(emptyBulk);
    auto* emptyNew = new ProminentButton(QStringLiteral("New Group"), violet, m_empty);
    emptyNew->setObjectName(QStringLiteral("emptyNewGroupButton"));
    emptyNew->setFont(uiFont(12, QFont::Medium));
    emptyNew->setVerticalPadding(3);
    connect(emptyNew, &QAbstractButton::clicked, this, &ContactGroupsView::showManualSheet);
    m_empty->addAction(emptyNew);
    emptyColumn->addWidget(m_empty);
    column->addWidget(emptyGround);
    return section;
}

// Qt sends a show event each time the page appears again, for instance after its window was
// minimized. m_started lets only the first one load, so coming back to the page does not repeat
// the request.
void ContactGroupsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_model->startLoad();
}

// The loader and the three content blocks are never visible together. A reload keeps the cards on
// screen only as long as the model's isLoading() stays false during it.
void ContactGroupsView::refreshLoading()
{
    const bool loading = m_model->isLoading();
    m_loader->setVisible(loading);
    m_heading->setVisible(!loading);
    m_stats->setVisible(!loading);
    m_section->setVisible(!loading);
}

// Groups and numbers are plain counts and can read 0. The largest group and the average are
// optional, and show a dash when there is no such figure, so that "none" is not mistaken for zero.
void ContactGroupsView::refreshStatistics()
{
    const GroupFigures::Statistics& s = m_model->statistics();
    const QString none = QStringLiteral("—");
    m_tiles[0]->setValue(formatInteger(s.groups));
    m_tiles[1]->setValue(formatInteger(s.totalNumbers));
    if (s.largest)
        m_tiles[2]->setValue(formatInteger(s.largest->count), s.largest->name);
    else
        m_tiles[2]->setValue(none);
    m_tiles[3]->setValue(s.averageSize ? formatInteger(*s.averageSize) : none);
}

// Runs for a new list and for a new search alike, and decides between the grid and the empty
// panel: exactly one of them is left visible within the section.
void ContactGroupsView::refreshShown()
{
    const QList<qsizetype> shown = m_model->shownRows();
    // The rows are positions in groups(), so both must come from the same state of the model. If
    // only the third of three groups matches, shown is [2], and the grid's first card shows
    // groups().at(2).
    m_grid->setGroups(m_model->groups(), shown, m_model->shareDenominator());
    // A card refilled by setGroups() has its delete button switched on again, so the running
    // deletions have to be marked after it, not before.
    refreshDeleting();
    const bool none = shown.isEmpty();
    m_grid->setVisible(!none);
    m_empty->parentWidget()->setVisible(none);
    // The test is on the whole list, not on the rows shown: an account without groups is offered
    // the two create buttons, a search without matches only a hint. With cards on screen the
    // second branch runs too, on a panel that is hidden.
    if (m_model->groups().isEmpty()) {
        m_empty->setTexts(QStringLiteral("No contact groups yet"),
                          QStringLiteral("Group your contacts to schedule promotional messages to many people at once."));
        m_empty->setActionsVisible(true);
    } else {
        m_empty->setTexts(QStringLiteral("No matching groups"), QStringLiteral("Try a different search."));
        m_empty->setActionsVisible(false);
    }
}

// Only the cards that exist now are reached. Those that scroll into view later are covered by the
// tilesChanged connection, and refilled ones by refreshShown().
void ContactGroupsView::refreshDeleting()
{
    for (GroupCard* card : m_grid->cards())
        card->setDeleting(m_model->isDeleting(card->group().id));
}

// Answers the model's pendingDeleteChanged, which tells of a change but not of its direction, so
// the pending group is read back from the model.
void ContactGroupsView::askToDelete()
{
    const std::optional<ContactGroup>& pending = m_model->pendingDelete();
    // The pending group was cleared: there is nothing to ask.
    if (!pending)
        return;
    ConfirmRequest request;
    request.title = GroupFigures::deleteTitle(pending);
    request.message = GroupFigures::deleteMessage(pending);
    request.confirmTitle = QStringLiteral("Delete Group");
    request.destructive = true;
    // Both answers go to the model, a refusal included. The callback holds the model's pointer and
    // not the page's, so it touches no member of this view.
    ConfirmDialogs::ask(this, request, m_model, [model = m_model](bool confirmed) { model->answerDelete(confirmed); });
}

// One sheet at a time: a sheet is window-modal, and this also covers a
// second click that arrives before it shows.
void ContactGroupsView::showManualSheet()
{
    // m_sheet is a QPointer: it turns null when the sheet is deleted, not when it is merely
    // hidden. A sheet kept alive after closing would block every later one.
    if (!m_sheet)
        present(new ManualGroupSheet(m_model, this));
}

void ContactGroupsView::showBulkSheet()
{
    if (!m_sheet)
        present(new BulkGroupSheet(m_model, this));
}

void ContactGroupsView::viewMembers(const ContactGroup& group)
{
    if (m_sheet)
        return;
    auto* sheet = new GroupMembersSheet(m_model, group, this);
    // The id is copied because the group is only a reference, usually into the card that was
    // clicked. That card may be refilled with another group or be gone by the time "Schedule SMS"
    // is pressed.
    const qint64 id = group.id;
    // Offered where the menu holds the schedule page.
    sheet->scheduleButton()->setVisible(m_context.shell && m_context.shell->allows(RouteTable::scheduleSMS));
    connect(sheet, &GroupMembersSheet::scheduleRequested, this, [this, id] { scheduleSMS(id); });
    present(sheet);
}

void ContactGroupsView::scheduleSMS(qint64 groupId)
{
    // The sheet is a child of this page and goes first, while both still exist.
    if (m_sheet)
        m_sheet->close();
    // The shell replaces this page (and deletes it) on the path's change:
    // nothing of `this` is touched after the hand-off.
    if (ShellStore* shell = m_context.shell)
        shell->openScheduleForGroup(groupId);
}

// The sheet is recorded before it is shown, so a second request that arrives during present()
// already finds the slot taken.
void ContactGroupsView::present(SheetDialog* sheet)
{
    m_sheet = sheet;
    sheet->present();
}
