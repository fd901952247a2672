// The search texts of a list: which rows a needle finds, the same whether
// the text is searched in one piece or in several on the thread pool.
#include "model/SearchTexts.h"

#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Rows of three fields: "name <n>", "<n × 7>@example.lk" and a long one.
QStringList rowsOf(qsizetype count)
{
    const QChar separator(SearchTexts::fieldSeparator);
    const QString last = separator + QStringLiteral("a note long enough to fill the text with few rows");
    QStringList rows;
    rows.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        rows.append(QStringLiteral("name ") + QString::number(i) + separator + QString::number(i * 7)
                    + QStringLiteral("@example.lk") + last);
    return rows;
}

SearchTexts textsOf(const QStringList& rows)
{
    SearchTexts texts;
    for (const QString& row : rows) {
        for (const QString& field : row.split(QChar(SearchTexts::fieldSeparator)))
            texts.appendField(field);
        texts.endRow();
    }
    texts.squeeze();
    return texts;
}

// What a search must find: the rows with a field holding the needle.
QList<qsizetype> expected(const QStringList& rows, const QString& needle)
{
    QList<qsizetype> out;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList fields = rows[i].split(QChar(SearchTexts::fieldSeparator));
        if (std::any_of(fields.cbegin(), fields.cend(), [&](const QString& f) { return f.contains(needle); }))
            out.append(i);
    }
    return out;
}

const QStringList& rowsOfCount(qsizetype count)
{
    static QHash<qsizetype, QStringList> made;
    return made.contains(count) ? made[count] : (made[count] = rowsOf(count));
}

} // namespace

class TestSearchTexts : public QObject
{
    Q_OBJECT
private slots:
    void findsTheRowsHoldingTheNeedle_data();
    void findsTheRowsHoldingTheNeedle();
    void emptyNeedleFindsEveryRow();
    void everyAnswerIsWhatAFreshSearchFinds_data();
    void everyAnswerIsWhatAFreshSearchFinds();
    void aChangedTextIsSearchedAgain();
};

void TestSearchTexts::findsTheRowsHoldingTheNeedle_data()
{
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<QString>("needle");
    // A short list is searched in one piece, a long one (over 12 MB of text)
    // in several.
    for (const qsizetype count : {qsizetype(40), qsizetype(160'000)}) {
        const QByteArray size = QByteArray::number(count);
        QTest::newRow(size + " rows, a hit in many") << count << QStringLiteral("7");
        QTest::newRow(size + " rows, a few") << count << QStringLiteral("name 39");
        QTest::newRow(size + " rows, every one") << count << QStringLiteral("@example.lk");
        QTest::newRow(size + " rows, at the end") << count << QStringLiteral("with few rows");
        QTest::newRow(size + " rows, none") << count << QStringLiteral("nobody");
        // No hit across two fields, or two rows.
        QTest::newRow(size + " rows, across fields") << count << QStringLiteral("1%1").arg(QChar(SearchTexts::fieldSeparator));
        QTest::newRow(size + " rows, across rows") << count << QStringLiteral(".lkname");
    }
}

void TestSearchTexts::findsTheRowsHoldingTheNeedle()
{
    QFETCH(qsizetype, count);
    QFETCH(QString, needle);
    const QStringList& rows = rowsOfCount(count);
    const SearchTexts texts = textsOf(rows);
    QCOMPARE(texts.rowsHolding(needle), expected(rows, needle));
}

// An empty search shows every row, also after one was taken out.
void TestSearchTexts::emptyNeedleFindsEveryRow()
{
    SearchTexts texts = textsOf(rowsOf(5));
    QCOMPARE(texts.rowsHolding(QString()), (QList<qsizetype>{0, 1, 2, 3, 4}));
    texts.removeAt(1);
    QCOMPARE(texts.rowsHolding(QString()), (QList<qsizetype>{0, 1, 2, 3}));
    QCOMPARE(texts.rowsHolding(u"name 2"), QList<qsizetype>{1});
    QVERIFY(texts.textOf(1).startsWith(QStringLiteral("name 2") + QChar(SearchTexts::fieldSeparator)));
}

// Answers are kept, and a longer needle is looked for among an earlier one's
// rows: whatever came before, each answer is what a search of every row finds.
void TestSearchTexts::everyAnswerIsWhatAFreshSearchFinds_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("needles");  // asked one after another
    const QStringList& few = rowsOfCount(40);
    const QString separator(QChar(SearchTexts::fieldSeparator));
    QTest::newRow("typed") << few << QStringList{u"n"_s, u"na"_s, u"name 3"_s, u"name 39"_s};
    QTest::newRow("deleted") << few << QStringList{u"name 39"_s, u"name 3"_s, u"name"_s, u"e"_s};
    QTest::newRow("typed, deleted, typed otherwise")
        << few << QStringList{u"name 3"_s, u"name 39"_s, u"name 3"_s, u"name 31"_s, u"name 3"_s};
    QTest::newRow("replaced") << few << QStringList{u"name 1"_s, u"7@"_s, u"nobody"_s, u"name 1"_s};
    QTest::newRow("around an earlier one") << few << QStringList{u"21"_s, u"name 21"_s, u"e 2"_s, u"me 21"_s};
    QTest::newRow("emptied between") << few << QStringList{u"name 3"_s, QString(), u"name 39"_s};
    QTest::newRow("none, then longer") << few << QStringList{u"zz"_s, u"zzz"_s, u"z"_s};
    // The rows of an earlier answer hold the longer needle only across two
    // fields, or across the end of the row.
    QTest::newRow("into the next field")
        << few << QStringList{u"21"_s, u"21"_s + separator, u"21"_s + separator + u"1"_s, u"21"_s};
    QTest::newRow("into the next row") << QStringList{u"ab"_s, u"cd"_s, u"xy"_s, u"xy"_s, u"bcd"_s}
                                       << QStringList{u"b"_s, u"bc"_s, u"c"_s, u"bcd"_s};
    // Many rows, searched among in several pieces.
    const QStringList& many = rowsOfCount(160'000);
    QTest::newRow("long, typed") << many << QStringList{u"name 1"_s, u"name 15"_s, u"name 159"_s, u"name 1599"_s};
    QTest::newRow("long, deleted, typed otherwise")
        << many << QStringList{u"name 15"_s, u"name 1"_s, u"name 12"_s, u"7@"_s, u"17@"_s};
}

void TestSearchTexts::everyAnswerIsWhatAFreshSearchFinds()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, needles);
    const SearchTexts texts = textsOf(rows);
    for (const QString& needle : std::as_const(needles)) {
        const QList<qsizetype> wanted = expected(rows, needle);
        QCOMPARE(texts.rowsHolding(needle), wanted);
        // And again, from what was kept.
        QCOMPARE(texts.rowsHolding(needle), wanted);
    }
}

// An answer kept for a needle never answers once the texts changed.
void TestSearchTexts::aChangedTextIsSearchedAgain()
{
    SearchTexts texts = textsOf(rowsOf(40));
    QCOMPARE(texts.rowsHolding(u"name 3"), (QList<qsizetype>{3, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
    texts.removeAt(30);
    QCOMPARE(texts.rowsHolding(u"name 3"), (QList<qsizetype>{3, 30, 31, 32, 33, 34, 35, 36, 37, 38}));
    QCOMPARE(texts.rowsHolding(u"name 31"), QList<qsizetype>{30});
    texts.append(u"name 3x");
    QCOMPARE(texts.rowsHolding(u"name 3"), (QList<qsizetype>{3, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
    QCOMPARE(texts.rowsHolding(u"name 3x"), QList<qsizetype>{39});
}

QTEST_MAIN(TestSearchTexts)
#include "tst_searchtexts.moc"
