/*
 * Maps the periods to their names and back and works out where each begins. fromRawValue() tries
 * allCases() against rawValue(), so each name is spelled once, and a new period needs an entry in
 * that list and in both switches.
 */
#include "pages/messaging/HistoryDateRange.h"

std::optional<HistoryDateRange> HistoryDateRange::fromRawValue(QStringView rawValue)
{
    // The comparison is exact, case included: "today" finds nothing.
    for (const HistoryDateRange range : allCases())
        if (range.rawValue() == rawValue)
            return range;
    return std::nullopt;
}

QString HistoryDateRange::rawValue() const
{
    switch (m_case) {
    case all:
        return QStringLiteral("All time");
    case today:
        return QStringLiteral("Today");
    case week:
        return QStringLiteral("Last 7 days");
    case month:
        return QStringLiteral("Last 30 days");
    }
    Q_UNREACHABLE();
}

std::optional<QDateTime> HistoryDateRange::startDate(const QDateTime& now) const
{
    int daysBack = 0;
    switch (m_case) {
    case all:
        return std::nullopt;
    case today:
        daysBack = 0;
        break;
    case week:
        // Today is itself one of the seven days: on the 10th the period starts on the 4th.
        daysBack = 6;
        break;
    case month:
        daysBack = 29;
        break;
    }
    // startOfDay: where a clock change skips midnight, the first moment that exists.
    return now.toLocalTime().date().addDays(-daysBack).startOfDay();
}
