#pragma once

#include "shell/PageContext.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AccountPill;
class BellButton;
class ElidedLabel;
class GradientButton;
class LiveClock;
class QHBoxLayout;
class ReferralEarningsBadge;

// The bar across the top of every signed-in page: the page's title over its
// subtitle (today's long date when there is none), and on the right the live
// clock, the referral earnings badge, "Recharge", "Refresh" (only with a
// refresh action, also on Ctrl+R; it also retries a menu that failed to
// load), the notifications bell with its panel and the account pill with its
// menu (Profile, About PellixSMS, Check for Updates…, Logout).
//
// Every page builds its own as the first element of its content:
//
//   auto* bar = new TopBarView(context, u"Send SMS"_s, std::nullopt, [this] { load(); }, this);
//
// As the window narrows the clock goes first, then the labels of the
// buttons, the badge's total and pending figures and the name in the pill.
//
// Object names: "topBarTitle", "topBarSubtitle", "liveClock", "referralEarningsBadge",
// "rechargeButton", "refreshButton", "notificationsBell", "accountPill", and in the
// popups "notificationsPopup", "accountMenu", "profileMenuRow", "aboutMenuRow",
// "checkForUpdatesMenuRow", "logoutMenuRow".
class TopBarView : public QWidget
{
    Q_OBJECT

public:
    enum class Arrangement { WithClock, Wide, Compact };

    static constexpr int barHeight = 64;

    TopBarView(const PageContext& context, const QString& title, std::optional<QString> subtitle = std::nullopt,
               std::function<void()> onRefresh = {}, QWidget* parent = nullptr);
    ~TopBarView() override;

    // The user's name, else user name, else "there"; the whole text.
    static QString displayName(const AuthUser& user);
    // 220 points, or as wide as the user's e-mail address needs, up to 360.
    static int accountMenuWidth(const AuthUser& user);

    Arrangement arrangement() const { return m_arrangement; }
    QWidget* notificationsPopup() const { return m_notificationsPopup; }
    QWidget* accountMenu() const { return m_accountMenu; }

    void toggleNotifications();
    void toggleUserMenu();
    // A title that changes while the page is shown (the dashboard's greeting).
    void setTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTitleBlock(const QString& title, const std::optional<QString>& subtitle);
    QWidget* buildAccountMenu();
    void refresh();
    void showPopup(QWidget* popup, QWidget* anchor);
    void closeUserMenu();
    void arrange();
    int actionsWidth(Arrangement arrangement) const;

    PageContext m_context;
    std::function<void()> m_onRefresh;
    QWidget* m_titleBlock;
    ElidedLabel* m_title = nullptr;
    LiveClock* m_clock;
    ReferralEarningsBadge* m_badge;
    GradientButton* m_recharge;
    GradientButton* m_refresh = nullptr;
    BellButton* m_bell;
    AccountPill* m_pill;
    QHBoxLayout* m_actions;
    Arrangement m_arrangement = Arrangement::WithClock;
    QPointer<QWidget> m_notificationsPopup;
    QPointer<QWidget> m_accountMenu;
};
