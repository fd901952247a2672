#pragma once

#include "model/DashboardRecords.h"
#include "ui/blocks/DeliveryStatus.h"
#include "ui/charts/CategoryChart.h"

// Messages per day by delivery status: one line per shown status across the
// days of the period (Sent dashed), the days as categories in the server's
// order (rows with the same date text share one). The pointer over a day
// marks it with a dashed rule and the day's tooltip: each shown status's
// count and their total, beside the rule (right of it in the first half of
// the period, left of it in the second).
//
// Showing or hiding statuses animates the lines in and out over 0.3 s.
class DailyStatusChart : public CategoryChart
{
    Q_OBJECT
public:
    static constexpr int chartHeight = 280;

    explicit DailyStatusChart(QWidget* parent = nullptr);

    void setDaily(const QList<StatusCountRow>& daily);
    const QList<StatusCountRow>& daily() const { return m_daily; }
    void setVisibleStatuses(const QList<DeliveryStatus>& visible, bool animated = true);
    QList<DeliveryStatus> visibleStatuses() const { return m_visible; }

    // The tooltip of a day: its date, each listed status's count on that day
    // and their sum (statuses not listed do not count).
    static ChartTooltip tooltip(const QString& label, const StatusCountRow& day, const QList<DeliveryStatus>& statuses);
    static ChartTooltip::Style tooltipStyle();

private:
    QList<Series> lines() const;
    std::optional<Annotation> annotate(int category) const;

    QList<StatusCountRow> m_daily;
    QList<DeliveryStatus> m_visible;
};
