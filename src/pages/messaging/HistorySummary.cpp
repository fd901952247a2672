/*
 * Turns the counts per status into three groups that add up to the total, and a rate.
 */
#include "pages/messaging/HistorySummary.h"

HistorySummary HistorySummary::from(const HistoryFilters::StatusCounts& counts, double spend)
{
    HistorySummary s;
    s.messages = counts.total;
    s.delivered = counts.count(QStringLiteral("Delivered"));
    s.awaiting = counts.count(QStringLiteral("Sent"));
    s.notDelivered = s.messages - s.delivered - s.awaiting;
    const qsizetype reported = s.messages - s.awaiting;
    // Of 10 messages with 4 awaiting and 4 delivered, 6 are reported: 66.7 percent.
    s.deliveryRate = reported >= 1 ? double(s.delivered) / double(reported) * 100.0 : 0.0;
    s.spend = spend;
    return s;
}

QString HistorySummary::deliveryRateText() const
{
    return QString::asprintf("%.1f%%", deliveryRate);
}
