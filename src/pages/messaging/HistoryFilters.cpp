#include "pages/messaging/HistoryFilters.h"

namespace HistoryFilters {

QList<qint64> sentTimes(const QList<MessageLog>& logs)
{
    QList<qint64> times;
    times.reserve(logs.size());
    for (const MessageLog& log : logs)
        times.append(log.createdAt && log.createdAt->isValid() ? log.createdAt->toMSecsSinceEpoch() : distantPast);
    return times;
}

QList<qsizetype> inRange(const QList<qint64>& sentTimes, const std::optional<QDateTime>& start)
{
    QList<qsizetype> rows;
    rows.reserve(sentTimes.size());
    if (!start) {
        for (qsizetype i = 0; i < sentTimes.size(); ++i)
            rows.append(i);
        return rows;
    }
    const qint64 from = start->toMSecsSinceEpoch();
    for (qsizetype i = 0; i < sentTimes.size(); ++i)
        if (sentTimes[i] != distantPast && sentTimes[i] >= from)
            rows.append(i);
    return rows;
}

QString searchQuery(const QString& search)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype first = 0;
    qsizetype end = search.size();
    while (first < end && blank(search[first]))
        ++first;
    while (end > first && blank(search[end - 1]))
        --end;
    return search.mid(first, end - first).toLower();
}

QList<qsizetype> matching(const QList<MessageLog>& logs, const QList<qsizetype>& rows,
                          const std::optional<QString>& status, const QString& query)
{
    if (!status && query.isEmpty())
        return rows;
    QList<qsizetype> out;
    out.reserve(rows.size());
    for (const qsizetype row : rows) {
        const MessageLog& log = logs[row];
        if (status && (!log.status || *log.status != *status))
            continue;
        if (!query.isEmpty() && !log.searchText.contains(query))
            continue;
        out.append(row);
    }
    return out;
}

qsizetype StatusCounts::count(const std::optional<QString>& status) const
{
    return status ? byStatus.value(*status) : total;
}

StatusCounts countStatuses(const QList<MessageLog>& logs, const QList<qsizetype>& rows)
{
    StatusCounts counts;
    counts.total = rows.size();
    for (const qsizetype row : rows)
        if (const std::optional<QString>& status = logs[row].status)
            ++counts.byStatus[*status];
    return counts;
}

double totalSpend(const QList<MessageLog>& logs, const QList<qsizetype>& rows)
{
    double sum = 0;
    for (const qsizetype row : rows)
        sum += logs[row].cost + logs[row].levyAmount;
    return sum;
}

} // namespace HistoryFilters
