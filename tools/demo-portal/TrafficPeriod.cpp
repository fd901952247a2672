#include "TrafficPeriod.h"

#include "PortalRequest.h"
#include "PortalState.h"

#include <QLocale>

#include <algorithm>

std::optional<TrafficPeriod> TrafficPeriod::fromQuery(const PortalState& state, const PortalRequest& request,
                                                      int fallback, PortalReply* error)
{
    int days = fallback;
    if (request.query.hasQueryItem(QStringLiteral("days"))) {
        bool ok = false;
        days = request.queryValue(QStringLiteral("days")).toInt(&ok);
        if (!ok || days < 1 || days > 365) {
            *error = PortalReply::invalidField(QStringLiteral("days"),
                                               QStringLiteral("The days must be a whole number from 1 to 365."));
            return std::nullopt;
        }
    }
    const QDate today = state.now().toLocalTime().date();
    return TrafficPeriod(days, today.addDays(1 - days));
}

QList<const DemoMessage*> TrafficPeriod::messages(const PortalState& state) const
{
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

QString TrafficPeriod::dayLabel(const QDate& day)
{
    return QLocale::c().toString(day, QStringLiteral("MMM dd"));
}

QList<std::pair<QString, qint64>> TrafficPeriod::mostFrequent(const QHash<QString, qint64>& counts, qsizetype limit)
{
    QList<std::pair<QString, qint64>> rows;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        rows.append({it.key(), it.value()});
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    if (rows.size() > limit)
        rows.resize(limit);
    return rows;
}
