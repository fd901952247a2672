/*
 * Checks the records behind the dashboard: the overview figures, recent activity, the message
 * chart and the delivery summary. The first three refuse a reply that lacks something they need,
 * while the delivery summary fills gaps with defaults and drops only the part that is damaged.
 * Samples come from dashboard.json, picked by row tag in the outcomes table and by name elsewhere.
 * The tests also cover the placeholders and the ids, labels and points that the records derive
 * from their data.
 */
#include "model/DashboardRecords.h"
#include "RecordFixtures.h"

static const QString file = QStringLiteral("dashboard.json");

using Counts = QMap<QString, qint64>;
using Texts = QMap<QString, QString>;

class TestDashboardRecords : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data()
    {
        QTest::addColumn<DecodeCheck>("decode");
        QTest::addColumn<bool>("ok");
        QTest::newRow("overview/full") << &decodes<DashboardOverview> << true;
        // A null amount is accepted where a missing key is not, as the row without a balance
        // shows.
        QTest::newRow("overview/null amounts") << &decodes<DashboardOverview> << true;
        // Key names are compared with their case, so the lower-case breakdown counts as missing
        // and fails the overview.
        QTest::newRow("overview/lower-case breakdown") << &decodes<DashboardOverview> << false;
        QTest::newRow("overview/sender without usage") << &decodes<DashboardOverview> << false;
        QTest::newRow("overview/no balance") << &decodes<DashboardOverview> << false;
        QTest::newRow("activity/three") << &decodes<QList<ActivityItem>> << true;
        QTest::newRow("activity/bare number") << &decodes<QList<ActivityItem>> << false;
        QTest::newRow("chart/week") << &decodes<DashboardChart> << true;
        QTest::newRow("chart/no counts") << &decodes<DashboardChart> << false;
        QTest::newRow("delivery/full") << &decodes<DeliveryStatusSummary> << true;
        QTest::newRow("delivery/empty") << &decodes<DeliveryStatusSummary> << true;
        // Making the record optional excuses a null only; a reply of the wrong shape still fails.
        QTest::newRow("delivery/array") << &decodes<std::optional<DeliveryStatusSummary>> << false;
        QTest::newRow("delivery/null") << &decodes<std::optional<DeliveryStatusSummary>> << true;
    }
    void outcomes()
    {
        QFETCH(DecodeCheck, decode);
        QTEST(decode(file, QTest::currentDataTag()), "ok");
    }

    void overview()
    {
        const auto o = decodeFixture<DashboardOverview>(file, "overview/full");
        QCOMPARE(o->totalSmsCount, 152340);
        QCOMPARE(o->totalMonthSmsCount, 8200);
        QCOMPARE(o->totalDaySmsCount, 310);
        QCOMPARE(o->totalDaySmsCost, 263.5);
        QCOMPARE(o->balance, 1250.5);
        QCOMPARE(o->totalSpent, 129489);
        QCOMPARE(o->avgCostPerSms, 0.85);
        // The sample is consistent: 120000 + 32340 = 152340 messages, the same as 140000 + 12340
        // in the breakdown below, and 152340 × 0.85 = 129489 spent.
        QCOMPARE(o->senderIds, (QList<SenderIdUsage>{{u"PellixShop"_qs, u"Transactional"_qs, u"active"_qs, 120000},
                                                     {.senderId = u"CeylonTea"_qs, .usageCount = 32340}}));
        QCOMPARE(o->messageTypeBreakdown.transactional, 140000);
        QCOMPARE(o->messageTypeBreakdown.promotional, 12340);

        // Required amounts need only their keys.
        const auto zeros = decodeFixture<DashboardOverview>(file, "overview/null amounts");
        QCOMPARE(zeros->balance, 0);
        QCOMPARE(zeros->totalSpent, 0);

        const DashboardOverview& empty = DashboardOverview::empty();
        QVERIFY(empty.senderIds.isEmpty());
        QCOMPARE(empty.balance + empty.totalSpent + empty.totalDaySmsCost + empty.avgCostPerSms, 0);
        QCOMPARE(empty.totalSmsCount + empty.messageTypeBreakdown.transactional + empty.messageTypeBreakdown.promotional, 0);
    }

    void activity()
    {
        const auto items = decodeFixture<QList<ActivityItem>>(file, "activity/three");
        // The middle item had nothing usable and is kept as a default item. Times stay the texts
        // they were, so the local and the UTC form stand side by side.
        QCOMPARE(*items, (QList<ActivityItem>{{u"0771234567"_qs, u"9001"_qs, u"2024-05-01 10:20:30"_qs},
                                              {},
                                              {.createdAt = u"2024-05-01T04:50:30Z"_qs}}));
        // The id joins three texts with hyphens. Missing ones are joined as empty texts, which is
        // why the item below yields just the two hyphens.
        QCOMPARE(items->at(0).id(), u"9001-2024-05-01 10:20:30-0771234567");
        QCOMPARE(items->at(1).id(), u"--");
    }

    void chart()
    {
        const auto chart = decodeFixture<DashboardChart>(file, "chart/week");
        const QList<ChartPoint> points = chart->points();
        QCOMPARE(points.size(), 5);
        QCOMPARE(points.first(), (ChartPoint{0, u"Mon"_qs, 5}));
        // Positions start at 0, so the last of five points is number 4.
        QCOMPARE(points.last(), (ChartPoint{4, u"Fri"_qs, 9}));
        QCOMPARE(DashboardChart::empty().days, 7);
        QVERIFY(DashboardChart::empty().points().isEmpty());
    }

    void deliverySummary()
    {
        const auto d = decodeFixture<DeliveryStatusSummary>(file, "delivery/full");
        QCOMPARE(d->days, 7);
        QCOMPARE(d->statuses, (QStringList{u"Delivered"_qs, u"Sent"_qs, u"Failed"_qs}));
        QCOMPARE(d->totals, (Counts{{u"Delivered"_qs, 10}, {u"Sent"_qs, 3}, {u"Failed"_qs, 1}}));
        QCOMPARE(d->total, 14);
        // Delivered and failed make up the reported messages, 10 + 1 = 11; the 3 that are only
        // sent are not among them. The rate is taken over all 14: 10 / 14 = 71.43 percent.
        QCOMPARE(d->reported, 11);
        QCOMPARE(d->deliveryRatePct, 71.43);

        // Integers count, texts are texts (numeric text too), the rest is skipped.
        QCOMPARE(d->daily.size(), 2);
        QCOMPARE(d->daily.at(0).text, (Texts{{u"date"_qs, u"2024-05-01"_qs}}));
        QCOMPARE(d->daily.at(0).counts, (Counts{{u"Delivered"_qs, 4}, {u"Sent"_qs, 1}}));
        QCOMPARE(d->daily.at(0).id(), u"2024-05-01");
        // The id and the label are looked up separately: the date serves as the id of a daily row,
        // but not as its label, so the label falls back to the dash.
        QCOMPARE(d->daily.at(0).label(), u"—");
        QCOMPARE(d->daily.at(1).text, (Texts{{u"date"_qs, u"2024-05-02"_qs}, {u"Sent"_qs, u"2"_qs}}));
        QCOMPARE(d->bySender.at(0).label(), u"SHOP");
        QCOMPARE(d->bySender.at(0).id(), u"SHOP");
        QCOMPARE(d->bySender.at(1).label(), u"Other");
        // This row shows "Other" but is identified by k1, so the label must not be used as a key.
        QCOMPARE(d->bySender.at(1).id(), u"k1");

        QCOMPARE(d->topReferences.size(), 3);
        QCOMPARE(d->topReferences.at(0).reference, u"DLV-27");
        QCOMPARE(d->topReferences.at(1).reference, u"—");
        // The reference was unusable and became a dash, but its total is still there; the entry is
        // not thrown away.
        QCOMPARE(d->topReferences.at(1).total, 12);
        QCOMPARE(d->topReferences.at(2).reference, u"—");
        QCOMPARE(d->topReferences.at(2).total, 0);
    }

    void deliveryDefaults()
    {
        const auto empty = decodeFixture<DeliveryStatusSummary>(file, "delivery/empty");
        // The default period is 30 days here, while the chart's placeholder has 7.
        QCOMPARE(empty->days, 30);
        QVERIFY(empty->statuses.isEmpty() && empty->totals.isEmpty() && empty->daily.isEmpty()
                && empty->bySender.isEmpty() && empty->topReferences.isEmpty());
        QCOMPARE(empty->total + empty->reported, 0);
        QCOMPARE(empty->deliveryRatePct, 0);

        // One total of the wrong kind empties the map; the rest stays.
        const auto mixed = decodeFixture<DeliveryStatusSummary>(file, "delivery/mixed totals");
        QVERIFY(mixed->totals.isEmpty());
        // The total doesn't depend on the decoded map: the map is empty here and the total is
        // still 13.
        QCOMPARE(mixed->total, 13);
        // One row that is not an object empties its list, not the other one.
        const auto bare = decodeFixture<DeliveryStatusSummary>(file, "delivery/bare row");
        QVERIFY(bare->daily.isEmpty());
        QCOMPARE(bare->bySender.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDashboardRecords)
#include "tst_dashboardrecords.moc"
