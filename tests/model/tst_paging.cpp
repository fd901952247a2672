/*
 * Checks the arithmetic that cuts a list into pages: the number of pages, the range of rows to
 * take, the numbers shown to the user and the clamping of a page number. One table drives all
 * four, so each row also shows that they agree for the same count, page and page size.
 */
#include "model/Paging.h"

#include <QTest>

class tst_paging : public QObject
{
    Q_OBJECT
private slots:
    void slices_data();
    void slices();
};

// Pages count from 1. The slice is zero-based with its end excluded, while the shown numbers are
// one-based with the last included: page 3 of 57 at 20 takes rows 40 up to 57 and shows 41 to 57.
void tst_paging::slices_data()
{
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<qsizetype>("page");
    QTest::addColumn<qsizetype>("pageSize");
    QTest::addColumn<qsizetype>("pages");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("end");
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<qsizetype>("last");

    // Even an empty list has one page, so clampPage() has a page to land on. The casts are needed
    // because a value must have exactly its column's type.
    QTest::newRow("empty list: one empty page") << qsizetype(0) << qsizetype(1) << qsizetype(20) << qsizetype(1)
                                                 << qsizetype(0) << qsizetype(0) << qsizetype(0) << qsizetype(0);
    QTest::newRow("57 at 20, page 1") << qsizetype(57) << qsizetype(1) << qsizetype(20) << qsizetype(3)
                                      << qsizetype(0) << qsizetype(20) << qsizetype(1) << qsizetype(20);
    QTest::newRow("57 at 20, last page") << qsizetype(57) << qsizetype(3) << qsizetype(20) << qsizetype(3)
                                         << qsizetype(40) << qsizetype(57) << qsizetype(41) << qsizetype(57);
    QTest::newRow("exactly one page") << qsizetype(20) << qsizetype(1) << qsizetype(20) << qsizetype(1)
                                      << qsizetype(0) << qsizetype(20) << qsizetype(1) << qsizetype(20);
    // Start and end both stop at the count, which gives an empty slice, and 0 to 0 is shown.
    QTest::newRow("page past the end: nothing, never 41-20")
        << qsizetype(20) << qsizetype(3) << qsizetype(20) << qsizetype(1) << qsizetype(20) << qsizetype(20)
        << qsizetype(0) << qsizetype(0);
    // Multiplying the page number by 200 first would overflow, so the start has to be bounded
    // without that product.
    QTest::newRow("huge page number does not overflow")
        << qsizetype(5) << std::numeric_limits<qsizetype>::max() << qsizetype(200) << qsizetype(1) << qsizetype(5)
        << qsizetype(5) << qsizetype(0) << qsizetype(0);
    // A size of 0 must not reach a division. It gives one page holding no rows, although the list
    // has five.
    QTest::newRow("page size 0") << qsizetype(5) << qsizetype(1) << qsizetype(0) << qsizetype(1) << qsizetype(0)
                                 << qsizetype(0) << qsizetype(0) << qsizetype(0);
}

void tst_paging::slices()
{
    QFETCH(qsizetype, count);
    QFETCH(qsizetype, page);
    QFETCH(qsizetype, pageSize);
    QFETCH(qsizetype, pages);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, end);
    QFETCH(qsizetype, first);
    QFETCH(qsizetype, last);

    QCOMPARE(Paging::totalPages(count, pageSize), pages);
    QCOMPARE(Paging::slice(count, page, pageSize), (Paging::Slice{start, end}));
    QCOMPARE(Paging::shown(count, page, pageSize), (Paging::Shown{first, last, count}));
    // The expected page is worked out here: page 3 of 1 becomes 1.
    QCOMPARE(Paging::clampPage(page, pages), std::min(std::max<qsizetype>(page, 1), pages));
}

// Plain arithmetic needs no application object, so none is made.
QTEST_APPLESS_MAIN(tst_paging)
#include "tst_paging.moc"
