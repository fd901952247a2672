#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The periods the message history can be narrowed to. Each is known by its
// name ("All time", "Today", "Last 7 days", "Last 30 days"), which is also
// what the period menu shows.
class HistoryDateRange
{
public:
    enum Case { all, today, week, month };

    constexpr HistoryDateRange(Case c = all) : m_case(c) {}

    // Exactly one of the four names, else none.
    static std::optional<HistoryDateRange> fromRawValue(QStringView rawValue);
    // In menu order.
    static QList<HistoryDateRange> allCases() { return {all, today, week, month}; }

    constexpr Case value() const { return m_case; }
    QString rawValue() const;

    // The first moment inside the period, seen from `now`: the start of
    // today, of the sixth or of the twenty-ninth day before it, in local
    // time, counted in calendar days. None for all time. There is no end:
    // messages dated after `now` are inside every period.
    std::optional<QDateTime> startDate(const QDateTime& now) const;

    friend constexpr bool operator==(HistoryDateRange, HistoryDateRange) = default;

private:
    Case m_case;
};
