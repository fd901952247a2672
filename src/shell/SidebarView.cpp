/*
 * Lays out the sidebar, a header above a scrolling menu over an animated backdrop, and keeps it in
 * step with the store. Clicks on the menu and the toggle change only the store; its signals come
 * back here and queue rebuildMenu(), which builds the whole list anew from the store's current
 * values. A collapse or expansion also updates the toggle and the width at once. The one toggle
 * button moves between the header and the list, so its parent must be settled before an old list
 * is deleted. After a rebuild or resize placeLandmarks() fits the backdrop to the menu's height.
 */
#include "shell/SidebarView.h"

#include "shell/MenuSectionIcon.h"
#include "shell/RouteTable.h"
#include "shell/ShellStore.h"
#include "shell/SidebarButton.h"
#include "shell/SidebarHeaderGlyphs.h"
#include "shell/SidebarMenuError.h"
#include "shell/SidebarMenuLoading.h"
#include "ui/kit/AppFont.h"
#include "ui/scenes/BackdropCompositions.h"
#include "ui/scenes/CommNetworkRenderer.h"
#include "ui/scenes/CommNetworkScene.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ToolTips.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The header's bottom hairline.
class HeaderPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRectF(0, height() - 1, width(), 1), Palette::withAlpha(Palette::indigo500, 0.3));
    }
};

} // namespace

// The order matters: the header is built before updateToggle(), which uses its row and title
// block, and the scroll area before rebuildMenu(), which fills it. The backdrop is composed first
// because placeLandmarks(), called at the end of rebuildMenu(), measures its model.
SidebarView::SidebarView(ShellStore& shell, int topInset, QWidget* parent)
    : QWidget(parent)
    , m_shell(&shell)
    , m_backdrop(new CommNetworkScene(CommNetworkVariant::sidebar, sidebarMotionFps, this))
    , m_widthAnimation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("sidebar"));
    // Its backdrop covers the whole column with opaque paint: saying so lets
    // Qt skip what lies beneath, and the window's backdrop knows the column
    // hides it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Sidebar"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    composeSidebarBackdrop(*m_backdrop);
    // Not part of the layout: resizeEvent() sizes it, and it has to stay beneath its siblings, the
    // header and the list.
    m_backdrop->lower();

    m_toggle = new IconButton(QStringLiteral("sidebar.left"), QString(), this);
    m_toggle->setObjectName(QStringLiteral("sidebarToggle"));
    m_toggle->setTile(QSizeF(34, 34), 10, Palette::withAlpha(Qt::white, 0.08), Palette::withAlpha(Qt::white, 0.17));
    connect(m_toggle, &IconButton::clicked, this, &SidebarView::toggleCollapsed);
    auto* shortcut = new QShortcut(toggleShortcut(), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &SidebarView::toggleCollapsed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = buildHeader(topInset);
    column->addWidget(m_header);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sidebarMenu"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A scroller, not a control (see makePageScroll()).
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list takes the viewport's width, so its buttons shrink and cut their names instead of
    // scrolling sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    column->addWidget(m_scroll, 1);

    m_widthAnimation->setDuration(300);
    m_widthAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_widthAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& width) { setFixedWidth(width.toInt()); });

    for (auto changed : {&ShellStore::menuSectionsChanged, &ShellStore::expandedSectionsChanged})
        connect(&shell, changed, this, &SidebarView::scheduleRebuild);
    connect(&shell, &ShellStore::currentPathChanged, this, &SidebarView::scheduleRebuild);
    connect(&shell, &ShellStore::menuLoadStateChanged, this, &SidebarView::scheduleRebuild);
    connect(&shell, &ShellStore::sidebarCollapsedChanged, this, [this] {
        updateToggle();
        // A sidebar that is not visible jumps to its new width instead of animating.
        applyWidth(isVisible());
        scheduleRebuild();
    });

    updateToggle();
    applyWidth(false);
    rebuildMenu();
}

QKeySequence SidebarView::toggleShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S);
}

// Compares without regard to case, so "Dashboard" and "DASHBOARD" both count. Such a section
// navigates instead of opening.
bool SidebarView::isDashboardSection(const MenuSection& section)
{
    return section.name.toLower() == QLatin1String("dashboard");
}

// Also sets m_headerRow and m_titleBlock, which updateToggle() needs. The toggle itself is left
// for updateToggle() to place.
QWidget* SidebarView::buildHeader(int topInset)
{
    auto* header = new HeaderPanel(this);
    header->setObjectName(QStringLiteral("sidebarHeader"));
    header->setFixedHeight(80 + topInset);
    m_headerRow = new QHBoxLayout(header);
    m_headerRow->setSpacing(12);

    m_headerRow->addWidget(new LogoBadge(header), 0, Qt::AlignVCenter);

    // The two lines keep together, centred in the row; the signal bars sit
    // beside "Management Portal", centred on it.
    m_titleBlock = new QWidget(header);
    m_titleBlock->setObjectName(QStringLiteral("sidebarTitleBlock"));
    m_titleBlock->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* titles = new QVBoxLayout(m_titleBlock);
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(2);
    auto* product = new PlainLabel(QStringLiteral("PellixSMS"), uiFont(18, QFont::Bold), Qt::white, m_titleBlock);
    product->setObjectName(QStringLiteral("sidebarProductName"));
    product->setKeepsPicture(true);
    titles->addWidget(product);
    auto* portal = new QHBoxLayout();
    portal->setSpacing(6);
    auto* portalName =
        new PlainLabel(QStringLiteral("Management Portal"), uiFont(12), Palette::indigo200, m_titleBlock);
    portalName->setObjectName(QStringLiteral("sidebarPortalName"));
    portalName->setKeepsPicture(true);
    portal->addWidget(portalName, 0, Qt::AlignVCenter);
    auto* bars = new SignalBars(m_titleBlock);
    bars->setObjectName(QStringLiteral("sidebarSignalBars"));
    portal->addWidget(bars, 0, Qt::AlignVCenter);
    portal->addStretch(1);
    titles->addLayout(portal);
    m_headerRow->addWidget(m_titleBlock, 1, Qt::AlignVCenter);
    return header;
}

void SidebarView::updateToggle()
{
    const bool collapsed = m_shell && m_shell->sidebarCollapsed();
    const QString name = collapsed ? QStringLiteral("Expand sidebar") : QStringLiteral("Minimise sidebar");
    m_toggle->setSymbol(collapsed ? QStringLiteral("sidebar.right") : QStringLiteral("sidebar.left"),
                        Palette::indigo200, 15, QFont::Medium);
    m_toggle->setAccessibleName(name);
    setPlainToolTip(m_toggle,
                    QStringLiteral("%1 (%2)").arg(name, toggleShortcut().toString(QKeySequence::NativeText)));

    // Expanded: the header's last child. Collapsed: the menu's first entry.
    m_titleBlock->setVisible(!collapsed);
    if (collapsed) {
        // The header's height is fixed at 80 + topInset, so taking off 80 gives the inset back:
        // with an inset of 28, 108 - 80 = 28.
        m_headerRow->setContentsMargins(0, m_header->height() - 80, 0, 0);
        m_headerRow->setAlignment(Qt::AlignCenter);
        // Leaves the row but keeps its parent; rebuildMenu() then moves it into the list.
        m_headerRow->removeWidget(m_toggle);
    } else {
        m_headerRow->setContentsMargins(24, m_header->height() - 80, 14, 0);
        m_headerRow->setAlignment(Qt::Alignment());
        // setParent() hides a widget, hence the show() below.
        m_toggle->setParent(m_header);
        m_headerRow->addWidget(m_toggle, 0, Qt::AlignVCenter);
        m_toggle->show();
    }
}

void SidebarView::applyWidth(bool animate)
{
    const int target = m_shell && m_shell->sidebarCollapsed() ? collapsedWidth : expandedWidth;
    // A running animation would overwrite the width set here. Starting again from the current
    // width lets a reversal halfway continue without a jump.
    m_widthAnimation->stop();
    if (!animate || width() == target) {
        setFixedWidth(target);
        return;
    }
    m_widthAnimation->setStartValue(width());
    m_widthAnimation->setEndValue(target);
    m_widthAnimation->start();
}

void SidebarView::toggleCollapsed()
{
    if (m_shell)
        m_shell->setSidebarCollapsed(!m_shell->sidebarCollapsed());
}

// The dashboard section goes to its page in either state. Any other section opens or closes, but
// in the collapsed sidebar a click expands the sidebar and makes sure the section is open.
void SidebarView::sectionTapped(const MenuSection& section)
{
    if (!m_shell)
        return;
    if (isDashboardSection(section)) {
        m_shell->navigate(RouteTable::dashboard);
        return;
    }
    if (m_shell->sidebarCollapsed()) {
        m_shell->setSidebarCollapsed(false);
        // Inserted rather than toggled: a section that was already open before the collapse would
        // otherwise close.
        QSet<QString> open = m_shell->expandedSections();
        open.insert(section.name);
        m_shell->setExpandedSections(open);
        return;
    }
    m_shell->toggleSection(section.name);
}

void SidebarView::itemTapped(const MenuItem& item)
{
    if (m_shell)
        m_shell->navigate(item.path);
}

// Joins several changes into one rebuild: a click on a collapsed header can change both the
// collapsed state and the open sections, yet the list is built once. The flag stays set until
// rebuildMenu() clears it.
void SidebarView::scheduleRebuild()
{
    // Later, not now: the button that asked may be the one being replaced.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, &SidebarView::rebuildMenu, Qt::QueuedConnection);
}

QList<SidebarButton*> SidebarView::menuButtons() const
{
    return m_scroll->widget() ? m_scroll->widget()->findChildren<SidebarButton*>() : QList<SidebarButton*>{};
}

void SidebarView::rebuildMenu()
{
    m_rebuildPending = false;
    if (!m_shell)
        return;
    const bool collapsed = m_shell->sidebarCollapsed();
    const QString& current = m_shell->currentPath();
    const QSet<QString>& open = m_shell->expandedSections();

    auto* content = new QWidget();
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(12, 24, 12, 24);
    list->setSpacing(0);
    if (collapsed) {
        // Takes the toggle out of the header or the old list before that list is deleted;
        // setParent() hides it, so it is shown again.
        m_toggle->setParent(content);
        list->addWidget(m_toggle, 0, Qt::AlignHCenter);
        list->addSpacing(12);
        m_toggle->show();
    }

    for (const MenuSection& section : m_shell->menuSections()) {
        const bool dashboard = isDashboardSection(section);
        // A section without entries gets no chevron and no rows, even when its name is among the
        // open ones; nor does the dashboard.
        const bool opens = !dashboard && !section.menus.isEmpty();
        const bool isOpen = open.contains(section.name);
        auto* header = new SidebarButton(SidebarButton::Kind::Section, section.name, content);
        header->setObjectName(QStringLiteral("sidebarSection:") + section.name);
        header->setSymbol(menuSectionIcon(section.name));
        header->setCollapsed(collapsed);
        header->setChevron(opens, isOpen);
        const bool holdsPage = std::any_of(section.menus.cbegin(), section.menus.cend(),
                                           [&current](const MenuItem& item) { return item.path == current; });
        if (dashboard && current == RouteTable::dashboard)
            header->setHighlight(SidebarButton::Highlight::Dashboard);
        else if (holdsPage)
            header->setHighlight(SidebarButton::Highlight::CurrentItem);
        // The section is captured by value: the store may replace its menu between this build and
        // the click.
        connect(header, &SidebarButton::clicked, this, [this, section] { sectionTapped(section); });
        list->addWidget(header);
        list->addSpacing(8);

        if (!isOpen || collapsed || !opens)
            continue;
        auto* items = new QVBoxLayout();
        items->setContentsMargins(24, 0, 0, 0);
        items->setSpacing(4);
        for (const MenuItem& item : section.menus) {
            auto* row = new SidebarButton(SidebarButton::Kind::Item, item.name, content);
            row->setObjectName(QStringLiteral("sidebarItem:") + item.path);
            row->setSelected(item.path == current);
            connect(row, &SidebarButton::clicked, this, [this, item] { itemTapped(item); });
            items->addWidget(row);
        }
        list->addLayout(items);
        list->addSpacing(8);
    }
    // Nothing to navigate by: say why and offer to try again, or, while the
    // first load runs, that the menu is on its way.
    if (m_shell->menuSections().isEmpty() && m_shell->menuLoadError())
        list->addWidget(new SidebarMenuError(*m_shell, collapsed, content));
    else if (m_shell->menuSections().isEmpty() && m_shell->isLoadingMenus())
        list->addWidget(new SidebarMenuLoading(collapsed, content));
    list->addStretch(1);

    const int scrolled = m_scroll->verticalScrollBar()->value();
    // setWidget() would delete the previous list on the spot; taking it out first allows a
    // deferred deletion.
    if (QWidget* old = m_scroll->takeWidget()) {
        // The toggle must outlive the list; if it is still inside, the view holds it until
        // updateToggle() below puts it in the header.
        if (m_toggle->parent() == old)
            m_toggle->setParent(this);
        old->deleteLater();
    }
    m_scroll->setWidget(content);
    // setWidget() turns the background fill on, and an opaque list is moved
    // by copying its pixels: over the backdrop that left trails of old rows
    // while scrolling. A see-through list is drawn anew, backdrop first.
    content->setAutoFillBackground(false);
    content->setAttribute(Qt::WA_TranslucentBackground);
    // setValue() clamps to the bar's range, so a position beyond the end of a shorter list falls
    // back to its end.
    m_scroll->verticalScrollBar()->setValue(scrolled);
    if (!collapsed && m_toggle->parent() != m_header)
        updateToggle();
    placeLandmarks();
}

// The lower edge of the entries in this widget's coordinates, capped at the list's own. With the
// list at 108 and 600 high, entries of 400 end at 508 and entries of 900 at 708. The scroll
// position plays no part.
int SidebarView::menuBottom() const
{
    const QRect list = m_scroll->geometry();
    const QWidget* content = m_scroll->widget();
    if (!content || !content->layout())
        return list.top();
    // The entries end above the list's bottom padding; the stretch under
    // them adds nothing to its size hint.
    const int entries = content->layout()->sizeHint().height() - content->layout()->contentsMargins().bottom();
    return list.top() + std::min(entries, list.height());
}

// The landmarks' share is computed once, on the first call, for the expanded width and the minimum
// height, and then kept for later calls, so the backdrop must be composed before this first runs.
void SidebarView::placeLandmarks()
{
    // Where the landmarks begin scales with the height the network is laid
    // out for: make that tall enough for them to start below the menu.
    static const double landmarkTop = CommNetworkRenderer::landmarkTopShare(
        m_backdrop->model(), QSizeF(expandedWidth, backdropMinimumHeight));
    // With the menu's bottom plus the gap at 600 and landmarks starting at 0.6 of the height, 1000
    // is needed. The floor of 0.05 keeps a tiny or zero share from blowing up the quotient.
    const double needed = std::ceil((menuBottom() + landmarkGap) / std::max(landmarkTop, 0.05));
    m_backdrop->setLayoutHeight(std::max({double(height()), double(backdropMinimumHeight), needed}));
}

// The backdrop is outside the layout, so its geometry has to be set here, also during the width
// animation, whose steps resize the view. The new height is one input of placeLandmarks().
void SidebarView::resizeEvent(QResizeEvent* event)
{
    // The scene fills the column, anchored at the top, so it stays put
    // behind the header and the menu.
    m_backdrop->setGeometry(rect());
    placeLandmarks();
    QWidget::resizeEvent(event);
}
