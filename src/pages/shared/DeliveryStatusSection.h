#pragma once

#include "model/DashboardRecords.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <optional>

class DailyStatusChart;
class DeliveryStatusModel;
class EmptyPanelText;
class FlowChips;
class PendingReportNote;
class QBoxLayout;
class QGridLayout;
class SegmentedPills;
class StackedBarChart;
class StatusDistribution;
class StatusRing;
class StatusTile;
class TightLabel;
class TopReferencesList;
class UsagePanel;

// How the messages of a period fared, as the dashboard shows it and the
// analytics page embeds it whole: a header with the period pills, a note
// while delivery reports are outstanding, the status ring beside the six
// status tiles, and four panels (messages per day by status, the share of
// each status, the statuses per sender ID, the most frequent references).
//
// The section never loads anything. Its owner hands in the summary of the
// period (none until its first good load: the section then shows zeros and
// empty panels) and the period; a click on a period pill changes the period
// at once (title and pills) and tells the owner, who loads the new summary.
// follow() does that wiring for a DeliveryStatusModel.
//
// At 820 points wide or more, the ring stands beside the tiles (three a row)
// and the distribution and per-sender panels side by side; narrower, each
// stands above the next (tiles two a row). The width is assumed to be 1100
// until the section is first laid out.
//
// Object names: "deliveryStatusSection", "deliveryStatusTitle",
// "deliveryPeriodPills", "pendingReportNote", "statusRing",
// "statusTile:<raw value>", "dailyStatusPanel", "flowChips",
// "problemsOnlyPills", "dailyStatusChart", "dailyStatusEmpty",
// "statusDistributionPanel", "senderDeliveryPanel", "senderDeliveryChart",
// "senderDeliveryEmpty", "topReferencesPanel".
class DeliveryStatusSection : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY daysChanged)

public:
    static constexpr int wideWidth = 820;
    static constexpr int defaultMeasuredWidth = 1100;
    static constexpr int ringWidth = 280;

    explicit DeliveryStatusSection(const std::optional<DeliveryStatusSummary>& data = std::nullopt, int days = 30,
                                   QWidget* parent = nullptr);

    static bool isWide(int width) { return width >= wideWidth; }

    const std::optional<DeliveryStatusSummary>& data() const { return m_data; }
    void setData(const std::optional<DeliveryStatusSummary>& data);
    int days() const { return m_days; }
    void setDays(int days);
    // The statuses whose daily lines are hidden (raw values).
    QSet<QString> hiddenStatuses() const { return m_hidden; }
    void setHiddenStatuses(const QSet<QString>& hidden);

    // Shows the model's summary and period, and writes picked periods into it.
    void follow(DeliveryStatusModel* model);

    int measuredWidth() const { return m_width; }
    bool isWideLayout() const { return isWide(m_width); }

    StatusRing* ring() const { return m_ring; }
    StatusTile* tile(int index) const { return m_tiles.value(index); }
    DailyStatusChart* dailyChart() const { return m_dailyChart; }
    StatusDistribution* distribution() const { return m_distribution; }
    StackedBarChart* senderChart() const { return m_senderChart; }
    TopReferencesList* references() const { return m_references; }
    PendingReportNote* note() const { return m_note; }
    QString titleText() const;

    // As narrow as the stacked arrangement allows, even while the section
    // stands side by side: offered less, it stacks.
    QSize minimumSizeHint() const override;

signals:
    // The period changed, by a pill or by setDays().
    void daysChanged(int days);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    UsagePanel* buildDailyPanel();
    UsagePanel* buildSenderPanel();
    void arrange();
    void refresh();

    std::optional<DeliveryStatusSummary> m_data;
    int m_days;
    QSet<QString> m_hidden;
    int m_width = defaultMeasuredWidth;
    bool m_arrangedWide = true;

    TightLabel* m_title = nullptr;
    SegmentedPills* m_periods = nullptr;
    PendingReportNote* m_note = nullptr;
    QBoxLayout* m_overviewLayout = nullptr;
    StatusRing* m_ring = nullptr;
    QGridLayout* m_tileGrid = nullptr;
    QList<StatusTile*> m_tiles;
    FlowChips* m_chips = nullptr;
    SegmentedPills* m_problems = nullptr;
    DailyStatusChart* m_dailyChart = nullptr;
    EmptyPanelText* m_dailyEmpty = nullptr;
    QBoxLayout* m_pairLayout = nullptr;
    QList<QWidget*> m_stacked;  // what stands in the column when stacked, but the tiles
    StatusDistribution* m_distribution = nullptr;
    StackedBarChart* m_senderChart = nullptr;
    EmptyPanelText* m_senderEmpty = nullptr;
    TopReferencesList* m_references = nullptr;
};
