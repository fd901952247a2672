/*
 * Turns a requested number of days into a date range ending today, selects the messages in it, and
 * offers the sums, labels and rankings for figures about them.
 */
#include "TrafficPeriod.h"

#include "PortalRequest.h"
#include "PortalState.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

std::optional<TrafficPeriod> TrafficPeriod::fromQuery(const PortalState& state, const PortalRequest& request,
                                                      int fallback, PortalReply* error)
{
    const std::optional<int> days = request.queryInt(QStringLiteral("days"), fallback, 1, 365);
    if (!days) {
        *error = PortalReply::invalidField(QStringLiteral("days"),
                                           QStringLiteral("The days must be a whole number from 1 to 365."));
        return std::nullopt;
    }
    // The count includes today: 7 days asked for on 10 May start on 4 May.
    const QDate today = state.now().toLocalTime().date();
    return TrafficPeriod(*days, today.addDays(1 - *days));
}

QList<const DemoMessage*> TrafficPeriod::messages(const PortalState& state) const
{
    // The pointers refer to elements of state.messages, so they must not be kept once that list
    // changes.
    QList<const DemoMessage*> result;
    for (const DemoMessage& m : state.messages) {
        if (contains(m.createdAt.toLocalTime().date()))
            result.append(&m);
    }
    return result;
}

double TrafficPeriod::spent(const DemoMessage& message)
{
    return message.cost + message.levy;
}

double TrafficPeriod::averageCost(double spent, qint64 messages)
{
    // Scaling by 10000 keeps four decimals: 1.0 over 3 messages gives 0.3333.
    return messages > 0 ? std::round(spent / messages * 10000) / 10000 : 0.0;
}

QString TrafficPeriod::dayLabel(const QDate& day)
{
    return QLocale::c().toString(day, QStringLiteral("MMM dd"));
}

QList<std::pair<QString, qint64>> TrafficPeriod::mostFrequent(const QHash<QString, qint64>& counts, qsizetype limit)
{
    QList<std::pair<QString, qint64>> rows;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        rows.append({it.key(), it.value()});
    // QHash has no fixed order, so the tie-break on keys keeps results repeatable.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    // Shrinks only; a plain resize would pad a short list with empty rows.
    if (rows.size() > limit)
        rows.resize(limit);
    return rows;
}
