#pragma once

#include "shell/PageContext.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class ActivityPoll;
class DashboardViewModel;
class DeliveryStatusSection;
class LiveActivityCard;
class MessageStatisticsCard;
class OverviewSection;
class PageLoader;
class PasswordBanner;
class QBoxLayout;
class QScrollArea;
class SenderIdUsageCard;
class ToastOverlay;
class TopBarView;
class TypeSplitCard;

// The page of "/dashboard", the first a signed-in user sees: the greeting in
// the top bar, the password notice while a new password is due, the loader
// until the first full load has ended, then in one scrolling column the
// overview (balance and tiles), the delivery-status section, the message
// statistics, sender-ID usage beside (when both fit, each at least 360
// points) or above the type split, and the live activity.
//
// It keeps itself fresh: everything on first show and on the top bar's
// refresh; the recent sends every 20 seconds while it is shown (the poll
// stops while it is hidden and never overlaps itself); the chart and the
// delivery summary when their periods change; the overview when the shell's
// balance version moves. A failed load keeps what is shown and says why in an
// error toast; a 401 signs out through the client's hook.
//
// Requests and the poll belong to the page: closing it aborts them.
//
// The greeting follows the time of day: it is taken again each time the page
// is shown and on every refresh.
//
// Object names: "dashboardView", "dashboardScroll", "passwordBanner",
// "pageLoader", "dashboardContent", "typeSplitPair", "toastOverlay", and those
// of the sections and cards.
class DashboardView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int columnInset = 24;
    static constexpr int columnSpacing = 24;

    using Clock = std::function<QDateTime()>;

    DashboardView(const PageContext& context, QWidget* parent = nullptr);
    ~DashboardView() override;

    // Tests: the time the greeting is taken from (the current time unless set).
    void setClock(Clock clock);

    // Side by side when both cards fit at their natural widths (each at
    // least 360 points) with the 24-point gap.
    static bool pairSideBySide(int columnWidth, int firstNaturalWidth, int secondNaturalWidth);

    DashboardViewModel* model() const { return m_model; }
    ActivityPoll* activityPoll() const { return m_poll; }
    ToastOverlay* toastOverlay() const { return m_toast; }
    OverviewSection* overview() const { return m_overview; }
    DeliveryStatusSection* deliverySection() const { return m_delivery; }
    MessageStatisticsCard* statisticsCard() const { return m_statistics; }
    SenderIdUsageCard* senderUsageCard() const { return m_senderUsage; }
    TypeSplitCard* typeSplitCard() const { return m_typeSplit; }
    LiveActivityCard* activityCard() const { return m_activity; }
    QString title() const { return m_title; }
    bool isLoading() const;
    bool pairIsSideBySide() const { return m_pairSideBySide; }

    // Runs the full reload, as the top bar's refresh does.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildContent();
    void showLoading();
    void showOverview();
    void arrangePair();
    void updateGreeting();

    PageContext m_context;
    Clock m_clock;
    QString m_title;
    DashboardViewModel* m_model;
    ActivityPoll* m_poll;
    bool m_started = false;
    bool m_pairSideBySide = true;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PasswordBanner* m_banner = nullptr;
    PageLoader* m_loader = nullptr;
    QWidget* m_content = nullptr;
    OverviewSection* m_overview = nullptr;
    DeliveryStatusSection* m_delivery = nullptr;
    MessageStatisticsCard* m_statistics = nullptr;
    QWidget* m_pair = nullptr;
    QBoxLayout* m_pairLayout = nullptr;
    SenderIdUsageCard* m_senderUsage = nullptr;
    TypeSplitCard* m_typeSplit = nullptr;
    LiveActivityCard* m_activity = nullptr;
    ToastOverlay* m_toast;
};
