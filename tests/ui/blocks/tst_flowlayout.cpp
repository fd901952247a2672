/*
 * Checks the wrapping of a flow layout twice: as plain arithmetic on lists of sizes, then on real
 * widgets placed by the layout. The data-driven test feeds sizes, a width and a spacing to the
 * static row builder, then hands the built rows to the static size function, so a wrong row shows
 * before a wrong total. The widget tests repeat the same sums through size hints, height for width
 * and final geometry, which settles only once the window is shown.
 */
#include "ui/blocks/FlowLayout.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using Sizes = QList<QSize>;
using Indices = QList<QList<int>>;

namespace {

Sizes widths(std::initializer_list<int> ws, int height = 24)
{
    Sizes sizes;
    for (int w : ws)
        sizes.append(QSize(w, height));
    return sizes;
}

// The widget belongs to the parent, which must be the one the layout is installed on. Its fixed
// size makes every expected position plain arithmetic, since the layout cannot stretch or shrink
// it.
QWidget* block(QWidget* parent, QLayout* layout, int w, int h)
{
    auto* widget = new QWidget(parent);
    widget->setFixedSize(w, h);
    layout->addWidget(widget);
    return widget;
}

} // namespace

class TestFlowLayout : public QObject
{
    Q_OBJECT
private slots:
    void rows_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<Indices>("expected");
        QTest::addColumn<QSize>("size");
        QTest::newRow("no children") << Sizes() << 500 << 6 << Indices() << QSize(0, 0);
        // Five chips take 5 * 80 + 4 * 6 = 424; a sixth would need 510. Two rows of 24 with one
        // gap of 6 give the height 54.
        QTest::newRow("six chips in 500: five, then one")
            << widths({80, 80, 80, 80, 80, 80}) << 500 << 6 << Indices({{0, 1, 2, 3, 4}, {5}}) << QSize(424, 54);
        // 100 + 100 + 88 plus two gaps of 6 is exactly 300, so the width limit is inclusive; the
        // next case needs 301 and wraps.
        QTest::newRow("exact fit stays in the row")
            << widths({100, 100, 88}) << 300 << 6 << Indices({{0, 1, 2}}) << QSize(300, 24);
        QTest::newRow("one point over wraps")
            << widths({100, 100, 89}) << 300 << 6 << Indices({{0, 1}, {2}}) << QSize(206, 54);
        QTest::newRow("unlimited width: one row")
            << widths({80, 80, 80, 80, 80, 80}) << FlowLayout::unlimitedWidth << 6 << Indices({{0, 1, 2, 3, 4, 5}})
            << QSize(510, 24);
        QTest::newRow("oversized first child overflows its own row")
            << widths({600, 50}) << 400 << 6 << Indices({{0}, {1}}) << QSize(600, 54);
        QTest::newRow("oversized child after another: three rows")
            << widths({50, 600, 50}) << 400 << 6 << Indices({{0}, {1}, {2}}) << QSize(600, 84);
        // The first row ends at 356 because 100 more would need 462. The last child would still
        // fit there (356 + 6 + 30 = 392), but rows are filled strictly in order.
        QTest::newRow("a later narrow child does not move up")
            << widths({150, 200, 100, 30}) << 400 << 6 << Indices({{0, 1}, {2, 3}}) << QSize(356, 54);
        QTest::newRow("row as tall as its tallest child")
            << Sizes({QSize(40, 20), QSize(40, 30), QSize(40, 10)}) << 90 << 6 << Indices({{0, 1}, {2}}) << QSize(86, 46);
        QTest::newRow("no spacing")
            << widths({50, 50, 50}) << 100 << 0 << Indices({{0, 1}, {2}}) << QSize(100, 48);
    }
    void rows()
    {
        QFETCH(Sizes, sizes);
        QFETCH(int, maxWidth);
        QFETCH(int, spacing);
        QFETCH(Indices, expected);
        QFETCH(QSize, size);
        const QList<FlowLayout::Row> built = FlowLayout::rows(sizes, maxWidth, spacing);
        Indices indices;
        for (const FlowLayout::Row& row : built)
            indices.append(row.indices);
        QCOMPARE(indices, expected);
        QCOMPARE(FlowLayout::size(built, spacing), size);
    }

    // The layout places the widgets as the rows say and reports its height
    // for the width it gets.
    void placesWidgets()
    {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* box = new QWidget(&page);
        auto* flow = new FlowLayout(6, box);
        QList<QWidget*> chips;
        for (int i = 0; i < 6; ++i)
            chips.append(block(box, flow, 80, 24));
        column->addWidget(box);
        // The stretch takes the spare height of the page, so the box gets just its height for the
        // width, not all 300.
        column->addStretch(1);

        QCOMPARE(flow->sizeHint(), QSize(510, 24));
        QCOMPARE(flow->heightForWidth(500), 54);
        page.resize(500, 300);
        page.show();
        QTRY_COMPARE(box->height(), 54);
        // Four chips and four gaps come before this one: 4 * (80 + 6) = 344.
        QCOMPARE(chips[4]->geometry(), QRect(344, 0, 80, 24));
        QCOMPARE(chips[5]->geometry(), QRect(0, 30, 80, 24));

        // A hidden widget takes no place: everything fits on one row again.
        chips[5]->hide();
        QTRY_COMPARE(box->height(), 24);
        QCOMPARE(chips[4]->geometry(), QRect(344, 0, 80, 24));
    }

    void centresInRowAndKeepsOversizedWidth()
    {
        QWidget box;
        auto* flow = new FlowLayout(6, &box);
        QWidget* short20 = block(&box, flow, 20, 20);
        QWidget* tall30 = block(&box, flow, 20, 30);
        QWidget* wide = block(&box, flow, 600, 10);
        QWidget* after = block(&box, flow, 50, 10);
        // Narrower than the widest child, which the layout would otherwise enforce.
        flow->setSizeConstraint(QLayout::SetNoConstraint);
        box.resize(400, flow->heightForWidth(400));
        box.show();
        // Centred in a row 30 tall: (30 - 20) / 2 = 5. The wait lets the layout run after the
        // window is shown.
        QTRY_COMPARE(short20->geometry(), QRect(0, 5, 20, 20));
        QCOMPARE(tall30->geometry(), QRect(26, 0, 20, 30));
        // Never shrunk to the width it gets: it stands out on a row of its own.
        QCOMPARE(wide->geometry(), QRect(0, 36, 600, 10));
        // The rows are 30, 10 and 10 tall with gaps of 6, so they start at 0, 36 and 52 and end at
        // 62, the height asked for above.
        QCOMPARE(after->geometry(), QRect(0, 52, 50, 10));
        QCOMPARE(box.size(), QSize(400, 62));
        QCOMPARE(flow->minimumSize().width(), 600);
    }

    void emptyLayout()
    {
        QWidget box;
        auto* flow = new FlowLayout(6, &box);
        QCOMPARE(flow->sizeHint(), QSize(0, 0));
        QCOMPARE(flow->heightForWidth(300), 0);
    }
};

QTEST_MAIN(TestFlowLayout)
#include "tst_flowlayout.moc"
