/*
 * Computes the dashboard figures afresh from the stored messages on each call; nothing is cached
 * or changed. The overview covers all messages, the activity list the latest few, while chart and
 * deliveryStatus first turn the query into a TrafficPeriod and count only its messages. Days are
 * local calendar days throughout, and a period's day index ties each count to its label. The
 * status helpers give each row the same keys, taken from DashboardEndpoints::statuses().
 */
#include "DashboardEndpoints.h"

#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"
#include "TrafficPeriod.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include <cmath>

namespace {

PortalReply overview(PortalState& state, const PortalCall&)
{
    // Both today and the message times are converted to local time before the date is taken;
    // mixing zones would move messages near midnight to the wrong day.
    const QDate today = state.now().toLocalTime().date();
    qint64 month = 0;
    qint64 day = 0;
    double dayCost = 0;
    double spent = 0;
    qint64 transactional = 0;
    QHash<QString, qint64> usage;
    for (const DemoMessage& m : state.messages) {
        const QDate date = m.createdAt.toLocalTime().date();
        // The year is compared too, or the same month of an earlier year would count. A message
        // from today adds to both the month and the day.
        if (date.year() == today.year() && date.month() == today.month())
            ++month;
        if (date == today) {
            ++day;
            dayCost += TrafficPeriod::spent(m);
        }
        spent += TrafficPeriod::spent(m);
        if (m.type == QLatin1String("Transactional"))
            ++transactional;
        // A name seen for the first time starts at 0.
        ++usage[m.senderName];
    }
    const qint64 total = state.messages.size();
    QJsonArray senders;
    for (const DemoSenderId& s : state.senderIds) {
        // Built from the registered sender ids, so an unused one shows 0. Messages under a name
        // not in that list still count in the totals but get no row.
        senders.append(QJsonObject{{QStringLiteral("sender_id"), s.name},
                                   {QStringLiteral("type"), s.type},
                                   {QStringLiteral("status"), s.status},
                                   {QStringLiteral("usage_count"), usage.value(s.name)}});
    }
    // Promotional is whatever is not Transactional: 10 messages with 7 Transactional leave 3. A
    // further type would be counted there too.
    return PortalReply::json(QJsonObject{
        {QStringLiteral("total_sms_count"), total},
        {QStringLiteral("total_month_sms_count"), month},
        {QStringLiteral("total_day_sms_count"), day},
        {QStringLiteral("total_day_sms_cost"), moneyNumber(dayCost)},
        {QStringLiteral("balance"), moneyText(state.balance)},
        {QStringLiteral("total_spent"), moneyNumber(spent)},
        {QStringLiteral("avg_cost_per_sms"), TrafficPeriod::averageCost(spent, total)},
        {QStringLiteral("sender_ids"), senders},
        {QStringLiteral("message_type_breakdown"), QJsonObject{{QStringLiteral("Transactional"), transactional},
                                                               {QStringLiteral("Promotional"), total - transactional}}},
    });
}

PortalReply activity(PortalState& state, const PortalCall&)
{
    QJsonArray list;
    // Takes at most ten messages, starting from the one stored last.
    for (auto it = state.messages.crbegin(); it != state.messages.crend() && list.size() < 10; ++it) {
        list.append(QJsonObject{{QStringLiteral("phone_number"), it->phone},
                                {QStringLiteral("ref_id"), it->refId},
                                {QStringLiteral("created_at"), dateValue(it->createdAt)}});
    }
    return PortalReply::json(list);
}

PortalReply chart(PortalState& state, const PortalCall& call)
{
    PortalReply error;
    // When the query gives no period, the reply to send back is in error.
    const std::optional<TrafficPeriod> period = TrafficPeriod::fromQuery(state, call.request, 7, &error);
    if (!period)
        return error;
    // One slot per day, set to 0, so days without messages still appear in the chart.
    QList<qint64> counts(period->days(), 0);
    // The index is not checked here: each message must fall within the period, giving 0 to days()
    // - 1. It must also match the label loop below, where slot i is firstDay() plus i days.
    for (const DemoMessage* m : period->messages(state))
        ++counts[period->indexOf(m->createdAt.toLocalTime().date())];
    QJsonArray labels;
    QJsonArray values;
    for (int i = 0; i < period->days(); ++i) {
        labels.append(TrafficPeriod::dayLabel(period->firstDay().addDays(i)));
        values.append(counts.at(i));
    }
    return PortalReply::json(QJsonObject{{QStringLiteral("days"), period->days()},
                                         {QStringLiteral("labels"), labels},
                                         {QStringLiteral("counts"), values}});
}

// The count of every delivery state, 0 for those not counted.
QJsonObject statusCounts(const QHash<QString, qint64>& counts)
{
    QJsonObject row;
    // Goes through the fixed list rather than the counts, so a status outside that list is left
    // out of the row.
    for (const QString& status : DashboardEndpoints::statuses())
        row.insert(status, counts.value(status));
    return row;
}

// A row of counts per status, named by one text key.
QJsonObject statusRow(const QString& key, const QString& value, const QHash<QString, qint64>& counts)
{
    QJsonObject row = statusCounts(counts);
    // The text key must differ from the status names, or it would replace a count.
    row.insert(key, value);
    return row;
}

PortalReply deliveryStatus(PortalState& state, const PortalCall& call)
{
    PortalReply error;
    const std::optional<TrafficPeriod> period = TrafficPeriod::fromQuery(state, call.request, 30, &error);
    if (!period)
        return error;
    const QList<const DemoMessage*> messages = period->messages(state);
    QHash<QString, qint64> totals;
    // Starts with an empty table for each day, which later becomes a row of zeros if no message
    // falls on it.
    QList<QHash<QString, qint64>> daily(period->days());
    // An ordered map, so the sender rows come out sorted by name; a hash would give no dependable
    // order.
    QMap<QString, QHash<QString, qint64>> bySender;
    QHash<QString, qint64> references;
    for (const DemoMessage* m : messages) {
        ++totals[m->status];
        ++daily[period->indexOf(m->createdAt.toLocalTime().date())][m->status];
        ++bySender[m->senderName][m->status];
        // Messages without a reference are left out, or the empty text could rank among the top
        // references.
        if (!m->reference.isEmpty())
            ++references[m->reference];
    }

    QJsonArray dailyJson;
    for (int i = 0; i < period->days(); ++i)
        dailyJson.append(statusRow(QStringLiteral("date"), serverDay(period->firstDay().addDays(i)), daily.at(i)));
    QJsonArray senderJson;
    for (auto it = bySender.begin(); it != bySender.end(); ++it)
        senderJson.append(statusRow(QStringLiteral("sender"), it.key(), it.value()));

    QJsonArray topJson;
    for (const auto& [reference, count] : TrafficPeriod::mostFrequent(references, 8))
        topJson.append(QJsonObject{{QStringLiteral("reference"), reference}, {QStringLiteral("total"), count}});

    const qint64 total = messages.size();
    const qint64 delivered = totals.value(QStringLiteral("Delivered"));
    // "Sent" is taken as not yet reported: 40 messages with 4 Sent give 36 reported. The rate is
    // the share of all messages, not of the reported ones, to one decimal: 2 of 3 gives 666.7,
    // rounded to 667, so 66.7. An empty period gives 0 instead of dividing by zero.
    return PortalReply::json(QJsonObject{
        {QStringLiteral("days"), period->days()},
        {QStringLiteral("statuses"), QJsonArray::fromStringList(DashboardEndpoints::statuses())},
        {QStringLiteral("totals"), statusCounts(totals)},
        {QStringLiteral("total"), total},
        {QStringLiteral("reported"), total - totals.value(QStringLiteral("Sent"))},
        {QStringLiteral("delivery_rate_pct"), total > 0 ? std::round(delivered * 1000.0 / total) / 10.0 : 0.0},
        {QStringLiteral("daily"), dailyJson},
        {QStringLiteral("by_sender"), senderJson},
        {QStringLiteral("top_references"), topJson},
    });
}

} // namespace

// Sent along as an array because a JSON object sorts its keys and would lose this order. The names
// must equal the status texts stored in the messages, and deliveryStatus looks up "Delivered" and
// "Sent" by the same spelling.
QStringList DashboardEndpoints::statuses()
{
    return {QStringLiteral("Delivered"), QStringLiteral("Sent"), QStringLiteral("Expired"),
            QStringLiteral("Undelivered"), QStringLiteral("Failed"), QStringLiteral("Rejected")};
}

// The four handlers only read the state, so all are GET routes.
void DashboardEndpoints::addRoutes(PortalRouter& router)
{
    router.add({
        {"GET", "dashboard/overview", PortalAccess::Account, overview},
        {"GET", "dashboard/activity", PortalAccess::Account, activity},
        {"GET", "dashboard/chart", PortalAccess::Account, chart},
        {"GET", "dashboard/delivery-status", PortalAccess::Account, deliveryStatus},
    });
}
