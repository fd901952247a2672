/*
 * Checks the exact text of four formatters in English and German number style: grouping, decimal
 * sign, rounding and units. Qt Test first runs a _data slot to fill a table, then the slot of the
 * same name once per row. The formatters are given no locale, so a row's locale reaches them
 * through the process-wide default, which has to be set before the call.
 */
#include "ui/kit/Formatters.h"

#include <QLocale>
#include <QTest>

// Formatters follow the default locale; each row fixes one.
class TestFormatters : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each row, also when a failed QCOMPARE has left the test early, so
    // one row's locale can't reach the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void lkr_data()
    {
        // QFETCH finds a column by name and type, so a rename here must be made in lkr() too.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("maxDigits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouping, two digits") << "en_US" << 1234.5 << 2 << "LKR 1,234.50";
        QTest::newRow("four digits drop trailing zeros") << "en_US" << 0.35 << 4 << "LKR 0.35";
        QTest::newRow("four digits kept") << "en_US" << 0.3512 << 4 << "LKR 0.3512";
        QTest::newRow("four digits rounds") << "en_US" << 0.35129 << 4 << "LKR 0.3513";
        // Trimming stops at two decimals: 7.0000 becomes 7.00 here, as 0.3500 becomes 0.35 above.
        QTest::newRow("never fewer than two") << "en_US" << 7.0 << 4 << "LKR 7.00";
        QTest::newRow("two digits rounds") << "en_US" << 2.499 << 2 << "LKR 2.50";
        QTest::newRow("zero") << "en_US" << 0.0 << 2 << "LKR 0.00";
        QTest::newRow("negative keeps sign after prefix") << "en_US" << -1500.0 << 2 << "LKR -1,500.00";
        QTest::newRow("millions") << "en_US" << 1234567.891 << 2 << "LKR 1,234,567.89";
        QTest::newRow("decimal comma") << "de_DE" << 1234.5 << 2 << "LKR 1.234,50";
        QTest::newRow("decimal comma, four digits") << "de_DE" << 0.3512 << 4 << "LKR 0,3512";
        // Trimming has to work with the locale's own decimal sign: 0,3500 becomes 0,35.
        QTest::newRow("decimal comma, trimmed") << "de_DE" << 0.35 << 4 << "LKR 0,35";
    }
    void lkr()
    {
        QFETCH(QString, locale);
        QFETCH(double, amount);
        QFETCH(int, maxDigits);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(formatLKR(amount, maxDigits), expected);
    }

    void amount_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousand") << "en_US" << 1000.0 << "1,000.00";
        QTest::newRow("zero") << "en_US" << 0.0 << "0.00";
        QTest::newRow("rounds to two") << "en_US" << 3.14159 << "3.14";
        QTest::newRow("negative") << "en_US" << -42.5 << "-42.50";
        QTest::newRow("decimal comma") << "de_DE" << 1000.0 << "1.000,00";
        QTest::newRow("decimal comma small") << "de_DE" << 0.5 << "0,50";
    }
    void amount()
    {
        QFETCH(QString, locale);
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(formatAmount(amount), expected);
    }

    void integer_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");
        // The casts matter: a bare 7 is an int, and Qt Test rejects a value whose type differs
        // from its column's.
        QTest::newRow("small") << "en_US" << qint64(7) << "7";
        QTest::newRow("grouped") << "en_US" << qint64(1204) << "1,204";
        QTest::newRow("grouped with dots") << "de_DE" << qint64(1204) << "1.204";
    }
    void integer()
    {
        QFETCH(QString, locale);
        QFETCH(qint64, value);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(formatInteger(value), expected);
    }

    void byteCount_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << "en_US" << qint64(0) << "Zero KB";
        QTest::newRow("one byte") << "en_US" << qint64(1) << "1 byte";
        QTest::newRow("bytes") << "en_US" << qint64(999) << "999 bytes";
        // Units step by 1000, not 1024, and KB has no decimals: 20480 / 1000 = 20.48 shows as 20.
        QTest::newRow("kilobytes") << "en_US" << qint64(20480) << "20 KB";
        QTest::newRow("kilobytes round") << "en_US" << qint64(1500) << "2 KB";
        // Megabytes get one decimal, 2.097 giving 2.1, which is dropped when it is zero, as for
        // 2000000 below.
        QTest::newRow("two mebibytes") << "en_US" << qint64(2097152) << "2.1 MB";
        QTest::newRow("five mebibytes") << "en_US" << qint64(5242880) << "5.2 MB";
        QTest::newRow("5120 KiB") << "en_US" << qint64(5120 * 1024) << "5.2 MB";
        QTest::newRow("whole megabytes") << "en_US" << qint64(2000000) << "2 MB";
        // The unit has to fit the rounded number: 999.999 KB rounds to 1000 KB, which is shown as
        // 1 MB.
        QTest::newRow("just below a megabyte") << "en_US" << qint64(999999) << "1 MB";
        QTest::newRow("gigabytes") << "en_US" << qint64(1250000000) << "1.25 GB";
        QTest::newRow("decimal comma") << "de_DE" << qint64(5242880) << "5,2 MB";
    }
    void byteCount()
    {
        QFETCH(QString, locale);
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(formatByteCount(bytes), expected);
    }
};

// Formatting text needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFormatters)
#include "tst_formatters.moc"
