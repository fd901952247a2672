/*
 * Checks how server date texts become moments: parseServerDate takes full timestamps,
 * parseServerDay takes bare days, and each refuses the other's form. Results are compared in UTC,
 * so the rows for local times depend on the zone the test runs in.
 */
#include "model/ServerDates.h"

#include <QTest>

// The test runs with TZ=Asia/Colombo (+05:30, no daylight saving).
class TestServerDates : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");   // ISO with milliseconds, empty for none
        // Before a Z the fraction is dropped without rounding, for six digits as for one; the .250
        // before an offset further down is kept.
        QTest::newRow("microseconds dropped") << "2024-05-01T10:20:30.123456Z" << "2024-05-01T10:20:30.000Z";
        QTest::newRow("half second not rounded") << "2024-05-01T10:20:30.5Z" << "2024-05-01T10:20:30.000Z";
        QTest::newRow("no fraction") << "2024-05-01T10:20:30Z" << "2024-05-01T10:20:30.000Z";
        // A space and no zone means local time: 10:20:30 less 5:30 is 04:50:30 UTC. The same text
        // with a T and no zone is refused below.
        QTest::newRow("local time") << "2024-05-01 10:20:30" << "2024-05-01T04:50:30.000Z";
        QTest::newRow("offset with fraction") << "2024-05-01T10:20:30.250+05:30" << "2024-05-01T04:50:30.250Z";
        QTest::newRow("offset") << "2024-05-01T10:20:30+05:30" << "2024-05-01T04:50:30.000Z";
        QTest::newRow("negative offset") << "2024-05-01T10:20:30-01:00" << "2024-05-01T11:20:30.000Z";
        QTest::newRow("bare day") << "2024-05-01" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("Z alone") << "Z" << "";
        QTest::newRow("no date") << "yesterday" << "";
        QTest::newRow("no zone") << "2024-05-01T10:20:30" << "";
        QTest::newRow("invalid day") << "2024-02-30 10:20:30" << "";
        QTest::newRow("local with trailing text") << "2024-05-01 10:20:30 " << "";
        QTest::newRow("dot without digits") << "2024-05-01T10:20:30.+05:30" << "";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const auto date = parseServerDate(text);
        // An empty expectation stands for a text that must give no date at all.
        if (utc.isEmpty()) {
            QVERIFY(!date);
        } else {
            QVERIFY(date);
            QCOMPARE(date->toUTC().toString(Qt::ISODateWithMs), utc);
        }
    }

    void day()
    {
        const auto day = parseServerDay(u"2024-05-01");
        QVERIFY(day);
        // A day starts at local midnight, which is 18:30 UTC on the day before.
        QCOMPARE(day->toUTC().toString(Qt::ISODate), u"2024-04-30T18:30:00Z");
        QVERIFY(!parseServerDay(u"2024-05-01 10:00:00"));
        QVERIFY(!parseServerDay(u"2024-13-01"));
    }
};

QTEST_GUILESS_MAIN(TestServerDates)
#include "tst_serverdates.moc"
