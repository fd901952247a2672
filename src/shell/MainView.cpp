#include "shell/MainView.h"

#include "shell/ComingSoonPage.h"
#include "shell/NotificationPoll.h"
#include "shell/ShellStore.h"
#include "shell/SidebarView.h"
#include "ui/blocks/PageLoader.h"
#include "ui/scenes/BackdropCompositions.h"
#include "ui/scenes/CommNetworkScene.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/SheetHeader.h"
#include "ui/kit/ToastOverlay.h"

#include <QDialog>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The sidebar's shadow on the page beside it.
class SidebarShadow : public QWidget
{
public:
    explicit SidebarShadow(QWidget* parent) : QWidget(parent), m_fade(0, 0, fadeWidth, 0)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedWidth(fadeWidth);
        m_fade.setColorAt(0, QColor(0, 0, 0, 48));
        m_fade.setColorAt(1, Qt::transparent);
    }

protected:
    // Every frame of the backdrop repaints it.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_fade); }

private:
    static constexpr int fadeWidth = 24;
    QLinearGradient m_fade;
};

} // namespace

MainView::MainView(SessionStore& session, const AuthUser& user, ShellStore* shell, const RouteTable& routes,
                   AppUpdater* updater, APIClient& api, QWidget* parent)
    : QWidget(parent)
    , m_context{&session, shell, &api, updater, user}
    , m_routes(routes)
    , m_backdrop(new CommNetworkScene(CommNetworkVariant::light, 30, this))
    , m_jobs(new QObject(this))
{
    setObjectName(QStringLiteral("mainView"));
    shell->setParent(this);
    m_poll = new NotificationPoll(*shell, this);

    composeWindowBackdrop(*m_backdrop);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new SidebarView(*shell, 20, this);
    row->addWidget(m_sidebar);
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    auto* pageLayout = new QVBoxLayout(m_pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_pageArea, 1);
    m_sidebarShadow = new SidebarShadow(m_pageArea);
    m_reports = new ToastOverlay(m_pageArea);
    m_reports->setObjectName(QStringLiteral("shellReports"));
    m_backdrop->lower();

    connect(shell, &ShellStore::currentPathChanged, this, &MainView::showCurrentPage, Qt::QueuedConnection);
    connect(shell, &ShellStore::menuSectionsChanged, this, &MainView::menuChanged);
    connect(shell, &ShellStore::balanceVersionChanged, this, &MainView::reloadReferral);
    connect(shell, &ShellStore::showRechargeChanged, this, &MainView::rechargeChanged);
    connect(shell, &ShellStore::reportRequested, m_reports, &ToastOverlay::showToast);
    showCurrentPage();
}

MainView::~MainView()
{
    // The views go before the store they watch.
    delete m_sheet;
    delete m_pageArea;
    delete m_sidebar;
    delete m_poll;
    delete m_jobs;
    delete m_context.shell;
}

void MainView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The notifications are polled only while the shell is on screen.
    m_poll->start();
    if (m_started)
        return;
    // Three independent jobs: none waits for another.
    m_started = true;
    m_context.shell->loadMenus(m_jobs);
    reloadReferral();
}

void MainView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_poll->stop();
}

void MainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_backdrop->setGeometry(rect());
    m_sidebarShadow->setGeometry(0, 0, m_sidebarShadow->width(), m_pageArea->height());
}

void MainView::showCurrentPage()
{
    ShellStore& shell = *m_context.shell;
    const QString path = shell.currentPath();
    // A page is built only once the menu tells what the user may reach.
    const bool known = shell.hasMenu();
    const bool allowed = shell.allows(path);
    if (known && !allowed && !m_landed) {
        // The first page of a sign-in is the first the user may reach.
        m_landed = true;
        const QString first = shell.firstAllowedPath();
        if (!first.isEmpty()) {
            shell.navigate(first);
            return;
        }
    }
    m_landed = m_landed || known;
    // What the area shows: the path's page, or (refused, or none yet) its
    // coming-soon page, or the loader until the menu is known.
    const QString shown = known ? path : QString();
    if (m_page) {
        if (m_page->property("routedPath").toString() == shown
            && m_page->property("refused").toBool() == (known && !allowed))
            return;
        // Later: the page may be the sender of the change.
        m_page->hide();
        connect(m_page, &QObject::destroyed, this, &MainView::returnFreedMemory);
        m_page->deleteLater();
    }
    const PageFactory factory = allowed ? m_routes.pageFor(path) : PageFactory();
    QWidget* page = nullptr;
    if (!known)
        page = new PageLoader(QStringLiteral("Loading…"), m_pageArea);
    else if (factory)
        page = factory(m_context, m_pageArea);
    else
        page = new ComingSoonPage(m_context, shell.title(path), path, m_pageArea);
    page->setProperty("routedPath", shown);
    page->setProperty("refused", known && !allowed);
    m_pageArea->layout()->addWidget(page);
    m_page = page;
    page->show();
    m_sidebarShadow->raise();
    m_reports->raise();
}

void MainView::returnFreedMemory()
{
#if defined(__GLIBC__)
    // A page leaves behind its models, pictures and layouts; the allocator
    // keeps what they freed unless asked, and after every page of the
    // sidebar has been visited the application would hold twice its need.
    malloc_trim(0);
#endif
}

void MainView::menuChanged()
{
    // A coming-soon title comes from the menu.
    auto* comingSoon = qobject_cast<ComingSoonPage*>(m_page.data());
    if (comingSoon && comingSoon->title() != m_context.shell->title(comingSoon->path()))
        m_page->setProperty("routedPath", QVariant());
    // The first menu, or one that no longer holds the page on screen (or
    // now holds a refused one).
    showCurrentPage();
    if (m_context.shell->showRecharge() && !m_context.shell->allows(RouteTable::billings))
        m_context.shell->setShowRecharge(false);
}

void MainView::reloadReferral()
{
    // A change while a load runs cancels it; the new load's reply counts.
    delete m_referralLoad;
    m_referralLoad = new QObject(m_jobs);
    m_context.shell->loadReferral(m_referralLoad);
}

void MainView::rechargeChanged(bool show)
{
    if (!show) {
        if (m_sheet)
            m_sheet->close();
        return;
    }
    if (m_sheet)
        return;
    // Recharging belongs to billing: only for a user whose menu holds it.
    if (!m_context.shell->allows(RouteTable::billings)) {
        m_context.shell->setShowRecharge(false);
        return;
    }
    const SheetFactory& factory = m_routes.rechargeSheet();
    QDialog* sheet = factory ? factory(m_context, this) : makePlaceholderSheet();
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    connect(sheet, &QDialog::finished, this, [this] { m_context.shell->setShowRecharge(false); });
    m_sheet = sheet;
    sheet->open();
}

QDialog* MainView::makePlaceholderSheet()
{
    auto* sheet = new QDialog(this);
    sheet->setObjectName(QStringLiteral("rechargeSheet"));
    sheet->setWindowTitle(QStringLiteral("Recharge"));
    sheet->setMinimumWidth(460);
    sheet->setAutoFillBackground(true);
    QPalette light = sheet->palette();
    light.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(light);
    auto* column = new QVBoxLayout(sheet);
    auto* header = new SheetHeader(QStringLiteral("Recharge"), QStringLiteral("Top up your SMS balance"),
                                   QStringLiteral("wallet.bifold"), {QColor(0x059669), QColor(0x10B981)}, sheet);
    connect(header, &SheetHeader::closeRequested, sheet, &QDialog::reject);
    column->addWidget(header);
    auto* text = new PlainLabel(QStringLiteral("This page is coming soon to the PellixSMS app."), uiFont(13),
                                Palette::slate500, sheet);
    text->setAlignment(Qt::AlignCenter);
    text->setContentsMargins(24, 32, 24, 32);
    column->addWidget(text);
    return sheet;
}
