/*
 * Normalises the typed search and looks up a status's count for the history's filters.
 */
#include "pages/messaging/HistoryFilters.h"

namespace HistoryFilters {

QString searchQuery(const QString& search)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype first = 0;
    qsizetype end = search.size();
    while (first < end && blank(search[first]))
        ++first;
    // Text made of blanks alone ends with first == end and gives an empty query.
    while (end > first && blank(search[end - 1]))
        --end;
    return search.mid(first, end - first).toLower();
}

qsizetype StatusCounts::count(const std::optional<QString>& status) const
{
    // A status that was not counted gives 0.
    return status ? byStatus.value(*status) : total;
}

} // namespace HistoryFilters
