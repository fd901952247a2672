#pragma once

#include "pages/messaging/HistoryFilters.h"

#include <QString>

// The four figures over the message history's tiles, for the messages of the
// chosen period: how many, the delivery rate among those with a report,
// those still awaiting one, and the spend.
struct HistorySummary
{
    qsizetype messages = 0;
    qsizetype delivered = 0;     // exactly "Delivered"
    qsizetype awaiting = 0;      // exactly "Sent": no delivery report yet
    qsizetype notDelivered = 0;  // everything else, unknown and missing statuses included
    double deliveryRate = 0;     // percent of the reported ones; 0 with none reported
    double spend = 0;

    static HistorySummary from(const HistoryFilters::StatusCounts& counts, double spend);

    // "66.7%": one decimal and a point whatever the locale.
    QString deliveryRateText() const;

    friend bool operator==(const HistorySummary&, const HistorySummary&) = default;
};
