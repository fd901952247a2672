#include "shell/LiveClock.h"
#include "shell/RelativeTime.h"

#include <QTest>

class tst_relativetime : public QObject
{
    Q_OBJECT

private slots:
    void ages_data();
    void ages();
    void clockTexts_data();
    void clockTexts();
    void clockTicksOnlyOnScreen();
};

void tst_relativetime::ages_data()
{
    QTest::addColumn<qint64>("msecsAgo");
    QTest::addColumn<QString>("text");

    QTest::newRow("59.9 s") << qint64(59'900) << "just now";
    QTest::newRow("future") << qint64(-10'000) << "just now";
    QTest::newRow("60 s") << qint64(60'000) << "1m ago";
    QTest::newRow("3599 s") << qint64(3'599'000) << "59m ago";
    QTest::newRow("3600 s") << qint64(3'600'000) << "1h ago";
    QTest::newRow("86399 s") << qint64(86'399'000) << "23h ago";
    QTest::newRow("86400 s") << qint64(86'400'000) << "1d ago";
    QTest::newRow("a year, no larger unit") << qint64(365) * 86'400'000 << "365d ago";
    QTest::newRow("no grouping") << qint64(1500) * 86'400'000 << "1500d ago";
}

void tst_relativetime::ages()
{
    QFETCH(qint64, msecsAgo);
    QFETCH(QString, text);
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0));
    QCOMPARE(relativeTimeText(now.addMSecs(-msecsAgo), now), text);
}

void tst_relativetime::clockTexts_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("hourMinute");
    QTest::addColumn<QString>("seconds");

    QTest::newRow("morning") << QTime(9, 5, 3) << "09:05" << ":03";
    QTest::newRow("24-hour evening") << QTime(21, 0, 0) << "21:00" << ":00";
    QTest::newRow("missing time") << QTime() << "00:00" << ":00";
}

void tst_relativetime::clockTexts()
{
    QFETCH(QTime, time);
    QFETCH(QString, hourMinute);
    QFETCH(QString, seconds);
    const auto texts = LiveClock::timeTexts(time);
    QCOMPARE(texts.first, hourMinute);
    QCOMPARE(texts.second, seconds);
}

void tst_relativetime::clockTicksOnlyOnScreen()
{
    QTime now(9, 5, 3);
    LiveClock clock;
    clock.setTimeSource([&now] { return now; });
    QCOMPARE(clock.displayedTexts().second, QStringLiteral(":03"));
    const int width = clock.sizeHint().width();
    QVERIFY(!clock.isTicking());

    clock.show();
    QVERIFY(clock.isTicking());
    now = QTime(11, 11, 11);
    QTRY_COMPARE(clock.displayedTexts().first, QStringLiteral("11:11"));
    // Equal-width digits: the readout keeps its width whatever the time.
    QCOMPARE(clock.sizeHint().width(), width);

    clock.hide();
    QVERIFY(!clock.isTicking());
}

QTEST_MAIN(tst_relativetime)
#include "tst_relativetime.moc"
