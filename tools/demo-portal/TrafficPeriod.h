#pragma once

#include "PortalReply.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class PortalState;
struct DemoMessage;
struct PortalRequest;

// The period of days that the dashboard and analytics figures cover: today
// and the days before it, in local time.
class TrafficPeriod
{
public:
    // The "days" query, 1 to 365, or `fallback` without one. On a bad value
    // `error` holds the 422 reply.
    static std::optional<TrafficPeriod> fromQuery(const PortalState& state, const PortalRequest& request,
                                                  int fallback, PortalReply* error);

    int days() const { return m_days; }
    QDate firstDay() const { return m_first; }
    QDate lastDay() const { return m_first.addDays(m_days - 1); }
    bool contains(const QDate& day) const { return day >= m_first && day <= lastDay(); }
    // Position of a day in the period, from 0.
    int indexOf(const QDate& day) const { return int(m_first.daysTo(day)); }

    QList<const DemoMessage*> messages(const PortalState& state) const;

    // What a message took from the balance.
    static double spent(const DemoMessage& message);
    // What a message cost on average, to four decimals; 0 without messages.
    static double averageCost(double spent, qint64 messages);
    // "May 05": the label of a day on the charts.
    static QString dayLabel(const QDate& day);
    // The `limit` keys counted most often with their counts, most first;
    // equal counts in the order of their keys.
    static QList<std::pair<QString, qint64>> mostFrequent(const QHash<QString, qint64>& counts, qsizetype limit);

private:
    TrafficPeriod(int days, const QDate& first) : m_days(days), m_first(first) {}
    int m_days;
    QDate m_first;
};
