#pragma once

#include "model/DashboardRecords.h"
#include "ui/blocks/DeliveryStatus.h"
#include "ui/charts/TooltipPlacement.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What the delivery-status section derives from a summary: pure functions,
// so each figure is tested on its own. "Summary" is optional throughout:
// absent until its owner's first good load, and then every count is 0.

namespace DeliveryFigures {

// The periods the section offers, in days.
inline const QList<int> periods{7, 30, 90};

// "DELIVERY STATUS · LAST 30 DAYS".
QString sectionTitle(int days);

// The messages of a status in the period; 0 without a summary.
qint64 count(const std::optional<DeliveryStatusSummary>& data, DeliveryStatus status);
qint64 total(const std::optional<DeliveryStatusSummary>& data);

// The note shown while delivery reports are outstanding ("Sent" is the only
// status awaiting one); none without a summary, with no messages, or with
// no "Sent" message.
std::optional<QString> pendingReportNote(const std::optional<DeliveryStatusSummary>& data);

// Delivered messages as a percentage of all; 0 below one message.
double deliveredPercentage(qint64 delivered, qint64 total);

// One ring segment per status with messages, in display order; its share
// of the total is raised to at least 0.025 so a rare status stays visible
// (the shares are not normalised again). None below one message.
struct RingSegment
{
    DeliveryStatus status;
    double share = 0;

    friend bool operator==(const RingSegment&, const RingSegment&) = default;
};
QList<RingSegment> ringSegments(const QMap<QString, qint64>& totals, qint64 total);

// The statuses with a count above 0, in display order.
QList<DeliveryStatus> presentStatuses(const QMap<QString, qint64>& totals);

// The statuses whose lines the daily chart draws, in display order.
QList<DeliveryStatus> visibleStatuses(const QSet<QString>& hidden);

// The hidden set of the "Problems only" view (Delivered and Sent), and
// whether a set is exactly it.
QSet<QString> problemsOnlyHidden();
bool isProblemsOnly(const QSet<QString>& hidden);

// A day's date text as the daily chart's axis writes it: without its first
// five characters ("2024-05-03" reads "05-03"); empty for five or fewer.
QString dayAxisLabel(const QString& date);
// The date text of a day row; empty when it has none.
QString dateOf(const StatusCountRow& row);
// The sum of the listed statuses' counts in a row (a missing key counts 0).
qint64 sumOf(const StatusCountRow& row, const QList<DeliveryStatus>& statuses);
// Which side of the rule the tooltip of row `index` of `rows` stands on:
// trailing in the first half (index < rows / 2, rounded down), else leading.
TooltipSide tooltipSide(int index, int rows);

// A sender's name as the per-sender chart writes it: up to 22 characters as
// readers count them (an accented letter or an emoji once), else the first
// 21 and "…".
QString shownSenderName(const QString& label);
// The per-sender chart's height: 34 points a sender plus 30, at least 180.
int senderChartHeight(int senders);

// The references' scale: the largest total, at least 1.
qint64 referenceScaleMaximum(const QList<DeliveryReference>& references);

} // namespace DeliveryFigures
