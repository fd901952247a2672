#pragma once

#include "ui/blocks/DashboardCard.h"
#include "ui/charts/CategoryChart.h"

class DashboardViewModel;
class PeriodMenuButton;
class PlainLabel;

// "Message Statistics": the messages sent per day over the chosen period
// (7, 30 or 90 days) as bars, with the period menu and a tooltip for the day
// under the pointer ("Messages Sent : " and the count). Reads the model's
// chart; the menu writes the model's chart period, and the subtitle and axis
// follow at once while the new chart loads. Days with the same label share
// one bar slot; the tooltip shows the first of them.
//
// Object names: "messageStatisticsCard", "statisticsSubtitle",
// "chartPeriodPicker", "messageStatisticsChart".
class MessageStatisticsCard : public DashboardCard
{
    Q_OBJECT
public:
    static constexpr int chartHeight = 256;
    static inline const QList<int> periods = {7, 30, 90};

    explicit MessageStatisticsCard(DashboardViewModel& model, QWidget* parent = nullptr);

    QString subtitle() const;
    CategoryChart* chart() const { return m_chart; }
    PeriodMenuButton* periodPicker() const { return m_period; }
    // The tooltip for the day with that label, as the chart shows it.
    std::optional<ChartTooltip> tooltipFor(const QString& label) const;

private:
    void showChart();
    void showPeriod();

    DashboardViewModel& m_model;
    PlainLabel* m_subtitle;
    PeriodMenuButton* m_period;
    CategoryChart* m_chart;
};
