#pragma once

#include "shell/PageContext.h"

#include <QHash>
#include <QWidget>

class AnalyticsCard;
class AnalyticsModel;
class DailyChart;
class DeliveryStatusSection;
class DistributionChart;
class ErrorBanner;
class HeroCard;
class KPITile;
class PageLoader;
class QScrollArea;
class QVBoxLayout;
class RecentRechargesList;
class SectionHeader;
class SegmentedPills;
class SenderPerformanceTable;
class SeriesHeader;
class TopBarView;
class TopRecipientsCard;
class TypeSplit;

// The page of "/analytics": how the account uses the gateway over 7, 30 or
// 90 days, as one scrolling column: the error banner (after a failed
// overview load), the hero, four key figures, usage trends with the period
// pills, the delivery-status section (whose own pills set the same period),
// sender performance beside the type split, send times by hour and weekday,
// the most messaged numbers, finance and contacts growth. In a narrow window
// the key figures stand two by two, the cumulative charts one above the
// other, and the type split and recent recharges go under the card they
// stand beside, rather than squeezing it.
//
// It loads when first shown, on the top bar's refresh, on a new period and
// whenever the shell's balance version changes; the loader shows only until
// the first load has ended, later loads keep the figures until new ones come.
//
// Object names: "analyticsView", "analyticsScroll", "pageLoader",
// "analyticsSections", "errorBanner", "heroCard", "kpiRow", "kpi:<label>",
// "usageHeader", "usagePeriodPills", "trendCard", "messagesSeries",
// "spendSeries", "dailyMessagesChart", "dailySpendChart",
// "cumulativeCards", "cumulativeMessagesCard", "cumulativeSpendCard", "cumulativeMessagesChart",
// "cumulativeSpendChart", "deliveryStatusSection", "senderAndType",
// "senderCard", "typeSplitCard", "hourCard", "weekdayCard", "hourChart", "weekdayChart",
// "topRecipientsCard", "financeHeader", "rechargeCards", "rechargeTrendCard",
// "rechargeTrendChart", "recentRechargesCard", "contactsGrowthCard",
// "contactsChart".
class AnalyticsView : public QWidget
{
    Q_OBJECT
public:
    AnalyticsView(const PageContext& context, QWidget* parent = nullptr);

    AnalyticsModel* model() const { return m_model; }

    // Starts a load of both records for the current period (refresh).
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSections();
    QWidget* buildUsage();
    QWidget* buildSenderAndType();
    QWidget* buildSendTimes();
    QWidget* buildFinance();
    QWidget* buildKpiRow();
    QWidget* row(std::initializer_list<QWidget*> cards, Qt::Alignment alignment);

    void showLoading();
    void showData();
    void showDelivery();
    void showError();
    void showDays();

    PageContext m_context;
    AnalyticsModel* m_model;
    bool m_started = false;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    QWidget* m_sections = nullptr;
    ErrorBanner* m_banner = nullptr;
    HeroCard* m_hero = nullptr;
    QHash<QString, KPITile*> m_tiles;
    SectionHeader* m_usageHeader = nullptr;
    SegmentedPills* m_periodPills = nullptr;
    SeriesHeader* m_messagesSeries = nullptr;
    SeriesHeader* m_spendSeries = nullptr;
    DailyChart* m_dailyMessages = nullptr;
    DailyChart* m_dailySpend = nullptr;
    DailyChart* m_cumulativeMessages = nullptr;
    DailyChart* m_cumulativeSpend = nullptr;
    DeliveryStatusSection* m_delivery = nullptr;
    SenderPerformanceTable* m_senders = nullptr;
    TypeSplit* m_typeSplit = nullptr;
    AnalyticsCard* m_hourCard = nullptr;
    AnalyticsCard* m_weekdayCard = nullptr;
    DistributionChart* m_hours = nullptr;
    DistributionChart* m_weekdays = nullptr;
    TopRecipientsCard* m_recipients = nullptr;
    AnalyticsCard* m_rechargeTrendCard = nullptr;
    DailyChart* m_rechargeTrend = nullptr;
    RecentRechargesList* m_recharges = nullptr;
    AnalyticsCard* m_contactsCard = nullptr;
    DailyChart* m_contacts = nullptr;
};
