/*
 * Checks the dashboard and analytics replies of a demo portal, first for decoding and then for
 * figures that must agree with each other. The overview is compared with the portal's state, while
 * each period's chart, delivery summary and analytics are compared among themselves, since they
 * count the same messages in different ways. The requests here only read, so the tests can work on
 * portal() without disturbing one another. Expected totals are mostly derived from another reply
 * or from the state instead of being written out.
 */
#include "model/AnalyticsRecords.h"
#include "model/DashboardRecords.h"
#include "support/EndpointFamilyTest.h"
#include "support/ReplyChecks.h"
#include "support/SignedInPortal.h"

#include <QTest>

#include <memory>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// The qint64(0) start value sets the type of the running total; a plain 0 would add up in int. An
// empty list gives 0.
qint64 sum(const QList<qint64>& values)
{
    return std::accumulate(values.begin(), values.end(), qint64(0));
}

// The order matters, because periodValues() compares the whole list with the one in the delivery
// summary.
const QStringList deliveryStates{u"Delivered"_s, u"Sent"_s,   u"Expired"_s,
                                 u"Undelivered"_s, u"Failed"_s, u"Rejected"_s};

} // namespace

// The dashboard's figures and the analytics overview, for each period.
class tst_dashboardendpoints : public EndpointFamilyTest
{
    Q_OBJECT

private slots:
    void repliesDecode_data();
    void repliesDecode();
    void overviewValues();
    void periodValues_data();
    void periodValues();

};

void tst_dashboardendpoints::repliesDecode_data()
{
    addReplyColumns();

    QTest::newRow("overview") << u"dashboard/overview"_s << QByteArray("GET") << StringMap{}
                              << &decodesAs<DashboardOverview>;
    QTest::newRow("activity") << u"dashboard/activity"_s << QByteArray("GET") << StringMap{}
                              << &decodesAs<QList<ActivityItem>>;
    // Three periods times three endpoints give nine rows, on top of the two above. The period is
    // part of the row name, so a failure tells which one broke.
    for (const char* days : {"7", "30", "90"}) {
        const StringMap query{{u"days"_s, QString::fromLatin1(days)}};
        QTest::addRow("chart, %s days", days) << u"dashboard/chart"_s << QByteArray("GET") << query
                                              << &decodesAs<DashboardChart>;
        QTest::addRow("delivery, %s days", days) << u"dashboard/delivery-status"_s << QByteArray("GET") << query
                                                 << &decodesAs<std::optional<DeliveryStatusSummary>>;
        QTest::addRow("analytics, %s days", days) << u"analytics/overview"_s << QByteArray("GET") << query
                                                  << &decodesAs<AnalyticsOverview>;
    }
}

void tst_dashboardendpoints::repliesDecode()
{
    checkReplyDecodes();
}

void tst_dashboardendpoints::overviewValues()
{
    APIClient& api = portal().api();
    const PortalState& state = portal().demo().state();

    const auto overview = QCoro::waitFor(api.request<DashboardOverview>(u"dashboard/overview"_s, "GET"));
    QVERIFY_REPLY(overview);
    // The overview's total covers the whole message history in the state, not a period.
    QCOMPARE(overview->totalSmsCount, state.messages.size());
    // Today's messages are part of the month's, so the month can equal the day's count but not
    // fall below it.
    QVERIFY(overview->totalMonthSmsCount >= overview->totalDaySmsCount);
    QVERIFY(overview->totalDaySmsCount > 0);
    QVERIFY(overview->totalDaySmsCost > 0);
    QCOMPARE(overview->balance, state.balance);
    QVERIFY(overview->totalSpent > 0);
    QVERIFY(overview->avgCostPerSms > 0);
    QCOMPARE(overview->senderIds.size(), state.senderIds.size());
    // The two types have to share out the total without a remainder or an overlap.
    QCOMPARE(overview->messageTypeBreakdown.transactional + overview->messageTypeBreakdown.promotional,
             overview->totalSmsCount);

    const auto activity = QCoro::waitFor(api.request<QList<ActivityItem>>(u"dashboard/activity"_s, "GET"));
    QVERIFY_REPLY(activity);
    QVERIFY(!activity->isEmpty());
    for (const ActivityItem& item : *activity) {
        QVERIFY(item.phoneNumber.has_value());
        QVERIFY(item.refId.has_value());
        QVERIFY(item.createdAt.has_value());
    }
    // The activity list starts with the newest message while the state keeps its newest last, so
    // the first item is matched with the last message. The field is optional, hence the wrapped
    // expected value.
    QCOMPARE(activity->first().phoneNumber, std::optional(state.messages.last().phone));
}

// The row's number serves both as the query value and as the expected length of the daily series.
void tst_dashboardendpoints::periodValues_data()
{
    QTest::addColumn<int>("days");
    QTest::newRow("week") << 7;
    QTest::newRow("month") << 30;
    QTest::newRow("quarter") << 90;
}

void tst_dashboardendpoints::periodValues()
{
    QFETCH(int, days);
    APIClient& api = portal().api();
    const StringMap query{{u"days"_s, QString::number(days)}};

    const auto chart = QCoro::waitFor(api.request<DashboardChart>(u"dashboard/chart"_s, "GET", query));
    QVERIFY_REPLY(chart);
    QCOMPARE(chart->days, days);
    // One label per day, so the 30-day chart has 30 of them whatever was sent on those days.
    QCOMPARE(chart->labels.size(), days);
    QCOMPARE(chart->points().size(), days);

    const auto delivery = QCoro::waitFor(
        api.request<std::optional<DeliveryStatusSummary>>(u"dashboard/delivery-status"_s, "GET", query));
    QVERIFY_REPLY(delivery);
    QVERIFY(delivery->has_value());
    // The first star opens the client's result and the second the optional inside it, which is why
    // both are checked just above.
    const DeliveryStatusSummary& summary = **delivery;
    QCOMPARE(summary.days, days);
    QCOMPARE(summary.statuses, deliveryStates);
    QCOMPARE(summary.totals.keys().size(), deliveryStates.size());
    QCOMPARE(sum(summary.totals.values()), summary.total);
    // Two endpoints asked for the same period have to count the same messages.
    QCOMPARE(summary.total, sum(chart->counts));
    // A message still at Sent has no final report yet. With 100 messages and 4 at Sent, reported
    // has to be 96.
    QCOMPARE(summary.reported, summary.total - summary.totals.value(u"Sent"_s));
    QVERIFY(summary.deliveryRatePct > 0 && summary.deliveryRatePct <= 100);
    QCOMPARE(summary.daily.size(), days);
    // The daily rows run up to today by the portal's clock, not the machine's, so the last row
    // carries that date in ISO form.
    QCOMPARE(summary.daily.last().id(), portal().now().date().toString(Qt::ISODate));
    QCOMPARE(sum(summary.daily.last().counts.values()), chart->counts.last());
    QVERIFY(!summary.bySender.isEmpty());
    // Adding the counts of the sender rows has to lead back to the total, so no message may be
    // missing or counted under two senders.
    qint64 bySender = 0;
    for (const StatusCountRow& row : summary.bySender) {
        QVERIFY(row.label() != u"—");
        bySender += sum(row.counts.values());
    }
    QCOMPARE(bySender, summary.total);
    QVERIFY(!summary.topReferences.isEmpty());
    QVERIFY(summary.topReferences.first().reference != u"—");
    QVERIFY(summary.topReferences.first().total > 0);

    const auto analytics = QCoro::waitFor(api.request<AnalyticsOverview>(u"analytics/overview"_s, "GET", query));
    QVERIFY_REPLY(analytics);
    const AnalyticsOverview& a = *analytics;
    QCOMPARE(a.days, days);
    QCOMPARE(a.totals.totalSent, summary.total);
    QVERIFY(a.totals.totalCost > 0);
    QVERIFY(a.totals.avgCostPerSms > 0);
    QVERIFY(a.totals.activeDays > 0 && a.totals.activeDays <= days);
    // The analytics trend has to repeat the dashboard chart label for label and count for count.
    QCOMPARE(a.trend.labels, chart->labels);
    QCOMPARE(a.trend.counts, chart->counts);
    QCOMPARE(a.trend.costs.size(), days);
    // A running sum ends at the total: daily counts of 3, 0 and 5 give 3, 3 and 8.
    QCOMPARE(a.trend.cumulativeCounts.last(), a.totals.totalSent);
    QCOMPARE(a.trend.cumulativeCosts.size(), days);
    QVERIFY(!a.senderBreakdown.isEmpty());
    QVERIFY(a.senderBreakdown.first().senderId != u"—");
    QVERIFY(a.senderBreakdown.first().type.has_value());
    QVERIFY(a.senderBreakdown.first().status.has_value());
    QVERIFY(a.senderBreakdown.first().count > 0);
    QVERIFY(a.senderBreakdown.first().cost > 0);
    QCOMPARE(a.typeBreakdown.transactional.count + a.typeBreakdown.promotional.count, a.totals.totalSent);
    QVERIFY(a.typeBreakdown.transactional.cost > 0);
    // One slot per hour of the day, whatever the period, and together they hold the period's
    // messages.
    QCOMPARE(a.hourlyDistribution.size(), 24);
    QCOMPARE(sum(a.hourlyDistribution), a.totals.totalSent);
    QCOMPARE(a.weekdayDistribution.size(), 7);
    QCOMPARE(a.weekdayDistribution.first().label, u"Mon"_s);
    QVERIFY(!a.topRecipients.isEmpty());
    QVERIFY(a.topRecipients.first().phoneNumber != u"—");
    QVERIFY(a.topRecipients.first().count > 0);
    QCOMPARE(a.finance.balance, portal().demo().state().balance);
    QCOMPARE(a.finance.accountType, std::optional(u"prepaid"_s));
    QVERIFY(a.finance.avgDailyCost > 0);
    QVERIFY(a.finance.estimatedDaysRemaining.has_value());
    // The recharge series has one entry per recharge, not per day, so its length follows
    // rechargeCount and may be 0 in a short period.
    QCOMPARE(a.finance.rechargeTrend.labels.size(), a.finance.rechargeCount);
    QCOMPARE(a.finance.rechargeTrend.amounts.size(), a.finance.rechargeCount);
    QCOMPARE(a.finance.rechargeTrend.cumulative.size(), a.finance.rechargeCount);
    // Only the longest period is required to contain a recharge.
    if (days == 90)
        QVERIFY(a.finance.rechargeCount > 0 && a.finance.totalRecharged > 0);
    // Required for every period, including those whose own recharge count may be 0.
    QVERIFY(!a.recentRecharges.isEmpty());
    QVERIFY(a.recentRecharges.first().amount > 0);
    QVERIFY(a.recentRecharges.first().balanceAfter.has_value());
    QVERIFY(a.recentRecharges.first().description.has_value());
    QVERIFY(a.recentRecharges.first().createdAt.has_value());
    QCOMPARE(a.contacts.totalContacts, portal().demo().state().contacts.size());
    QCOMPARE(a.contacts.totalGroups, portal().demo().state().groups.size());
    QCOMPARE(a.contacts.growthLabels.size(), days);
    // Growth is a running count of contacts, so its last day has to equal the present total.
    QCOMPARE(a.contacts.growthCounts.last(), a.contacts.totalContacts);
}

QTEST_GUILESS_MAIN(tst_dashboardendpoints)
#include "tst_dashboardendpoints.moc"
