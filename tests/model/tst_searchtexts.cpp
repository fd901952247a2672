// The search texts of a list: which rows a needle finds, the same whether
// the text is searched in one piece or in several on the thread pool.
#include "model/SearchTexts.h"

#include <QHash>
#include <QTest>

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

QList<qsizetype> flagged(const QList<bool>& flags)
{
    QList<qsizetype> out;
    for (qsizetype i = 0; i < flags.size(); ++i) {
        if (flags[i])
            out.append(i);
    }
    return out;
}

} // namespace

class TestSearchTexts : public QObject
{
    Q_OBJECT
private slots:
    void findsTheRowsHoldingTheNeedle_data();
    void findsTheRowsHoldingTheNeedle();
    void emptyNeedleFindsEveryRow();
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
    static QHash<qsizetype, QStringList> made;
    const QStringList& rows = made.contains(count) ? made[count] : (made[count] = rowsOf(count));
    const SearchTexts texts = textsOf(rows);
    const QList<qsizetype> wanted = expected(rows, needle);
    QCOMPARE(texts.rowsHolding(needle), wanted);
    QCOMPARE(flagged(texts.rowsContaining(needle)), wanted);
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

QTEST_MAIN(TestSearchTexts)
#include "tst_searchtexts.moc"
