// The view of a list of any length that makes widgets only for the tiles in
// view: in a page that scrolls, in a list too tall for one widget, with the
// keyboard, and through the accessibility tree.
#include "ui/blocks/VisibleTilesView.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

constexpr int tileHeight = 40;
constexpr int spacing = 10;

// A page: a heading, the list, a footer, in a scroll area of 600 x 400.
struct Page
{
    QScrollArea scroll;
    QWidget* content = new QWidget;
    VisibleTilesView* view = new VisibleTilesView;

    explicit Page(qsizetype count, int columns = 1)
    {
        auto* column = new QVBoxLayout(content);
        auto* heading = new QPushButton(QStringLiteral("Heading"));
        heading->setObjectName(QStringLiteral("heading"));
        heading->setFixedHeight(100);
        column->addWidget(heading);
        column->addWidget(view);
        auto* footer = new QPushButton(QStringLiteral("Footer"));
        footer->setObjectName(QStringLiteral("footer"));
        column->addWidget(footer);
        view->setGrid(columns > 1 ? 100 : 0, tileHeight, spacing);
        view->setTileFactory([this](qsizetype index, QWidget* parent) {
            auto* tile = new QPushButton(QString::number(index), parent);
            tile->setObjectName(QStringLiteral("tile:%1").arg(index));
            return tile;
        });
        view->setCount(count);
        scroll.setWidgetResizable(true);
        scroll.setWidget(content);
        scroll.resize(columns > 1 ? 100 * columns + spacing * (columns - 1) + 40 : 600, 400);
        scroll.show();
    }

    QScrollBar* bar() { return scroll.verticalScrollBar(); }
    // Scrolls the page to its end, which moves while the layout settles.
    void toEnd()
    {
        bar()->setValue(bar()->maximum());
        if (view->scrollsRows())
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    }
    // Tile `index` exists and shows whole in the page's view.
    bool shows(qsizetype index)
    {
        QWidget* tile = view->tile(index);
        return tile && scroll.viewport()->rect().contains(QRect(tile->mapTo(scroll.viewport(), QPoint()), tile->size()));
    }
    QList<qsizetype> indices() const { return view->tiles().keys(); }
    // The page's window active, for focus and Tab.
    bool activate()
    {
        scroll.activateWindow();
        return QTest::qWaitForWindowActive(&scroll, PellixTest::patienceMs);
    }
    // Tiles for the rows at `shown` (0 to 99 to begin with), each keyed by
    // its row and named "row:<row>"; `made` counts the tiles made.
    void showRows(QList<qsizetype>& shown, int* made = nullptr)
    {
        shown.resize(100);
        std::iota(shown.begin(), shown.end(), qsizetype(0));
        view->setTileFactory([&shown, made](qsizetype index, QWidget* parent) {
            if (made)
                ++*made;
            auto* tile = new QPushButton(QString::number(shown.at(index)), parent);
            tile->setObjectName(QStringLiteral("row:%1").arg(shown.at(index)));
            return tile;
        });
        view->setTileKey([&shown](qsizetype index) { return qint64(shown.at(index)); });
    }
};

} // namespace

class TestVisibleTilesView : public QObject
{
    Q_OBJECT
private slots:
    void madeOnlyInView_data();
    void madeOnlyInView();
    void tooTallScrollsItsRows();
    void tabWalksTheWholeList();
    void resetKeepsTheFocus();
    void anotherSelectionKeepsTheSameTiles();
    void focusStaysWhenTheRowsAfterItGoToo();
    void anotherSelectionRefillsTheTilesThatLeave();
    void tilesAreInTheAccessibilityTree();
};

void TestVisibleTilesView::madeOnlyInView_data()
{
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<int>("columns");
    QTest::newRow("a list") << qsizetype(10'000) << 1;
    QTest::newRow("a grid") << qsizetype(10'000) << 3;
    QTest::newRow("shorter than the page") << qsizetype(3) << 1;
}

// The page scrolls the list: as tall as its rows, tiles made and dropped as
// they come and go, the last one reachable.
void TestVisibleTilesView::madeOnlyInView()
{
    QFETCH(qsizetype, count);
    QFETCH(int, columns);
    Page page(count, columns);
    QVERIFY(QTest::qWaitForWindowExposed(&page.scroll, PellixTest::patienceMs));
    const qsizetype rows = (count + columns - 1) / columns;
    QTRY_COMPARE(page.view->height(), int(rows * (tileHeight + spacing) - spacing));
    QVERIFY(!page.view->scrollsRows());
    QCOMPARE(page.view->grid().columns, columns);

    // The first screenful and the next row, and nothing else.
    const qsizetype perScreen = (400 / (tileHeight + spacing) + 2) * columns;
    QTRY_VERIFY(page.view->tile(0));
    QVERIFY(page.view->tiles().size() <= std::min(count, perScreen));
    QCOMPARE(page.view->tile(0)->geometry(), QRect(0, 0, page.view->grid().tileRect(0).width(), tileHeight));

    // The last tile shows in the page's view.
    QTRY_VERIFY((page.toEnd(), page.shows(count - 1)));
    QCOMPARE(qobject_cast<QPushButton*>(page.view->tile(count - 1))->text(), QString::number(count - 1));
    QVERIFY(count <= perScreen || !page.view->tile(0));
    QVERIFY(page.view->tiles().size() <= std::min(count, perScreen));
}

// A million rows of 50 points would pass the tallest widget: the list takes
// the page's view and scrolls its rows, and its end is reachable.
void TestVisibleTilesView::tooTallScrollsItsRows()
{
    const qsizetype count = 1'000'000;
    Page page(count);
    QVERIFY(QTest::qWaitForWindowExposed(&page.scroll, PellixTest::patienceMs));
    QTRY_VERIFY(page.view->scrollsRows());
    QTRY_VERIFY(page.view->height() <= page.scroll.viewport()->height());
    QVERIFY(page.view->height() >= 2 * (tileHeight + spacing));
    QCOMPARE(page.content->height() < QWIDGETSIZE_MAX / 2, true);

    QScrollBar* rows = page.view->verticalScrollBar();
    QVERIFY(rows->isVisible());
    QTRY_VERIFY((page.toEnd(), page.shows(count - 1)));
    QVERIFY(page.view->tiles().size() < 20);

    // Fewer rows again: the page scrolls them.
    page.view->setCount(5);
    QTRY_VERIFY(!page.view->scrollsRows());
    QCOMPARE(page.view->height(), 5 * (tileHeight + spacing) - spacing);
    QTRY_VERIFY(page.view->tile(4));
}

// Tab goes from tile to tile in their order, each coming into view, past
// the first screenful, and on to what follows the list.
void TestVisibleTilesView::tabWalksTheWholeList()
{
    for (const qsizetype count : {qsizetype(30), qsizetype(1'000'000)}) {
        Page page(count);
        QVERIFY(page.activate());
        QTRY_VERIFY(page.view->tile(0));
        page.view->tile(0)->setFocus(Qt::TabFocusReason);
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("tile:%1").arg(i));
            QTRY_VERIFY2(page.shows(i), qPrintable(QApplication::focusWidget()->objectName()));
        }
        // Back again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("tile:%1").arg(steps - 1));
        if (count == 30) {
            // Before the first tile comes the heading, after the last the footer.
            page.view->scrollToTile(0);
            QTRY_VERIFY(page.view->tile(0));
            page.view->tile(0)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("heading"));
            page.view->scrollToTile(count - 1);
            QTRY_VERIFY(page.view->tile(count - 1));
            page.view->tile(count - 1)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("footer"));
        }
    }
}

// New data under the same tiles: the focus stays on the tile it was on.
void TestVisibleTilesView::resetKeepsTheFocus()
{
    Page page(100);
    QVERIFY(page.activate());
    QTRY_VERIFY(page.view->tile(2));
    page.view->tile(2)->setFocus();
    QPointer<QWidget> old = page.view->tile(2);
    page.view->reset();
    QVERIFY(page.view->tile(2));
    QVERIFY(page.view->tile(2) != old.data() || !old);
    QCOMPARE(QApplication::focusWidget(), page.view->tile(2));
}

// A search over the same list: the tiles of rows still in view stay (moved
// to their places, in Tab order, the focused one still focused), only the
// rows new to the view get tiles, and those of rows no longer shown go.
void TestVisibleTilesView::anotherSelectionKeepsTheSameTiles()
{
    Page page(0);
    QList<qsizetype> shown;
    page.showRows(shown);
    page.view->setCount(shown.size());
    QVERIFY(page.activate());
    QTRY_VERIFY(page.view->tile(6));
    QList<QPointer<QWidget>> before;
    for (qsizetype row = 0; row <= 6; ++row)
        before.append(page.view->tile(row));
    before[4]->setFocus();

    // Every other row: rows 0, 2, 4, 6 move to 0, 1, 2, 3.
    shown.clear();
    for (qsizetype row = 0; row < 100; row += 2)
        shown.append(row);
    page.view->setCount(shown.size(), true);
    for (qsizetype index = 0; index <= 3; ++index) {
        QCOMPARE(page.view->tile(index), before[index * 2].data());
        QCOMPARE(page.view->tile(index)->y(), int(index) * (tileHeight + spacing));
    }
    QCOMPARE(QApplication::focusWidget(), before[4].data());
    QTRY_VERIFY(!before[1] && !before[3] && !before[5]);
    // Rows new to the view have tiles, in Tab order after the kept ones.
    QTRY_VERIFY(page.view->tile(5));
    QCOMPARE(page.view->tile(5)->objectName(), QStringLiteral("row:10"));
    for (const QString expected : {QStringLiteral("row:6"), QStringLiteral("row:8"), QStringLiteral("row:10")}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), expected);
    }

    // The focused row filtered out: the focus stays at its place in the list.
    QPointer<QWidget> focused = QApplication::focusWidget();
    const qsizetype focusIndex = page.view->tiles().key(focused.data(), -1);
    QCOMPARE(focusIndex, 5);
    shown.removeAt(focusIndex);
    page.view->setCount(shown.size(), true);
    QTRY_VERIFY(!focused);
    QCOMPARE(QApplication::focusWidget(), page.view->tile(focusIndex));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("row:12"));
}

// The focused row and every one after it in view filtered out: the focus
// stays at its place in the list, and does not wander down the focus chain
// through the tiles that go, past the list (and the page after it).
void TestVisibleTilesView::focusStaysWhenTheRowsAfterItGoToo()
{
    Page page(0);
    QList<qsizetype> shown;
    page.showRows(shown);
    page.view->setCount(shown.size());
    QVERIFY(page.activate());
    QTRY_VERIFY(page.shows(3) && page.view->tile(6));
    page.view->tile(3)->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("row:3"));

    shown = {0, 1, 2};
    for (qsizetype row = 70; row < 100; ++row)
        shown.append(row);
    page.view->setCount(shown.size(), true);
    QCOMPARE(QApplication::focusWidget(), page.view->tile(3));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("row:70"));
    QCOMPARE(page.bar()->value(), 0);
}

// With a refill, the tiles that leave the view show the rows new to it; a
// tile the refill refuses is made anew, and the focused tile is never given
// away.
void TestVisibleTilesView::anotherSelectionRefillsTheTilesThatLeave()
{
    Page page(0);
    QList<qsizetype> shown;
    int made = 0;
    page.showRows(shown, &made);
    // Rows of 70 and on take no refill.
    page.view->setTileRefill([&shown](QWidget* tile, qsizetype index) {
        if (shown.at(index) >= 70)
            return false;
        auto* button = static_cast<QPushButton*>(tile);
        button->setText(QString::number(shown.at(index)));
        button->setObjectName(QStringLiteral("row:%1").arg(shown.at(index)));
        return true;
    });
    page.view->setCount(shown.size());
    QVERIFY(page.activate());
    QTRY_VERIFY(page.view->tile(6));
    const QList<QWidget*> before = page.view->tiles().values();
    const qsizetype inView = before.size();
    page.view->tile(1)->setFocus();

    // Row 1, then rows 50 and on: row 1 is kept, the others show new rows.
    shown = {1};
    for (qsizetype row = 50; row < 100; ++row)
        shown.append(row);
    made = 0;
    page.view->setCount(shown.size(), true);
    QCOMPARE(page.view->tiles().size(), inView);
    QCOMPARE(made, 0);
    for (auto it = page.view->tiles().cbegin(); it != page.view->tiles().cend(); ++it) {
        QVERIFY(before.contains(*it));
        QCOMPARE((*it)->objectName(), QStringLiteral("row:%1").arg(shown.at(it.key())));
        QCOMPARE((*it)->y(), int(it.key()) * (tileHeight + spacing));
    }
    // Tab walks them in the list's order.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("row:1"));
    for (const QString expected : {QStringLiteral("row:50"), QStringLiteral("row:51"), QStringLiteral("row:52")}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), expected);
    }

    // The focused row (52, at 3) filtered out with the rows before 70: the
    // focused tile goes, the others take rows 70 and on only if made anew.
    QPointer<QWidget> focused = QApplication::focusWidget();
    QList<QPointer<QWidget>> others;
    for (QWidget* tile : page.view->tiles())
        if (tile != focused)
            others.append(tile);
    shown = {1, 50, 51};
    for (qsizetype row = 70; row < 100; ++row)
        shown.append(row);
    made = 0;
    page.view->setCount(shown.size(), true);
    QCOMPARE(made, page.view->tiles().size() - 3);
    QTRY_VERIFY(!focused);
    QCOMPARE(QApplication::focusWidget(), page.view->tile(3));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("row:70"));
    QTRY_VERIFY(std::all_of(others.cbegin() + 3, others.cend(), [](const QPointer<QWidget>& w) { return !w; }));
}

// Assistive technology meets the tiles as the widgets they are.
void TestVisibleTilesView::tilesAreInTheAccessibilityTree()
{
    Page page(1000);
    QVERIFY(QTest::qWaitForWindowExposed(&page.scroll, PellixTest::patienceMs));
    QTRY_VERIFY(page.view->tile(0));
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(page.view->tile(0));
    QVERIFY(tile);
    QCOMPARE(tile->role(), QAccessible::Button);
    QCOMPARE(tile->text(QAccessible::Name), QStringLiteral("0"));
    QVERIFY(tile->actionInterface());
    // Reached from the window down.
    bool found = false;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(page.view->viewport());
    for (int i = 0; view && i < view->childCount(); ++i)
        found = found || view->child(i) == tile;
    QVERIFY(found);
}

QTEST_MAIN(TestVisibleTilesView)
#include "tst_visibletilesview.moc"
