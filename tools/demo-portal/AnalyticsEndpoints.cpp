/*
 * Answers one request with all the figures of the analytics page. The overview handler takes the
 * period from the query, fetches that period's messages once and hands the same list to the
 * helpers, so totals, trend and breakdowns agree with each other. Days, hours and weekdays are all
 * taken in local time. Not everything follows the period: the balance, the recent recharges and
 * the contact and group totals show the state as it is now.
 */
#include "AnalyticsEndpoints.h"

#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"
#include "TrafficPeriod.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// The cost is summed as a raw double and goes through moneyNumber only when it is put into JSON.
struct Usage
{
    qint64 count = 0;
    double cost = 0;
};

QJsonObject usageJson(const Usage& u)
{
    return QJsonObject{{QStringLiteral("count"), u.count}, {QStringLiteral("cost"), moneyNumber(u.cost)}};
}

QJsonObject trendJson(const TrafficPeriod& period, const QList<const DemoMessage*>& messages)
{
    // One zeroed slot for each day, so a day without messages still gives a 0 and the five arrays
    // keep the same length and order.
    QList<Usage> days(period.days());
    for (const DemoMessage* m : messages) {
        // Needs messages that lie inside the period, since the index is used unchecked; the list
        // from period.messages() is what the handler passes.
        Usage& u = days[period.indexOf(m->createdAt.toLocalTime().date())];
        ++u.count;
        u.cost += TrafficPeriod::spent(*m);
    }
    QJsonArray labels, counts, costs, cumulativeCounts, cumulativeCosts;
    qint64 runningCount = 0;
    double runningCost = 0;
    for (int i = 0; i < period.days(); ++i) {
        // Daily counts of 3, 0 and 2 give the running counts 3, 3 and 5.
        runningCount += days.at(i).count;
        runningCost += days.at(i).cost;
        labels.append(TrafficPeriod::dayLabel(period.firstDay().addDays(i)));
        counts.append(days.at(i).count);
        costs.append(moneyNumber(days.at(i).cost));
        cumulativeCounts.append(runningCount);
        // The running sum itself stays unconverted, so whatever moneyNumber does to one day's
        // figure is not carried into the next.
        cumulativeCosts.append(moneyNumber(runningCost));
    }
    return QJsonObject{{QStringLiteral("labels"), labels},
                       {QStringLiteral("counts"), counts},
                       {QStringLiteral("costs"), costs},
                       {QStringLiteral("cumulative_counts"), cumulativeCounts},
                       {QStringLiteral("cumulative_costs"), cumulativeCosts}};
}

QJsonArray senderBreakdown(const PortalState& state, const QList<const DemoMessage*>& messages)
{
    QHash<QString, Usage> bySender;
    for (const DemoMessage* m : messages) {
        // The first message of a sender creates its entry, starting from zero.
        Usage& u = bySender[m->senderName];
        ++u.count;
        u.cost += TrafficPeriod::spent(*m);
    }
    // A hash has no order to rely on, so its entries are copied to a list for sorting.
    QList<std::pair<QString, Usage>> rows;
    for (auto it = bySender.cbegin(); it != bySender.cend(); ++it)
        rows.append({it.key(), it.value()});
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        // Highest count first, then by name. Without the second rule, senders with equal counts
        // could change places from one request to the next.
        return a.second.count != b.second.count ? a.second.count > b.second.count : a.first < b.first;
    });
    QJsonArray list;
    for (const auto& [name, usage] : rows) {
        QJsonObject row = usageJson(usage);
        row.insert(QStringLiteral("sender_id"), name);
        // A message keeps its sender's name as text, and that name may match no sender ID in the
        // state; type and status are then null, but the row and its usage still count.
        auto sender = std::find_if(state.senderIds.begin(), state.senderIds.end(),
                                   [&](const DemoSenderId& s) { return s.name == name; });
        row.insert(QStringLiteral("type"), sender == state.senderIds.end() ? QJsonValue() : QJsonValue(sender->type));
        row.insert(QStringLiteral("status"), sender == state.senderIds.end() ? QJsonValue() : QJsonValue(sender->status));
        list.append(row);
    }
    return list;
}

QJsonArray topRecipients(const QList<const DemoMessage*>& messages)
{
    QHash<QString, qint64> counts;
    for (const DemoMessage* m : messages)
        ++counts[m->phone];
    QJsonArray list;
    for (const auto& [phone, count] : TrafficPeriod::mostFrequent(counts, 10))
        list.append(QJsonObject{{QStringLiteral("phone_number"), phone}, {QStringLiteral("cnt"), count}});
    return list;
}

// Recharge figures cover the period, while the balance is today's. The spent argument is the
// message cost of the same period, which the handler has already added up.
QJsonObject finance(const PortalState& state, const TrafficPeriod& period, double spent)
{
    QJsonArray labels, amounts, cumulative;
    double total = 0;
    qint64 count = 0;
    for (const DemoTransaction& t : state.transactions) {
        if (!period.contains(t.createdAt.toLocalTime().date()))
            continue;
        // One point for each transaction, not for each day: two recharges on one day give the same
        // label twice, each with its own running total.
        total += t.amount;
        ++count;
        labels.append(TrafficPeriod::dayLabel(t.createdAt.toLocalTime().date()));
        amounts.append(moneyNumber(t.amount));
        cumulative.append(moneyNumber(total));
    }
    // Divides by all days of the period, quiet ones included. Spending 3000 over 30 days is 100 a
    // day, so a balance of 1250 lasts floor(12.5) = 12 days. With nothing spent the estimate is
    // null, which also avoids dividing by zero.
    const double avgDaily = spent / period.days();
    return QJsonObject{
        {QStringLiteral("balance"), moneyText(state.balance)},
        {QStringLiteral("account_type"), state.account.accountType},
        {QStringLiteral("total_recharged"), moneyNumber(total)},
        {QStringLiteral("recharge_count"), count},
        {QStringLiteral("avg_daily_cost"), moneyNumber(avgDaily)},
        {QStringLiteral("estimated_days_remaining"),
         avgDaily > 0 ? QJsonValue(qint64(std::floor(state.balance / avgDaily))) : QJsonValue()},
        {QStringLiteral("recharge_trend"), QJsonObject{{QStringLiteral("labels"), labels},
                                                       {QStringLiteral("amounts"), amounts},
                                                       {QStringLiteral("cumulative"), cumulative}}},
    };
}

QJsonArray recentRecharges(const PortalState& state)
{
    QJsonArray list;
    // Walks from the end of the list and stops at six, so the latest entries come first as long as
    // transactions are appended in time order. The period plays no part.
    for (auto it = state.transactions.crbegin(); it != state.transactions.crend() && list.size() < 6; ++it) {
        list.append(QJsonObject{{QStringLiteral("amount"), moneyText(it->amount)},
                                {QStringLiteral("balance_after"), moneyText(it->balanceAfter)},
                                {QStringLiteral("description"), it->description},
                                {QStringLiteral("created_at"), dateValue(it->createdAt)}});
    }
    return list;
}

QJsonObject contacts(const PortalState& state, const TrafficPeriod& period)
{
    QJsonArray labels, counts;
    // Each point counts all contacts created up to and including that day, also those from before
    // the period: with 5 older contacts and 2 added on the first day, the line starts at 7. Only
    // contacts still in the state can be counted.
    for (int i = 0; i < period.days(); ++i) {
        const QDate day = period.firstDay().addDays(i);
        labels.append(TrafficPeriod::dayLabel(day));
        counts.append(qint64(std::count_if(state.contacts.begin(), state.contacts.end(), [&](const DemoContact& c) {
            return c.createdAt.toLocalTime().date() <= day;
        })));
    }
    return QJsonObject{{QStringLiteral("total_contacts"), state.contacts.size()},
                       {QStringLiteral("total_groups"), state.groups.size()},
                       {QStringLiteral("growth_trend"), QJsonObject{{QStringLiteral("labels"), labels},
                                                                    {QStringLiteral("counts"), counts}}}};
}

PortalReply overview(PortalState& state, const PortalCall& call)
{
    PortalReply error;
    // On failure the result is empty and the reply to send is in error, so the period must not be
    // read before this test.
    const std::optional<TrafficPeriod> period = TrafficPeriod::fromQuery(state, call.request, 30, &error);
    if (!period)
        return error;
    const QList<const DemoMessage*> messages = period->messages(state);

    double spent = 0;
    Usage transactional, promotional;
    QList<qint64> hours(24, 0);
    QList<qint64> weekdays(7, 0);
    QList<bool> active(period->days(), false);
    for (const DemoMessage* m : messages) {
        // Converted once, so that hour, weekday and active day describe the same local moment;
        // near midnight UTC could name another day.
        const QDateTime at = m->createdAt.toLocalTime();
        spent += TrafficPeriod::spent(*m);
        // Any type other than Transactional lands in the promotional tally, so the two counts
        // always add up to the total.
        Usage& type = m->type == QLatin1String("Transactional") ? transactional : promotional;
        ++type.count;
        type.cost += TrafficPeriod::spent(*m);
        ++hours[at.time().hour()];
        // Qt numbers weekdays from Monday as 1 to Sunday as 7. A Wednesday, 3, goes to slot 2,
        // which is "Wed" in the names below; the two orders must stay in step.
        ++weekdays[at.date().dayOfWeek() - 1];
        // Set once however many messages the day has, so counting the true slots gives the days
        // with traffic.
        active[period->indexOf(at.date())] = true;
    }
    QJsonArray weekdayJson;
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 0; i < 7; ++i)
        weekdayJson.append(QJsonObject{{QStringLiteral("label"), QLatin1String(names[i])}, {QStringLiteral("count"), weekdays.at(i)}});
    QJsonArray hourJson;
    for (qint64 h : hours)
        hourJson.append(h);

    // Can be 0 for a quiet period, and averageCost is then called with that zero.
    const qint64 total = messages.size();
    return PortalReply::json(QJsonObject{
        {QStringLiteral("days"), period->days()},
        {QStringLiteral("totals"), QJsonObject{
            {QStringLiteral("total_sent"), total},
            {QStringLiteral("total_cost"), moneyNumber(spent)},
            {QStringLiteral("avg_cost_per_sms"), TrafficPeriod::averageCost(spent, total)},
            {QStringLiteral("active_days"), qint64(std::count(active.begin(), active.end(), true))},
        }},
        {QStringLiteral("trend"), trendJson(*period, messages)},
        {QStringLiteral("sender_breakdown"), senderBreakdown(state, messages)},
        {QStringLiteral("type_breakdown"), QJsonObject{{QStringLiteral("Transactional"), usageJson(transactional)},
                                                       {QStringLiteral("Promotional"), usageJson(promotional)}}},
        {QStringLiteral("hourly_distribution"), hourJson},
        {QStringLiteral("weekday_distribution"), weekdayJson},
        {QStringLiteral("top_recipients"), topRecipients(messages)},
        {QStringLiteral("finance"), finance(state, *period, spent)},
        {QStringLiteral("recent_recharges"), recentRecharges(state)},
        {QStringLiteral("contacts"), contacts(state, *period)},
    });
}

} // namespace

void AnalyticsEndpoints::addRoutes(PortalRouter& router)
{
    router.add({
        {"GET", "analytics/overview", PortalAccess::Account, overview},
    });
}
