/*
 * Builds the top bar of the signed-in window and fits its actions to the width at hand. Resizes,
 * title changes and store signals lead to one method, which checks whether the wider arrangements
 * fit beside the title and then switches the clock, the button labels and the account name on or
 * off. The bell and the account pill each toggle a popup that is built on opening and deleted on
 * closing. What the user picks is handed to the shell store, the session, the updater or the
 * refresh callback.
 */
#include "shell/TopBarView.h"

#include "api/BuildSettings.h"
#include "session/SessionStore.h"
#include "shell/AboutBox.h"
#include "shell/AppUpdater.h"
#include "shell/DateLine.h"
#include "shell/GradientButton.h"
#include "shell/LiveClock.h"
#include "shell/NotificationPanel.h"
#include "shell/ReferralEarningsBadge.h"
#include "shell/RouteTable.h"
#include "shell/ShellStore.h"
#include "shell/TopBarButtons.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ToolTips.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Used both by the layouts and by the sums in actionsWidth() and arrange(). A different gap in a
// layout would make arrange() misjudge what fits.
constexpr int spacing = 10;

// A popup that closes on a click outside; a click on the button that opened
// it only closes it (the press is not replayed).
QWidget* makePopup(const QString& name, QWidget* parent)
{
    auto* popup = new QWidget(parent, Qt::Popup | Qt::FramelessWindowHint);
    // The name doubles as the id selector of the style sheet below, which keeps the white and the
    // border to the popup itself and off its children.
    popup->setObjectName(name);
    // Each opening builds a new popup, so a closed one is deleted rather than kept hidden under
    // the bar.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setAttribute(Qt::WA_NoMouseReplay);
    // Light whatever the system's scheme, with a hairline edge.
    popup->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E2E8F0; }").arg(name));
    popup->setAttribute(Qt::WA_StyledBackground);
    return popup;
}

class Divider : public QWidget
{
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Palette::blue100); }
};

} // namespace

// The context must carry a shell, which is dereferenced here and in the handlers. An empty
// `onRefresh` is allowed: the bar then has neither the refresh button nor its shortcut.
TopBarView::TopBarView(const PageContext& context, const QString& title, std::optional<QString> subtitle,
                       std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), m_context(context), m_onRefresh(std::move(onRefresh))
{
    setObjectName(QStringLiteral("topBar"));
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ShellStore& shell = *m_context.shell;

    auto* row = new QHBoxLayout(this);
    // arrange() repeats these side margins and the 8-point gap after the title as plain numbers,
    // so a change here has to be made there too.
    row->setContentsMargins(20, 0, 16, 0);
    row->setSpacing(spacing);
    m_titleBlock = buildTitleBlock(title, subtitle);
    row->addWidget(m_titleBlock, 1);
    row->addSpacing(8);

    m_actions = new QHBoxLayout();
    m_actions->setSpacing(spacing);
    m_clock = new LiveClock(this);
    m_actions->addWidget(m_clock);
    m_badge = new ReferralEarningsBadge(shell, false, this);
    m_actions->addWidget(m_badge);

    m_recharge = new GradientButton(QStringLiteral("Recharge"), QStringLiteral("wallet.bifold"),
                                    {QColor(0x059669), QColor(0x10B981)}, this);
    m_recharge->setObjectName(QStringLiteral("rechargeButton"));
    connect(m_recharge, &GradientButton::clicked, this, [this] { m_context.shell->setShowRecharge(true); });
    m_actions->addWidget(m_recharge);

    if (m_onRefresh) {
        m_refresh = new GradientButton(QStringLiteral("Refresh"), QStringLiteral("arrow.counterclockwise"),
                                       {Palette::blue600, QColor(0x7C3AED)}, this);
        m_refresh->setObjectName(QStringLiteral("refreshButton"));
        connect(m_refresh, &GradientButton::clicked, this, &TopBarView::refresh);
        // Works wherever the focus is in the window, not just in the bar. Qt::CTRL stands for the
        // Command key on macOS.
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &TopBarView::refresh);
        m_actions->addWidget(m_refresh);
    }

    m_bell = new BellButton(this);
    // The signal below brings later counts; the one the store already holds has to be read here.
    m_bell->setUnreadCount(shell.unreadCount());
    connect(&shell, &ShellStore::unreadCountChanged, m_bell, &BellButton::setUnreadCount);
    connect(m_bell, &BellButton::clicked, this, &TopBarView::toggleNotifications);
    m_actions->addWidget(m_bell);

    m_pill = new AccountPill(displayName(m_context.user), this);
    connect(m_pill, &AccountPill::clicked, this, &TopBarView::toggleUserMenu);
    m_actions->addWidget(m_pill);
    row->addLayout(m_actions);

    // The badge appears and goes with the summary; the room it takes changes.
    connect(&shell, &ShellStore::referralChanged, this, &TopBarView::arrange, Qt::QueuedConnection);
    // Recharge and the badge are offered only where the user's menu holds
    // their pages.
    m_recharge->setVisible(shell.allows(RouteTable::billings));
    // Visibility is set before arrange(), because actionsWidth() leaves a hidden Recharge button
    // out of its sum.
    connect(&shell, &ShellStore::menuSectionsChanged, this, [this] {
        m_recharge->setVisible(m_context.shell->allows(RouteTable::billings));
        arrange();
    });
}

TopBarView::~TopBarView()
{
    // As children of the bar the popups would otherwise go in the base destructor. Deleting them
    // here lets the notification popup's destroyed handler run while the bell still exists.
    delete m_notificationsPopup;
    delete m_accountMenu;
}

// Only absence is tested, so a name that is set but empty still wins over the username. With
// neither set, the pill shows "there" and the initial "T".
QString TopBarView::displayName(const AuthUser& user)
{
    if (user.name)
        return *user.name;
    if (user.username)
        return *user.username;
    return QStringLiteral("there");
}

// The minimum width was taken from the old title and the room left for the actions depends on the
// title, so both are worked out again.
void TopBarView::setTitle(const QString& title)
{
    m_title->setText(title);
    m_titleBlock->setMinimumWidth(qMin(m_title->sizeHint().width(), 160));
    arrange();
}

QWidget* TopBarView::buildTitleBlock(const QString& title, const std::optional<QString>& subtitle)
{
    auto* block = new QWidget(this);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addStretch(1);
    auto* titleLabel = new ElidedLabel(title, uiFont(17, QFont::ExtraBold), Palette::slate900, Qt::ElideRight, block);
    titleLabel->setObjectName(QStringLiteral("topBarTitle"));
    m_title = titleLabel;
    column->addWidget(titleLabel);
    // Without a subtitle a DateLine takes its place; an empty subtitle still counts as given.
    ElidedLabel* subtitleLabel = subtitle
                                     ? new ElidedLabel(*subtitle, uiFont(11), Palette::slate400, Qt::ElideRight, block)
                                     : new DateLine(uiFont(11), Palette::slate400, block);
    subtitleLabel->setObjectName(QStringLiteral("topBarSubtitle"));
    column->addWidget(subtitleLabel);
    column->addStretch(1);
    // A title 90 points wide keeps its 90, while one of 300 may be squeezed to 160 and is elided.
    block->setMinimumWidth(qMin(titleLabel->sizeHint().width(), 160));
    return block;
}

void TopBarView::refresh()
{
    // A menu that could not be loaded is tried again with the page.
    ShellStore& shell = *m_context.shell;
    // The second test keeps repeated refreshes from starting another load while one is running.
    if (shell.menuLoadError() && !shell.isLoadingMenus())
        shell.loadMenus();
    // Calling an empty std::function would throw; the button and the shortcut that lead here are
    // connected only when a callback was given.
    m_onRefresh();
}

// Adds up the sizes the actions would have in an arrangement, without applying it. With Recharge
// at 100, the bell at 40 and the pill at 150, three actions have two gaps: 290 + 2 * 10 = 310.
int TopBarView::actionsWidth(Arrangement arrangement) const
{
    const bool compact = arrangement == Arrangement::Compact;
    int width = 0;
    int count = 0;
    auto add = [&](int w) {
        width += w;
        ++count;
    };
    if (arrangement == Arrangement::WithClock)
        add(m_clock->sizeHint().width());
    if (m_badge->hasContent())
        add(m_badge->sizeFor(compact).width());
    // isHidden() follows the button's own setVisible(). isVisible() would also be false while the
    // window is not yet shown, and the button would be missing from the sum.
    if (!m_recharge->isHidden())
        add(m_recharge->sizeFor(!compact).width());
    if (m_refresh)
        add(m_refresh->sizeFor(!compact).width());
    add(m_bell->sizeHint().width());
    add(m_pill->sizeFor(!compact).width());
    return width + (count - 1) * spacing;
}

// Also reached through a queued connection when the referral summary changes, so receivers called
// directly by that signal are done before the badge is measured.
void TopBarView::arrange()
{
    // The title keeps its own width, up to a greeting with a long first name
    // (the name comes from the account and can be far longer); the actions
    // take the first arrangement that fits beside it, and a longer title is
    // cut to the room they leave.
    constexpr int longestTitle = 240;
    const int title = qMin(m_titleBlock->layout()->sizeHint().width(), longestTitle);
    // For a bar 900 points wide and a title of 200, 900 - 20 - 16 - 20 - 8 - 200 leaves 636 points
    // for the actions.
    const int available = width() - 20 - 16 - spacing * 2 - 8 - title;
    // The fallback is not measured: when neither wider form fits, Compact is used however narrow
    // the bar is. The loop tries the widest form first, so the clock is the first thing to go.
    Arrangement chosen = Arrangement::Compact;
    for (Arrangement a : {Arrangement::WithClock, Arrangement::Wide}) {
        if (actionsWidth(a) <= available) {
            chosen = a;
            break;
        }
    }
    m_arrangement = chosen;
    const bool compact = chosen == Arrangement::Compact;
    m_clock->setVisible(chosen == Arrangement::WithClock);
    m_badge->setCompact(compact);
    m_recharge->setShowLabel(!compact);
    if (m_refresh)
        m_refresh->setShowLabel(!compact);
    m_pill->setShowName(!compact);
}

void TopBarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void TopBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), Palette::blue100);
}

void TopBarView::showPopup(QWidget* popup, QWidget* anchor)
{
    // The popup's width is needed for both the centring and the limit below, so it is sized before
    // it is placed.
    popup->adjustSize();
    // Below the button, its trailing edge kept on screen.
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() / 2 - popup->width() / 2, anchor->height() + 6));
    // A 220-point popup under a 40-point button at x 900 would start at 900 + 20 - 110 = 810. If
    // the window ends at 1000, the limit is 992 - 220 = 772, and the popup moves there.
    const QPoint windowRight = window()->mapToGlobal(QPoint(window()->width() - 8, 0));
    at.setX(qMin(at.x(), windowRight.x() - popup->width()));
    popup->move(at);
    popup->show();
}

void TopBarView::toggleNotifications()
{
    if (m_notificationsPopup) {
        m_notificationsPopup->close();
        return;
    }
    QWidget* popup = makePopup(QStringLiteral("notificationsPopup"), this);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(new NotificationPanel(*m_context.shell, popup));
    // Keeps the popup at its layout's size hint, so it follows the panel when its content grows or
    // shrinks.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_notificationsPopup = popup;
    m_bell->setPanelOpen(true);
    // A click outside closes the popup without passing through this method, so the bell's open
    // look is tied to the popup's destruction. With the bell as context, the connection ends if
    // the bell goes first.
    connect(popup, &QObject::destroyed, m_bell, [bell = m_bell] { bell->setPanelOpen(false); });
    showPopup(popup, m_bell);
}

void TopBarView::toggleUserMenu()
{
    if (m_accountMenu) {
        m_accountMenu->close();
        return;
    }
    m_accountMenu = buildAccountMenu();
    showPopup(m_accountMenu, m_pill);
}

// The menu's rows call this before they act. Closing defers the deletion to the event loop, so the
// clicked row is not destroyed while its own handler runs.
void TopBarView::closeUserMenu()
{
    if (m_accountMenu)
        m_accountMenu->close();
}

int TopBarView::accountMenuWidth(const AuthUser& user)
{
    // 220 points, wider for an e-mail address that needs it: the header's
    // 14-point and the menu's 8-point paddings, and the hairline edge.
    constexpr int narrowest = 220;
    constexpr int widest = 360;
    if (!user.email)
        return narrowest;
    // Measured in the font of the address label in buildAccountMenu(); the two must stay the same.
    const int address = int(std::ceil(QFontMetricsF(uiFont(11)).horizontalAdvance(*user.email)));
    // The extras come to 47 points: an address of 250 gives 297, one of 150 gives 197 and is
    // raised to 220, and one of 400 gives 447 and is held at 360.
    return std::clamp(address + 2 * 14 + 2 * 8 + 2 + 1, narrowest, widest);
}

QWidget* TopBarView::buildAccountMenu()
{
    QWidget* menu = makePopup(QStringLiteral("accountMenu"), this);
    menu->setAccessibleName(QStringLiteral("Account menu"));
    menu->setFixedWidth(accountMenuWidth(m_context.user));
    auto* column = new QVBoxLayout(menu);
    // accountMenuWidth() counts these side margins and the header's, so they have to change
    // together.
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);

    auto* header = new QVBoxLayout();
    header->setContentsMargins(14, 10, 14, 10);
    header->setSpacing(2);
    auto* name = new PlainLabel(displayName(m_context.user), uiFont(13, QFont::Bold), Palette::slate800, menu);
    name->setObjectName(QStringLiteral("accountMenuName"));
    // The menu's width follows the address and not the name, so a long name wraps onto further
    // lines.
    name->setWordWrap(true);
    header->addWidget(name);
    if (m_context.user.email) {
        auto* email = new ElidedLabel(*m_context.user.email, uiFont(11), Palette::slate400, Qt::ElideRight, menu);
        email->setObjectName(QStringLiteral("accountMenuEmail"));
        // Shortened only past the widest menu; the whole address on hover.
        setPlainToolTip(email, *m_context.user.email);
        header->addWidget(email);
    }
    column->addLayout(header);
    column->addWidget(new Divider(menu));
    column->addSpacing(6);

    auto* profile = new MenuRow(QStringLiteral("Profile"), QStringLiteral("person"), Palette::blue600, menu);
    profile->setObjectName(QStringLiteral("profileMenuRow"));
    connect(profile, &MenuRow::clicked, this, [this] {
        closeUserMenu();
        m_context.shell->navigate(QStringLiteral("/profile"));
    });
    column->addWidget(profile);

    auto* about = new MenuRow(QStringLiteral("About PellixSMS"), QStringLiteral("info.circle"), Palette::blue600, menu);
    about->setObjectName(QStringLiteral("aboutMenuRow"));
    connect(about, &MenuRow::clicked, this, [this] {
        closeUserMenu();
        makeAboutBox(window())->open();
    });
    column->addWidget(about);

    auto* updates = new MenuRow(QStringLiteral("Check for Updates…"), QStringLiteral("arrow.down.circle"),
                                Palette::blue600, menu);
    updates->setObjectName(QStringLiteral("checkForUpdatesMenuRow"));
    // An updater set in the context takes the place of the shared one.
    connect(updates, &MenuRow::clicked, this, [this] {
        closeUserMenu();
        // Always offered; a check already running simply goes on.
        (m_context.updater ? *m_context.updater : AppUpdater::shared()).checkForUpdates();
    });
    column->addWidget(updates);

    column->addSpacing(6);
    column->addWidget(new Divider(menu));
    column->addSpacing(6);

    auto* logout = new MenuRow(QStringLiteral("Logout"), QStringLiteral("rectangle.portrait.and.arrow.right"),
                               QColor(0xE11D48), menu);
    logout->setObjectName(QStringLiteral("logoutMenuRow"));
    // With no session in the context, the row just closes the menu.
    connect(logout, &MenuRow::clicked, this, [this] {
        closeUserMenu();
        // The session outlives the shell; the root view replaces the shell
        // with the login screen when the phase changes.
        if (m_context.session)
            m_context.session->logout();
    });
    column->addWidget(logout);

    auto* version = new PlainLabel(QStringLiteral("Version ") + QString::fromUtf8(appVersionString), uiFont(10),
                                   Palette::slate400, menu);
    version->setObjectName(QStringLiteral("accountMenuVersion"));
    version->setAlignment(Qt::AlignHCenter);
    version->setContentsMargins(0, 6, 0, 8);
    column->addWidget(version);
    return menu;
}
