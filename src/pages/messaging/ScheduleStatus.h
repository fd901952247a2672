#pragma once

#include "model/MessagingRecords.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The statuses of scheduled messages, their looks, and the pure derivations
// of the summary panel and the history card. Status texts match exactly,
// letter case included; any other text takes the grey look.
namespace ScheduleStatus {

// In the order every status list shows them.
const QList<QString>& all();

struct Style
{
    QColor foreground;
    QColor background;
    QString symbol;
};
Style style(const std::optional<QString>& status);

// Records whose status is exactly `status`.
qsizetype count(const QList<ScheduledSMS>& history, const QString& status);

// The earliest "Scheduled" record at or after `now`; of equal moments the
// first listed. Records without a readable moment never qualify.
std::optional<ScheduledSMS> nextScheduled(const QList<ScheduledSMS>& history, const QDateTime& now);

// The search as matched: spaces and tabs trimmed off both ends, lower-cased.
QString preparedQuery(const QString& search);
// Whether group, sender, message or status contains the prepared query.
bool matches(const ScheduledSMS& row, const QString& query);
// The records the card lists, in the server's order.
QList<ScheduledSMS> filtered(const QList<ScheduledSMS>& history, const QString& search,
                             const std::optional<QString>& statusFilter);

} // namespace ScheduleStatus
