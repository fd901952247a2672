/*
 * Checks the wording of ages and the live clock's text, ticking and repainting. Ages are computed
 * against a fixed "now", while the clock reads a replaceable time source, so the tests choose the
 * time. The sources capture a local variable by reference; changing that variable moves the
 * clock's time on, either at its next tick or at once when the source is set again. The repaint
 * test compares the logged paint regions with the pixels that really changed.
 */
#include "shell/LiveClock.h"
#include "shell/RelativeTime.h"
#include "support/PaintLog.h"

#include <QPaintEvent>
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
    void newSecondRepaintsOnlyTheSeconds_data();
    void newSecondRepaintsOnlyTheSeconds();
};

void tst_relativetime::ages_data()
{
    QTest::addColumn<qint64>("msecsAgo");
    QTest::addColumn<QString>("text");

    // The rows sit on both sides of each change of unit. Values are cut, never rounded up: 59.9 s
    // is still "just now" and 3599 s is 59 minutes, not an hour.
    QTest::newRow("59.9 s") << qint64(59'900) << "just now";
    QTest::newRow("future") << qint64(-10'000) << "just now";
    QTest::newRow("60 s") << qint64(60'000) << "1m ago";
    QTest::newRow("3599 s") << qint64(3'599'000) << "59m ago";
    QTest::newRow("3600 s") << qint64(3'600'000) << "1h ago";
    QTest::newRow("86399 s") << qint64(86'399'000) << "23h ago";
    QTest::newRow("86400 s") << qint64(86'400'000) << "1d ago";
    // Multiplied as qint64, because 365 times 86,400,000 is about 31.5 billion, too large for a
    // 32-bit int.
    QTest::newRow("a year, no larger unit") << qint64(365) * 86'400'000 << "365d ago";
    QTest::newRow("no grouping") << qint64(1500) * 86'400'000 << "1500d ago";
}

void tst_relativetime::ages()
{
    QFETCH(qint64, msecsAgo);
    QFETCH(QString, text);
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0));
    // A negative value moves the moment past "now": -10,000 gives a time ten seconds ahead, the
    // "future" row.
    QCOMPARE(relativeTimeText(now.addMSecs(-msecsAgo), now), text);
}

void tst_relativetime::clockTexts_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("hourMinute");
    QTest::addColumn<QString>("seconds");

    QTest::newRow("morning") << QTime(9, 5, 3) << "09:05" << ":03";
    QTest::newRow("24-hour evening") << QTime(21, 0, 0) << "21:00" << ":00";
    // A default QTime is invalid and would format as an empty string; the readout shows midnight
    // instead.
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
    // The clock is still hidden, so this text comes from setting the source, not from a tick.
    QCOMPARE(clock.displayedTexts().second, QStringLiteral(":03"));
    const int width = clock.sizeHint().width();
    QVERIFY(!clock.isTicking());

    clock.show();
    QVERIFY(clock.isTicking());
    now = QTime(11, 11, 11);
    // Only the variable changed, so the new text can come just from a tick; the macro keeps the
    // event loop running until then.
    QTRY_COMPARE(clock.displayedTexts().first, QStringLiteral("11:11"));
    // Equal-width digits: the readout keeps its width whatever the time.
    QCOMPARE(clock.sizeHint().width(), width);

    clock.hide();
    QVERIFY(!clock.isTicking());
}

namespace {

// The smallest rectangle holding every pixel in which two pictures differ.
QRect differing(const QImage& a, const QImage& b)
{
    QRect where;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                where |= QRect(x, y, 1, 1);
    // Stays an empty rectangle when the pictures are equal. Both must have the same size, since
    // the loops run over the first one's.
    return where;
}

} // namespace

// A new second repaints the seconds run alone, which holds every pixel that
// changes; a new minute repaints the whole readout.
void tst_relativetime::newSecondRepaintsOnlyTheSeconds_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<bool>("wholeReadout");
    QTest::newRow("03 to 04") << QTime(9, 5, 3) << QTime(9, 5, 4) << false;
    QTest::newRow("09 to 10") << QTime(9, 5, 9) << QTime(9, 5, 10) << false;
    QTest::newRow("11 to 48") << QTime(14, 0, 11) << QTime(14, 0, 48) << false;
    QTest::newRow("58 to 59") << QTime(23, 59, 58) << QTime(23, 59, 59) << false;
    QTest::newRow("new minute") << QTime(9, 5, 59) << QTime(9, 6, 0) << true;
    QTest::newRow("new day") << QTime(23, 59, 59) << QTime(0, 0, 0) << true;
}

void tst_relativetime::newSecondRepaintsOnlyTheSeconds()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(bool, wholeReadout);
    QTime now = from;
    LiveClock clock;
    clock.setTimeSource([&now] { return now; });
    clock.resize(clock.sizeHint());
    // The picture of the old time, kept to find the changed pixels at the end.
    const QImage before = clock.grab().toImage();
    PaintLog paints(&clock);
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    QTRY_VERIFY(!paints.regions.isEmpty());
    // Drops the paints caused by showing the window, so that only those of the time change are
    // judged.
    paints.regions.clear();

    now = to;
    // Setting the source again makes the clock read the new time now, without waiting for a tick.
    clock.setTimeSource([&now] { return now; });
    QTRY_VERIFY(!paints.regions.isEmpty());
    const QRect seconds = clock.secondsRect();
    QVERIFY(!seconds.isEmpty());
    for (const QRegion& region : std::as_const(paints.regions))
        QCOMPARE(region.boundingRect(), wholeReadout ? clock.rect() : seconds);

    // Grabbed only after the logged regions were checked, because grabbing draws the whole widget
    // again.
    const QRect changed = differing(before, clock.grab().toImage());
    QVERIFY(!changed.isEmpty());
    QVERIFY2(seconds.contains(changed) || wholeReadout,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(changed.x()).arg(changed.y()).arg(changed.width()).arg(changed.height())));
}

QTEST_MAIN(tst_relativetime)
#include "tst_relativetime.moc"
