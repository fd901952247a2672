/*
 * Pins the text made from a count and a total: one decimal, a special form for tiny shares, and
 * the same output whatever the default locale.
 */
#include "ui/blocks/PercentText.h"

#include <QLocale>
#include <QTest>

class TestPercentText : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function, so the German locale set below does not leak into a later
    // one.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void percent_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("expected");
        // A total of zero or less gives "0.0%" whatever the count, so callers may pass an empty
        // total.
        QTest::newRow("zero total") << qint64(5) << qint64(0) << "0.0%";
        QTest::newRow("nothing of nothing") << qint64(0) << qint64(0) << "0.0%";
        QTest::newRow("negative total") << qint64(1) << qint64(-5) << "0.0%";
        QTest::newRow("none") << qint64(0) << qint64(5) << "0.0%";
        QTest::newRow("a third rounds down") << qint64(1) << qint64(3) << "33.3%";
        QTest::newRow("two thirds round up") << qint64(2) << qint64(3) << "66.7%";
        QTest::newRow("exactly 0.1 is shown") << qint64(1) << qint64(1000) << "0.1%";
        // About 0.0999 would round to 0.1, so the limit is compared before rounding. A count of
        // zero is exempt and stays "0.0%".
        QTest::newRow("just below 0.1") << qint64(1) << qint64(1001) << "<0.1%";
        QTest::newRow("0.05") << qint64(1) << qint64(2000) << "<0.1%";
        // 6.25 is exact in binary, a true tie, so it goes to the even digit: 6.2, not 6.3.
        QTest::newRow("exact tie rounds to even like printf") << qint64(1) << qint64(16) << "6.2%";
        QTest::newRow("all") << qint64(7) << qint64(7) << "100.0%";
        QTest::newRow("more than the total") << qint64(5) << qint64(4) << "125.0%";
        QTest::newRow("large counts, no grouping") << qint64(123456789) << qint64(1000) << "12345678.9%";
    }
    void percent()
    {
        QFETCH(qint64, count);
        QFETCH(qint64, total);
        QFETCH(QString, expected);
        QCOMPARE(percentText(count, total), expected);
    }

    void sameInEveryLocale()
    {
        // German writes a decimal comma and groups with dots, so both separators would show if the
        // default locale were used.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(percentText(1, 3), QStringLiteral("33.3%"));
        QCOMPARE(percentText(123456789, 1000), QStringLiteral("12345678.9%"));
    }
};

QTEST_APPLESS_MAIN(TestPercentText)
#include "tst_percenttext.moc"
