// The bank-slip rules from the server's values, for every page that takes a
// slip: extensions normalised, the caller's defaults where the server says
// nothing usable, a limit that cannot overflow.
#include "model/PickedFile.h"
#include "model/SlipUploadRules.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using Rules = std::optional<InvoicePaymentInfo::SlipRules>;
// QTest keeps column values in its meta-type system, so both types must be declared to it before
// addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Rules)
Q_DECLARE_METATYPE(SlipUploadRules)

class tst_slipuploadrules : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
};

// Each row gives the server's rules and the caller's defaults, then the extensions and the byte
// limit that must result from merging them.
void tst_slipuploadrules::rules_data()
{
    QTest::addColumn<Rules>("server");
    QTest::addColumn<SlipUploadRules>("defaults");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<qint64>("maxBytes");

    // This repeats by hand what a default SlipUploadRules holds, so a change to those defaults has
    // to be made here as well. The order of the extensions counts in the comparison.
    const QStringList defaults{u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"pdf"_s};
    constexpr qint64 fiveMB = 5'242'880;
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    using R = InvoicePaymentInfo::SlipRules;

    QTest::newRow("no rules") << Rules() << SlipUploadRules{} << defaults << fiveMB;
    // Rules that are present but hold neither part behave like no rules at all.
    QTest::newRow("rules without parts") << Rules(R{}) << SlipUploadRules{} << defaults << fiveMB;
    // The two parts fall back separately: the server's list is used although its size is missing.
    QTest::newRow("server's list, default size")
        << Rules(R{QStringList{u"jpg"_s, u"pdf"_s}, std::nullopt}) << SlipUploadRules{}
        << QStringList{u"jpg"_s, u"pdf"_s} << fiveMB;
    // The server's limit is in KB of 1024 bytes: 2048 × 1024 = 2,097,152.
    QTest::newRow("2048 KB") << Rules(R{QStringList{u"jpg"_s, u"pdf"_s}, 2048}) << SlipUploadRules{}
                             << QStringList{u"jpg"_s, u"pdf"_s} << qint64(2'097'152);
    // Blanks around an entry and all its leading dots go, then it is lower-cased, so " ..PDF "
    // becomes "pdf". The limit is 100 × 1024 = 102,400.
    QTest::newRow("upper case and dots")
        << Rules(R{QStringList{u"JPG"_s, u".Png"_s, u" ..PDF "_s}, 100}) << SlipUploadRules{}
        << QStringList{u"jpg"_s, u"png"_s, u"pdf"_s} << qint64(102'400);
    // Repeats are found after normalising: "pdf" and "PDF" are one entry, kept at its first place.
    // The empty text and " . " have nothing left and are dropped.
    QTest::newRow("repeats and blanks dropped")
        << Rules(R{QStringList{u"pdf"_s, u"PDF"_s, u""_s, u" . "_s, u"jpg"_s}, std::nullopt}) << SlipUploadRules{}
        << QStringList{u"pdf"_s, u"jpg"_s} << fiveMB;
    // An empty list counts as no list, not as a ban on every type, while the size beside it still
    // applies.
    QTest::newRow("empty list") << Rules(R{QStringList{}, 1024}) << SlipUploadRules{} << defaults << qint64(1'048'576);
    QTest::newRow("only blanks") << Rules(R{QStringList{u" "_s, u"."_s}, std::nullopt}) << SlipUploadRules{} << defaults
                                 << fiveMB;
    // A limit of zero or less is unusable and gives way to the default.
    QTest::newRow("0 KB") << Rules(R{std::nullopt, 0}) << SlipUploadRules{} << defaults << fiveMB;
    QTest::newRow("negative KB") << Rules(R{std::nullopt, -5}) << SlipUploadRules{} << defaults << fiveMB;
    QTest::newRow("1 KB") << Rules(R{std::nullopt, 1}) << SlipUploadRules{} << defaults << qint64(1024);
    // The client's ceiling holds whatever the server says ("up to 9.22 EB"
    // would read a 3 GB file whole).
    constexpr qint64 ceiling = PickedFile::ceilingBytes;
    // The whole-number division rounds down, so multiplying back gives the largest multiple of
    // 1024 that does not exceed the ceiling.
    QTest::newRow("just under the ceiling") << Rules(R{std::nullopt, ceiling / 1024}) << SlipUploadRules{} << defaults
                                            << qint64(ceiling / 1024 * 1024);
    // One KB more always lands above the ceiling, so the result is the ceiling itself.
    QTest::newRow("past the ceiling") << Rules(R{std::nullopt, ceiling / 1024 + 1}) << SlipUploadRules{} << defaults
                                      << ceiling;
    // 2^62 KB would be 2^72 bytes, far more than a qint64 holds, so the limit has to be capped
    // before it is multiplied.
    QTest::newRow("2^62 KB") << Rules(R{std::nullopt, qint64(1) << 62}) << SlipUploadRules{} << defaults << ceiling;
    QTest::newRow("largest KB") << Rules(R{std::nullopt, largest}) << SlipUploadRules{} << defaults << ceiling;
    // A caller with its own defaults gets them back wherever the server's
    // part is missing or unusable, and the server's usable part otherwise.
    const SlipUploadRules pdfOnly{QStringList{u"pdf"_s}, 2 * 1024 * 1024};
    QTest::newRow("own defaults, no rules") << Rules() << pdfOnly << QStringList{u"pdf"_s} << qint64(2'097'152);
    QTest::newRow("own defaults, empty list, 0 KB")
        << Rules(R{QStringList{}, 0}) << pdfOnly << QStringList{u"pdf"_s} << qint64(2'097'152);
    // The server's list replaces the caller's and is not merged with it: "pdf" is gone from the
    // result.
    QTest::newRow("own defaults, server's list")
        << Rules(R{QStringList{u"PNG"_s}, std::nullopt}) << pdfOnly << QStringList{u"png"_s} << qint64(2'097'152);
    // The server may also lower the limit: 10 × 1024 = 10,240 bytes, well under the caller's 2 MB.
    QTest::newRow("own defaults, server's size")
        << Rules(R{std::nullopt, 10}) << pdfOnly << QStringList{u"pdf"_s} << qint64(10'240);
}

void tst_slipuploadrules::rules()
{
    QFETCH(Rules, server);
    QFETCH(SlipUploadRules, defaults);
    QFETCH(QStringList, extensions);
    QFETCH(qint64, maxBytes);

    const SlipUploadRules rules = SlipUploadRules::from(server, defaults);
    QCOMPARE(rules.extensions, extensions);
    QCOMPARE(rules.maxBytes, maxBytes);
}

QTEST_GUILESS_MAIN(tst_slipuploadrules)
#include "tst_slipuploadrules.moc"
