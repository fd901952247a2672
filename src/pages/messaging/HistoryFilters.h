#pragma once

#include <QHash>
#include <QString>

#include <optional>

// What the message history's filters share: the search as matched and the
// counts per status.
namespace HistoryFilters {

// The search as matched: spaces and tabs at either end removed, lower-cased.
QString searchQuery(const QString& search);

// How many of some messages carry each status text.
struct StatusCounts
{
    qsizetype total = 0;
    QHash<QString, qsizetype> byStatus;  // messages without a status are in total only

    // The messages with exactly that status; all of them without one.
    qsizetype count(const std::optional<QString>& status) const;

    friend bool operator==(const StatusCounts&, const StatusCounts&) = default;
};

} // namespace HistoryFilters
