#pragma once

#include "model/MessagingRecords.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <limits>
#include <optional>

// The message history is filtered in memory on every keystroke, over lists
// that can hold a hundred thousand messages. These passes work on positions
// into the list as received, so narrowing it copies no message.
namespace HistoryFilters {

// What a message without a date counts as: sent before any period starts.
inline constexpr qint64 distantPast = std::numeric_limits<qint64>::min();

// When each message was sent, in milliseconds since 1970, for comparing
// without converting every date to local time again.
QList<qint64> sentTimes(const QList<MessageLog>& logs);

// Positions of the messages sent at or after `start` (every message without
// a start), in order.
QList<qsizetype> inRange(const QList<qint64>& sentTimes, const std::optional<QDateTime>& start);

// The search as matched: spaces and tabs at either end removed, lower-cased.
QString searchQuery(const QString& search);

// The positions among `rows` whose message has exactly `status` (letter case
// counts; any status without one) and whose search text contains `query`
// literally (any text for an empty query), in order.
QList<qsizetype> matching(const QList<MessageLog>& logs, const QList<qsizetype>& rows,
                          const std::optional<QString>& status, const QString& query);

// How many of some messages carry each status text.
struct StatusCounts
{
    qsizetype total = 0;
    QHash<QString, qsizetype> byStatus;  // messages without a status are in total only

    // The messages with exactly that status; all of them without one.
    qsizetype count(const std::optional<QString>& status) const;

    friend bool operator==(const StatusCounts&, const StatusCounts&) = default;
};
StatusCounts countStatuses(const QList<MessageLog>& logs, const QList<qsizetype>& rows);

// Cost plus tax over those messages.
double totalSpend(const QList<MessageLog>& logs, const QList<qsizetype>& rows);

} // namespace HistoryFilters
