/*
 * Checks how an analytics reply turns into an overview record and how its parallel lists become
 * chart points. A complete sample fixes the normal values, while damaged samples show that a bad
 * key inside the object falls back on its own and only a reply that is not an object fails. The
 * hourly and outcomes tests take the sample name from the row tag. The day point tests build their
 * trend directly, so they depend on no fixture.
 */
#include "model/AnalyticsRecords.h"
#include "RecordFixtures.h"

static const QString file = QStringLiteral("analytics.json");

using Overview = AnalyticsOverview;

class TestAnalyticsRecords : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("overview/full") << true;
        QTest::newRow("overview/empty") << true;
        // This sample is full of unusable values and still decodes; eachKeyFallsBackAlone shows
        // what each of them turns into.
        QTest::newRow("overview/defaults") << true;
        QTest::newRow("overview/array") << false;
        QTest::newRow("overview/null") << false;
    }
    void outcomes()
    {
        QTEST(decodeFixture<Overview>(file, QTest::currentDataTag()).has_value(), "ok");
    }

    void emptyObjectIsThePlaceholder()
    {
        QCOMPARE(*decodeFixture<Overview>(file, "overview/empty"), Overview::empty());
        const Overview& empty = Overview::empty();
        QCOMPARE(empty.days, 30);
        // The parentheses matter: they make 24 zeros, one for each hour, whereas braces would make
        // a list of the two numbers 24 and 0.
        QCOMPARE(empty.hourlyDistribution, QList<qint64>(24, 0));
        QVERIFY(!empty.finance.accountType && !empty.finance.estimatedDaysRemaining);
        QVERIFY(empty.contacts.growthPoints().isEmpty());
    }

    void fullReply()
    {
        const auto o = decodeFixture<Overview>(file, "overview/full");
        QVERIFY(o);
        QCOMPARE(o->days, 7);
        // The figures of this sample agree with each other, which helps when editing it: the
        // senders give 1500 + 20 = 1520 messages and 3000 + 40.5 = 3040.5 in cost, and the two
        // message types add up to the same sums.
        QCOMPARE(o->totals, (Overview::Totals{1520, 3040.5, 2.0003, 6}));
        QCOMPARE(o->trend.costs, (QList<double>{1000, 40.5, 2000}));
        // Running sums of the costs above: 1000, then 1000 + 40.5 = 1040.5, then 1040.5 + 2000 =
        // 3040.5, which is also the total cost.
        QCOMPARE(o->trend.cumulativeCosts, (QList<double>{1000, 1040.5, 3040.5}));
        QCOMPARE(o->senderBreakdown,
                 (QList<Overview::SenderUsage>{{u"PellixShop"_qs, u"Transactional"_qs, u"active"_qs, 1500, 3000},
                                               {.senderId = u"94771"_qs, .count = 20, .cost = 40.5}}));
        QCOMPARE(o->typeBreakdown, (Overview::TypeBreakdown{{1400, 2800}, {120, 240.5}}));
        QCOMPARE(o->hourlyDistribution.size(), 24);
        QCOMPARE(o->hourlyDistribution.at(9), 300);
        QCOMPARE(o->weekdayDistribution, (QList<Overview::LabeledCount>{{u"Mon"_qs, 300}, {u"Tue"_qs, 220}}));
        QCOMPARE(o->topRecipients, (QList<Overview::Recipient>{{u"0771234567"_qs, 42}, {u"94712345678"_qs, 7}}));

        const Overview::Finance& f = o->finance;
        QCOMPARE(f.balance, 12500.75);
        QCOMPARE(f.accountType, u"Prepaid"_qs);
        QCOMPARE(f.totalRecharged, 50000);
        QCOMPARE(f.rechargeCount, 4);
        QCOMPARE(f.avgDailyCost, 434.36);
        QCOMPARE(f.estimatedDaysRemaining, 28);
        // A money point holds its position, label, amount and running amount, so April reads 30000
        // and 20000 + 30000 = 50000.
        QCOMPARE(f.rechargeTrend.moneyPoints(),
                 (QList<Overview::MoneyPoint>{{0, u"Mar"_qs, 20000, 20000}, {1, u"Apr"_qs, 30000, 50000}}));

        QCOMPARE(o->recentRecharges.size(), 2);
        // Recharges are checked field by field, because every decode gives them a new id and a
        // comparison with a hand-built record would fail.
        const Overview::Recharge& r = o->recentRecharges.at(0);
        QCOMPARE(r.amount, 30000);
        QCOMPARE(r.balanceAfter, 42000);
        QCOMPARE(r.description, u"Card recharge"_qs);
        QCOMPARE(r.createdAt, QDateTime(QDate(2024, 4, 20), QTime(9, 15), Qt::LocalTime));
        // The entry itself stays in the list; only its date is missing.
        QVERIFY(!o->recentRecharges.at(1).createdAt);  // a text that is no date

        QCOMPARE(o->contacts.totalContacts, 860);
        QCOMPARE(o->contacts.growthPoints(),
                 (QList<Overview::LabeledPoint>{{0, u"Mar"_qs, 700}, {1, u"Apr"_qs, 860}}));
    }

    void eachKeyFallsBackAlone()
    {
        const auto o = decodeFixture<Overview>(file, "overview/defaults");
        QVERIFY(o);
        QCOMPARE(o->days, 30);
        QCOMPARE(o->totals, Overview::Totals{});
        // A bad text or integer empties its list; amounts keep their places.
        QVERIFY(o->trend.labels.isEmpty() && o->trend.counts.isEmpty());
        // An unusable amount becomes 0 instead of being dropped, so the later amounts still line
        // up with their days.
        QCOMPARE(o->trend.costs, (QList<double>{1, 0, 2.5, 0}));
        QCOMPARE(o->senderBreakdown,
                 (QList<Overview::SenderUsage>{{.count = 3}, {}}));
        // The comparison above uses default records on both sides and so can't show the default
        // text; the dash is checked here by itself.
        QCOMPARE(o->senderBreakdown.at(0).senderId, u"—");
        // The type keys are exactly "Transactional" and "Promotional".
        QCOMPARE(o->typeBreakdown, Overview::TypeBreakdown{});
        // One weekday with its count as text: the strict bars all go.
        QVERIFY(o->weekdayDistribution.isEmpty());
        QCOMPARE(o->topRecipients, (QList<Overview::Recipient>{{u"0771234567"_qs, 0}, {u"—"_qs, 3}}));
        QCOMPARE(o->finance, Overview::Finance{});
        QCOMPARE(o->recentRecharges.size(), 1);
        QCOMPARE(o->recentRecharges.at(0).amount, 0);
        // The amount fell back to 0, yet the description beside it survived, so the fallback works
        // per key inside an entry too.
        QCOMPARE(o->recentRecharges.at(0).description, u"Bank"_qs);
        QCOMPARE(o->contacts, (Overview::Contacts{.totalContacts = 860, .totalGroups = 5}));
        // Labels without values still give points, each with the value 0.
        QCOMPARE(decodeFixture<Overview>(file, "contacts/growth labels only")->contacts.growthPoints(),
                 (QList<Overview::LabeledPoint>{{0, u"Mar"_qs, 0}, {1, u"Apr"_qs, 0}}));
    }

    void hourlyDistribution_data()
    {
        QTest::addColumn<QList<qint64>>("hours");
        QTest::newRow("hourly/null") << QList<qint64>(24, 0);
        // A list of the wrong length is kept as it is, neither padded to 24 nor replaced.
        QTest::newRow("hourly/twelve") << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        // One text among the numbers replaces the whole list with 24 zeros, unlike the weekday
        // list, which becomes empty.
        QTest::newRow("hourly/text inside") << QList<qint64>(24, 0);
    }
    void hourlyDistribution()
    {
        QTEST(decodeFixture<Overview>(file, QTest::currentDataTag())->hourlyDistribution, "hours");
    }

    void dayPoints_data()
    {
        QTest::addColumn<Overview::Trend>("trend");
        QTest::addColumn<QList<Overview::DayPoint>>("points");
        const QStringList five{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs};
        // Five labels and three counts give five points; positions 3 and 4 lie past the end of the
        // counts and get 0.
        QTest::newRow("labels decide, missing values are 0")
            << Overview::Trend{.labels = five, .counts = {5, 6, 7}}
            << QList<Overview::DayPoint>{{0, u"a"_qs, 5}, {1, u"b"_qs, 6}, {2, u"c"_qs, 7}, {3, u"d"_qs}, {4, u"e"_qs}};
        QTest::newRow("no labels, no points")
            << Overview::Trend{.counts = QList<qint64>(10, 1)} << QList<Overview::DayPoint>{};
        // Each series has a different value, so two series swapped in dayPoints() would show up
        // here.
        QTest::newRow("every series")
            << Overview::Trend{{u"a"_qs}, {2}, {2.5}, {7}, {9.5}}
            << QList<Overview::DayPoint>{{0, u"a"_qs, 2, 2.5, 7, 9.5}};
    }
    void dayPoints()
    {
        QFETCH(Overview::Trend, trend);
        QTEST(trend.dayPoints(), "points");
    }

    void rechargesAreNewAtEveryDecode()
    {
        const auto first = decodeFixture<Overview>(file, "overview/full");
        const auto second = decodeFixture<Overview>(file, "overview/full");
        QVERIFY(first->recentRecharges.at(0).id != second->recentRecharges.at(0).id);
        // The lists differ although both come from the same sample, since the id takes part in the
        // comparison.
        QVERIFY(first->recentRecharges != second->recentRecharges);
    }
};

QTEST_GUILESS_MAIN(TestAnalyticsRecords)
#include "tst_analyticsrecords.moc"
