/*
 * Builds the dashboard page and ties the view model, the activity poll and the cards together. The
 * model loads and signals; this page then swaps loader and content and hands the overview to the
 * sender-usage and type-split cards, while the overview, statistics and activity cards are given
 * the model itself. Showing the page starts the poll and, the first time, a full load; hiding it
 * stops the poll. The two paired cards are arranged anew when the overview or the viewport's width
 * changes. The model has to exist before the poll and the content, and the content before the
 * first update.
 */
#include "pages/dashboard/DashboardView.h"

#include "pages/dashboard/ActivityPoll.h"
#include "pages/dashboard/DashboardFigures.h"
#include "pages/dashboard/DashboardViewModel.h"
#include "pages/dashboard/LiveActivityCard.h"
#include "pages/dashboard/MessageStatisticsCard.h"
#include "pages/dashboard/OverviewSection.h"
#include "pages/dashboard/PasswordBanner.h"
#include "pages/dashboard/SenderIdUsageCard.h"
#include "pages/dashboard/TypeSplitCard.h"
#include "pages/shared/DeliveryStatusSection.h"
#include "session/SessionStore.h"
#include "shell/ShellStore.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/ToastOverlay.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QTime>

#include <algorithm>

// The title is worked out by calling m_clock and reading the context, so both members must stay
// declared before m_title: members are initialised in the order of the class, not of this list.
DashboardView::DashboardView(const PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_clock([] { return QDateTime::currentDateTime(); }),
      m_title(DashboardFigures::pageTitle(m_clock().toLocalTime().time(), context.user))
{
    Q_ASSERT(context.api);
    setObjectName(QStringLiteral("dashboardView"));
    m_model = new DashboardViewModel(*context.api, this);
    m_poll = new ActivityPoll(*m_model, this);

    m_topBar = new TopBarView(context, m_title, QStringLiteral("Here's what's happening with your messages"),
                              [this] { refresh(); }, this);

    m_scroll = makePageScroll(this, QStringLiteral("dashboardScroll"), buildContent());
    // The viewport is watched rather than the page, because its width also changes when a scroll
    // bar takes room. By now the cards and m_scroll are set, which arrangePair needs.
    m_scroll->viewport()->installEventFilter(this);
    stackPage(this, m_topBar, m_scroll);

    // Last, so it stays above the content.
    m_toast = new ToastOverlay(this);

    connect(m_model, &DashboardViewModel::initialLoadingChanged, this, &DashboardView::showLoading);
    connect(m_model, &DashboardViewModel::overviewChanged, this, &DashboardView::showOverview);
    connect(m_model, &DashboardViewModel::loadFailed, m_toast,
            [this](const QString& text) { m_toast->showToast(ToastMessage::error(text)); });
    // Shell and session are optional. A new balance version reloads the overview alone, not the
    // whole page.
    if (context.shell)
        connect(context.shell, &ShellStore::balanceVersionChanged, m_model, &DashboardViewModel::reloadOverview);
    if (context.session) {
        // The signal tells of later changes only, so the present state is read once here.
        m_banner->setVisible(context.session->resetRequired());
        connect(context.session, &SessionStore::resetRequiredChanged, m_banner, &QWidget::setVisible);
    }
    // The connections above report changes only; these two calls bring the widgets into line with
    // the model's starting state.
    showLoading();
    showOverview();
}

// The poll is taken out of the page's children by this delete, so QObject does not delete it a
// second time.
DashboardView::~DashboardView()
{
    // The poll goes before the model it reads.
    delete m_poll;
}

QWidget* DashboardView::buildContent()
{
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(columnSpacing);

    m_banner = new PasswordBanner(content);
    // Hidden until the constructor has asked the session; without a session it stays hidden.
    m_banner->setVisible(false);
    column->addWidget(m_banner);
    m_loader = new PageLoader(QStringLiteral("Loading Dashboard"), content);
    column->addWidget(m_loader);

    // The sections share this one parent so that a single call hides them during loading. Banner
    // and loader stay outside it and can be seen meanwhile.
    m_content = new QWidget(content);
    m_content->setObjectName(QStringLiteral("dashboardContent"));
    auto* sections = new QVBoxLayout(m_content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(columnSpacing);
    m_overview = new OverviewSection(*m_model, m_context.shell, m_content);
    sections->addWidget(m_overview);
    m_delivery = new DeliveryStatusSection(std::nullopt, m_model->deliveryDays(), m_content);
    m_delivery->follow(m_model->deliveryModel());
    sections->addWidget(m_delivery);
    m_statistics = new MessageStatisticsCard(*m_model, m_content);
    sections->addWidget(m_statistics);

    m_pair = new QWidget(m_content);
    m_pair->setObjectName(QStringLiteral("typeSplitPair"));
    // This direction must agree with the starting value of m_pairSideBySide (true): arrangePair
    // does nothing while the answer equals that flag, so a mismatch here would stay on screen.
    m_pairLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_pair);
    m_pairLayout->setContentsMargins(0, 0, 0, 0);
    m_pairLayout->setSpacing(columnSpacing);
    m_senderUsage = new SenderIdUsageCard(m_pair);
    m_typeSplit = new TypeSplitCard(m_pair);
    // Equal stretch shares the width evenly, and the top alignment keeps the shorter card from
    // being pulled to its neighbour's height.
    m_pairLayout->addWidget(m_senderUsage, 1, Qt::AlignTop);
    m_pairLayout->addWidget(m_typeSplit, 1, Qt::AlignTop);
    sections->addWidget(m_pair);

    m_activity = new LiveActivityCard(*m_model, m_content);
    sections->addWidget(m_activity);
    // The column scrolls: no section is squeezed below its natural height.
    for (QWidget* section : {static_cast<QWidget*>(m_overview), static_cast<QWidget*>(m_delivery),
                             static_cast<QWidget*>(m_statistics), m_pair, static_cast<QWidget*>(m_activity),
                             static_cast<QWidget*>(m_senderUsage), static_cast<QWidget*>(m_typeSplit), m_content})
        section->setSizePolicy(section->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    column->addWidget(m_content);
    // Takes up spare height in a tall window, so the sections stay together at the top.
    column->addStretch(1);
    return content;
}

// With two cards at the 360-point minimum the pair needs 360 + 24 + 360 = 744 points: a column of
// 744 holds them side by side, one of 743 stacks them. A wider natural width raises that limit.
bool DashboardView::pairSideBySide(int columnWidth, int firstNaturalWidth, int secondNaturalWidth)
{
    const int first = std::max(firstNaturalWidth, SenderIdUsageCard::minimumCardWidth);
    const int second = std::max(secondNaturalWidth, TypeSplitCard::minimumCardWidth);
    return first + columnSpacing + second <= columnWidth;
}

bool DashboardView::isLoading() const
{
    return m_model->isInitialLoading();
}

// The title is taken again at once. The function must not be empty, since it is called without a
// check.
void DashboardView::setClock(Clock clock)
{
    m_clock = std::move(clock);
    updateGreeting();
}

void DashboardView::updateGreeting()
{
    const QString title = DashboardFigures::pageTitle(m_clock().toLocalTime().time(), m_context.user);
    if (title == m_title)
        return;
    m_title = title;
    m_topBar->setTitle(title);
}

void DashboardView::refresh()
{
    updateGreeting();
    // Nothing is left to do when the task ends, as results and failures arrive through the model's
    // signals.
    QCoro::connect(m_model->refresh(), this, [] {});
}

// A refresh does not set the loading flag again, so later reloads leave the content in view.
void DashboardView::showLoading()
{
    const bool loading = m_model->isInitialLoading();
    m_loader->setVisible(loading);
    m_content->setVisible(!loading);
}

void DashboardView::showOverview()
{
    const DashboardOverview& overview = m_model->overview();
    m_senderUsage->setSenderIds(overview.senderIds);
    m_typeSplit->setBreakdown(overview.messageTypeBreakdown);
    // After the new data, because it can change the cards' natural widths.
    arrangePair();
}

void DashboardView::arrangePair()
{
    // The column is narrower than the viewport by both insets: 792 points leave 792 - 48 = 744.
    const int columnWidth = m_scroll->viewport()->width() - 2 * columnInset;
    const bool sideBySide =
        pairSideBySide(columnWidth, m_senderUsage->sizeHint().width(), m_typeSplit->sizeHint().width());
    if (sideBySide == m_pairSideBySide)
        return;
    m_pairSideBySide = sideBySide;
    m_pairLayout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// The poll starts at each show, but the full load runs at the first one only; after that a return
// to the page relies on the poll and on what is already loaded.
void DashboardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateGreeting();
    m_poll->start();
    if (m_started)
        return;
    m_started = true;
    refresh();
}

void DashboardView::hideEvent(QHideEvent* event)
{
    m_poll->stop();
    QWidget::hideEvent(event);
}

bool DashboardView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        arrangePair();
    // The resize is only observed and passed on, so the scroll area still handles it.
    return QWidget::eventFilter(watched, event);
}
