// The chart widgets as a user meets them: the pointer selects a category and
// brings its rule and tooltip (kept inside the chart), bars dim around the
// emphasised ones, series fade in and out, rings highlight a slice, and every
// chart reads to a screen reader as a table of its figures.
#include "ui/charts/CategoryChart.h"
#include "ui/charts/RingChart.h"
#include "ui/charts/StackedBarChart.h"
#include "ui/kit/AppFont.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using Annotation = CategoryChart::Annotation;
using OptionalIndex = std::optional<int>;

// Both types are columns in the data tables below and have to be known to the meta type system
// before the first one is added.
Q_DECLARE_METATYPE(OptionalIndex)
Q_DECLARE_METATYPE(TooltipSide)

namespace {

// The event goes straight to the widget and is handled before sendEvent returns, so a test can
// check the result on its next line. The real cursor is not moved, which keeps the test
// independent of where it happens to be.
void movePointer(QWidget* widget, const QPointF& pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Because the pointer is simulated, no window system will report that it left; a test has to say
// so itself.
void leave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

CategoryChart::Series series(const QString& name, const QColor& color, CategoryChart::MarkStyle style,
                             const QList<double>& values)
{
    // Filling a named object field by field leaves any other field of Series at its default.
    CategoryChart::Series s;
    s.name = name;
    s.color = color;
    s.style = style;
    s.values = values;
    return s;
}

// Seven names make seven slots, a number that the tests below use directly in their divisions and
// expected row counts.
const QStringList week{"05-01", "05-02", "05-03", "05-04", "05-05", "05-06", "05-07"};

// A week of sends, with a tooltip on every day that has a point, beside the
// rule in the first half and before it in the second.
std::unique_ptr<CategoryChart> weekChart(CategoryChart::MarkStyle style = CategoryChart::MarkStyle::Line)
{
    auto chart = std::make_unique<CategoryChart>();
    chart->setCategories(week);
    // The peak is 12 at index 4, which is also the upper end of the value scale, and index 3 is 0.
    // The tests on bars and scales depend on these figures.
    chart->setSeries({series("Sent", Qt::blue, style, {3, 9, 4, 0, 12, 7, 5})});
    // The annotator is given a category index and decides whether that category has a tooltip and
    // on which side of the rule it belongs.
    chart->setAnnotator([](int category) -> std::optional<Annotation> {
        ChartTooltip tip;
        // value() gives an empty title for an index outside the week, where at() would assert.
        tip.title = week.value(category);
        tip.rows.append({Qt::blue, "Sent", "x"});
        // Integer division makes the limit 3: categories 0 to 2 are trailing, 3 to 6 leading. The
        // rows of tooltipStaysInsideTheChart_data take both sides of that border.
        return Annotation{tip, category < 7 / 2 ? TooltipSide::Trailing : TooltipSide::Leading};
    });
    chart->resize(700, 280);
    return chart;
}

QAccessibleTableInterface* tableOf(QWidget* chart)
{
    // QAccessible creates the interface on the first query and keeps it in its own cache, so
    // callers must not delete it or the table it returns.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart);
    return iface ? iface->tableInterface() : nullptr;
}

} // namespace

class tst_chartwidgets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the font setup is done before any chart
    // measures its labels.
    void initTestCase() { installAppFonts(); }

    void pointerSelectsTheSlotUnderIt_data();
    void pointerSelectsTheSlotUnderIt();
    void tooltipStaysInsideTheChart_data();
    void tooltipStaysInsideTheChart();
    void noTooltipWithoutAnnotation();
    void selectionFollowsItsCategoryName();
    void barsDimAroundTheEmphasisedOnes();
    void seriesFadeInAndOut();
    void readsAsATable();
    void tableFollowsNewFigures();
    void ringHighlightsASlice();
    void ringTableListsItsSectors();
    void stackedBarsPerRow();
    void countsPastTheIntegerRange();
};

void tst_chartwidgets::pointerSelectsTheSlotUnderIt_data()
{
    QTest::addColumn<double>("slotPosition");  // in slots from the plot's left edge
    QTest::addColumn<OptionalIndex>("category");

    QTest::newRow("first slot's edge") << 0.0 << OptionalIndex(0);
    QTest::newRow("middle of the fourth") << 3.5 << OptionalIndex(3);
    // 7.0 is the right edge of the plot, which still belongs to the last slot, index 6, as in
    // BandScale.
    QTest::newRow("last slot's edge") << 7.0 << OptionalIndex(6);
    QTest::newRow("on the value labels") << -0.5 << OptionalIndex();
}

void tst_chartwidgets::pointerSelectsTheSlotUnderIt()
{
    QFETCH(double, slotPosition);
    QFETCH(OptionalIndex, category);

    auto chart = weekChart();
    chart->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart.get(), PellixTest::patienceMs));
    // The spy starts after the chart is shown, so it counts only what the pointer causes.
    QSignalSpy changed(chart.get(), &CategoryChart::selectedCategoryChanged);
    const QRectF plot = chart->plotRect();
    // The row at -0.5 needs space to the left of the plot, or its point would lie outside the
    // widget.
    QVERIFY(plot.left() > 10);  // room for the value labels
    // One slot is a seventh of the plot, so 3.5 slots is the middle of the fourth, index 3.
    const double x = plot.left() + slotPosition * plot.width() / 7;
    movePointer(chart.get(), QPointF(x, plot.center().y()));
    QCOMPARE(chart->selectedCategory(), category);
    // Over the value labels the selection stays empty, as it was, so no change is signalled.
    QCOMPARE(changed.size(), category ? 1 : 0);

    // Leaving clears both the selection and its tooltip, and does no harm in the row where nothing
    // was selected.
    leave(chart.get());
    QCOMPARE(chart->selectedCategory(), OptionalIndex());
    QVERIFY(!chart->tooltipRect());
}

void tst_chartwidgets::tooltipStaysInsideTheChart_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<TooltipSide>("side");

    QTest::newRow("first day, trailing") << 0 << TooltipSide::Trailing;
    QTest::newRow("third day, trailing") << 2 << TooltipSide::Trailing;
    QTest::newRow("fourth day, leading") << 3 << TooltipSide::Leading;
    QTest::newRow("last day, leading") << 6 << TooltipSide::Leading;
}

void tst_chartwidgets::tooltipStaysInsideTheChart()
{
    QFETCH(int, category);
    QFETCH(TooltipSide, side);

    auto chart = weekChart();
    // So narrow that no tooltip fits beside an outer day.
    chart->resize(260, 200);
    chart->show();
    chart->setSelectedCategory(category);
    // The optional is checked before it is dereferenced: a failed QVERIFY returns from the test at
    // once.
    const std::optional<QRectF> tip = chart->tooltipRect();
    QVERIFY(tip);
    QVERIFY2(QRectF(chart->rect()).contains(*tip), qPrintable(QStringLiteral("tooltip at %1,%2")
                                                                  .arg(tip->left()).arg(tip->top())));
    // The sideways push must not change the height: the tooltip stays level with the top of the
    // plot.
    QCOMPARE(tip->top(), chart->plotRect().top());
    const double rule = chart->categoryScale().center(category);
    // On its side of the rule unless the chart's edge pushed it over.
    if (side == TooltipSide::Trailing && tip->right() < chart->width())
        QVERIFY(tip->left() > rule);
    // A left edge at 0 means the chart's edge moved the tooltip, and then it may cover the rule;
    // further right it must end before it.
    if (side == TooltipSide::Leading && tip->left() > 0)
        QVERIFY(tip->right() < rule);
    // Drawing it does not fail.
    QVERIFY(!chart->grab().isNull());
}

void tst_chartwidgets::noTooltipWithoutAnnotation()
{
    auto chart = weekChart();
    // This replaces the annotator set by weekChart, so category 2 loses the tooltip it would have
    // had.
    chart->setAnnotator([](int category) -> std::optional<Annotation> {
        if (category == 2)
            return std::nullopt;
        return Annotation{ChartTooltip{"day", {}, std::nullopt}, TooltipSide::Above};
    });
    chart->show();
    chart->setSelectedCategory(2);
    // Selection and tooltip are separate: a category without an annotation can still be selected.
    QCOMPARE(chart->selectedCategory(), OptionalIndex(2));
    QVERIFY(!chart->tooltipRect());
    chart->setSelectedCategory(1);
    QVERIFY(chart->tooltipRect());
    // A category that does not exist selects nothing.
    chart->setSelectedCategory(7);
    // The valid indices are 0 to 6. An index of 7 also drops the earlier selection of 1 rather
    // than keeping it.
    QCOMPARE(chart->selectedCategory(), OptionalIndex());
}

void tst_chartwidgets::selectionFollowsItsCategoryName()
{
    auto chart = weekChart();
    chart->show();
    // The selection is given as an index but kept by name: 05-05 moves from index 4 to index 1 and
    // stays selected. When the new categories lack the name, the selection is dropped rather than
    // passed to whatever now has that index.
    chart->setSelectedCategory(4);  // 05-05
    chart->setCategories({"05-04", "05-05", "05-06"});
    QCOMPARE(chart->selectedCategory(), OptionalIndex(1));
    chart->setCategories({"06-01", "06-02"});
    QVERIFY(!chart->selectedCategory());
}

// Bars over a white ground, sampled in their middles: a dimmed bar is paler.
void tst_chartwidgets::barsDimAroundTheEmphasisedOnes()
{
    auto chart = weekChart(CategoryChart::MarkStyle::Bar);
    // The grabbed image needs a known ground, because a dimmed colour is a mix with whatever lies
    // behind it.
    chart->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    chart->setPalette(palette);
    CategoryChart::Selection selection;
    selection.emphasis = CategoryChart::Emphasis::PeakAndSelected;
    // Blue at 0.3 over white keeps blue at 255 and raises red to 255 × 0.7, about 178. The limit
    // of 150 below tells this from full blue, where red is 0.
    selection.dimmedOpacity = 0.3;
    chart->setSelectionStyle(selection);
    chart->show();

    // Sampling 3 points above the baseline hits even a short bar, provided the value is not 0;
    // index 3 has no bar to sample. Each call renders the chart afresh, so it sees the latest
    // selection and style.
    auto barColour = [&chart](int category) {
        const QRectF plot = chart->plotRect();
        // Beside the centre, where the selection's rule runs.
        const QPoint at(int(chart->categoryScale().center(category)) + 4, int(plot.bottom() - 3));
        return chart->grab().toImage().pixelColor(at);
    };
    const QColor full(Qt::blue);
    // Without a selection only the peak (12, the fifth day) stands out.
    QCOMPARE(barColour(4), full);
    QVERIFY(barColour(1).blue() == 255 && barColour(1).red() > 150);
    // Under PeakAndSelected the selected bar joins the peak at full strength, and the others stay
    // dimmed.
    chart->setSelectedCategory(1);
    QCOMPARE(barColour(1), full);
    QCOMPARE(barColour(4), full);
    QVERIFY(barColour(0).red() > 150);

    selection.emphasis = CategoryChart::Emphasis::Selected;
    chart->setSelectionStyle(selection);
    // With Selected the peak loses its exemption while another bar is selected.
    QVERIFY(barColour(4).red() > 150);
    // With nothing selected this style dims nothing, unlike PeakAndSelected, which keeps the
    // others dimmed around the peak.
    chart->setSelectedCategory(std::nullopt);
    QCOMPARE(barColour(4), full);
    QCOMPARE(barColour(0), full);
}

void tst_chartwidgets::seriesFadeInAndOut()
{
    auto chart = weekChart();
    chart->show();
    // The chart has to be visible before the animated change, because a hidden one applies it at
    // once, as the end of this test shows.
    QVERIFY(QTest::qWaitForWindowExposed(chart.get(), PellixTest::patienceMs));
    const ValueScale before = chart->valueScale();
    QCOMPARE(before.upper, 12.0);

    // The new list replaces the old one: Sent fades out while Failed fades in, and the peak of 30
    // moves the upper end from 12 to 30.
    chart->setSeries({series("Failed", Qt::red, CategoryChart::MarkStyle::Line, {30, 0, 0, 0, 0, 0, 1})}, true);
    QVERIFY(chart->isAnimating());
    // The axis slides from the old scale towards the new one.
    QVERIFY(chart->valueScale().upper < 30.0);
    QVERIFY(!chart->grab().isNull());
    // This keeps processing events while it waits; a plain check would leave the animation no
    // chance to advance.
    QTRY_VERIFY(!chart->isAnimating());
    QCOMPARE(chart->valueScale().upper, 30.0);

    // Unanimated, or while hidden, the change is immediate.
    chart->setSeries({}, false);
    QVERIFY(!chart->isAnimating());
    chart->hide();
    chart->setSeries({series("Sent", Qt::blue, CategoryChart::MarkStyle::Line, {1})}, true);
    QVERIFY(!chart->isAnimating());
}

void tst_chartwidgets::readsAsATable()
{
    auto chart = weekChart();
    chart->setCategoryTitle("Date");
    // The 1234 shows whether thousands are separated, and the Sent series is one value short of
    // the seven categories, which leaves its last cell without a figure.
    chart->setSeries({series("Delivered", Qt::green, CategoryChart::MarkStyle::Line, {1, 2, 3, 4, 5, 6, 1234}),
                      series("Sent", Qt::gray, CategoryChart::MarkStyle::Line, {0, 0, 0, 0, 0, 0})});
    chart->setAccessibleName("Daily Delivery Status");
    chart->show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart.get());
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Daily Delivery Status"));
    QAccessibleTableInterface* table = iface->tableInterface();
    QVERIFY(table);
    // There is one row per category and one column per series, plus a first column for the
    // category names: 7 × 3 = 21 cells.
    QCOMPARE(table->rowCount(), 7);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->columnDescription(1), QStringLiteral("Delivered"));
    QCOMPARE(table->rowDescription(6), QStringLiteral("05-07"));
    QCOMPARE(iface->childCount(), 21);

    QAccessibleInterface* cell = table->cellAt(6, 1);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("1,234"));
    QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("Delivered, 05-07: 1,234"));
    QCOMPARE(cell->parent(), iface);
    // Children are numbered row by row, so row 6, column 1 is 6 × 3 + 1 = 19.
    QCOMPARE(iface->indexOfChild(cell), 6 * 3 + 1);
    // A value the series does not have.
    QCOMPARE(table->cellAt(6, 2)->text(QAccessible::Name), QStringLiteral("—"));
    // The row header, and the cell sits over its day's slot.
    QCOMPARE(cell->tableCellInterface()->rowHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("05-07"));
    // Accessible rectangles are in screen coordinates and have to be mapped back before the
    // chart's own scale can read them.
    const QRect slot = cell->rect();
    const int slotCentre = chart->mapFromGlobal(slot.center()).x();
    QCOMPARE(chart->categoryScale().indexAt(slotCentre), OptionalIndex(6));
    // The same point asked of the table answers with the category's cell, not the Delivered cell
    // whose rectangle it came from.
    QCOMPARE(iface->childAt(slot.center().x(), slot.center().y())->text(QAccessible::Name), QStringLiteral("05-07"));
    // Rows end at 6, so a row past the end gives no cell.
    QVERIFY(!table->cellAt(7, 0));
}

void tst_chartwidgets::tableFollowsNewFigures()
{
    auto chart = weekChart();
    chart->show();
    QAccessibleTableInterface* table = tableOf(chart.get());
    // The cell is fetched once and kept across the changes below: it has to read the chart's
    // current figures when asked, not a copy from when it was made.
    QAccessibleInterface* cell = table->cellAt(6, 1);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("5"));
    chart->setSeries({series("Sent", Qt::blue, CategoryChart::MarkStyle::Line, {1, 1, 1, 1, 1, 1, 8})});
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("8"));
    // The object for row 6 must still exist after its row is gone, since isValid is then called on
    // it.
    chart->setCategories({"05-01"});
    QCOMPARE(table->rowCount(), 1);
    // The cell of a row that is gone is no longer valid.
    QVERIFY(!cell->isValid());
}

void tst_chartwidgets::ringHighlightsASlice()
{
    RingChart ring("Status", "Share");
    ring.resize(150, 150);
    ring.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    ring.setPalette(palette);
    RingChart::Style style;
    style.innerRatio = 0.81;
    style.highlightedInnerRatio = 0.76;
    style.inset = 1;
    ring.setStyle(style);
    // The values 3 and 1 give sectors of 270° and 90°, so 135° and 315° on the clock are their
    // middles.
    ring.setSlices({{"a", "A", 3, "75.0%", Qt::red}, {"b", "B", 1, "25.0%", Qt::blue}});
    ring.show();

    // A point between the two inner radii, in the middle of each sector.
    auto at = [&ring](double clockDegrees) {
        // The outer radius is 75. The inner one is 0.81 × 75 = 60.75 normally and 57 when
        // highlighted, so a sample at about 58.9 is hole before and ring after.
        const double r = 75 * 0.785;
        const double radians = qDegreesToRadians(clockDegrees);
        // Clock angles start at twelve and run clockwise, and y grows downwards: sine gives x and
        // minus cosine gives y.
        const QPoint p(int(75 + r * std::sin(radians)), int(75 - r * std::cos(radians)));
        return ring.grab().toImage().pixelColor(p);
    };
    QCOMPARE(at(135), QColor(Qt::white));  // the hole, before highlighting
    ring.setHighlighted(QStringLiteral("a"));
    // The inner radius changes gradually, so the pixels mean nothing until the animation has
    // ended.
    QTRY_VERIFY(!ring.isAnimating());
    QCOMPARE(at(135), QColor(Qt::red));    // the highlighted sector grew inwards
    QCOMPARE(at(315), QColor(Qt::white));  // the other did not
    ring.setHighlighted(std::nullopt);
    QTRY_VERIFY(!ring.isAnimating());
    QCOMPARE(at(135), QColor(Qt::white));
}

void tst_chartwidgets::ringTableListsItsSectors()
{
    RingChart ring("Status", "Messages");
    ring.resize(190, 190);
    ring.setSlices({{"a", "Delivered", 9, "9", Qt::red}, {"b", "Sent", 0, "0", Qt::blue}, {"c", "Failed", 1, "1", Qt::green}});
    // The slice with 0 gets no sector and no table row either, so row 1 is Failed, the third
    // slice.
    QCOMPARE(ring.sectors().size(), 2);
    QCOMPARE(ring.sectors().last().end(), 360.0);
    QAccessibleTableInterface* table = tableOf(&ring);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Failed"));
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("1"));

    // Inside a card that speaks for it, the ring keeps quiet.
    ring.setHiddenFromAccessibility(true);
    // The ring has to disappear as a whole: the state marks it invisible, and no cells are left
    // for a reader to step into.
    QVERIFY(QAccessible::queryAccessibleInterface(&ring)->state().invisible);
    QCOMPARE(QAccessible::queryAccessibleInterface(&ring)->childCount(), 0);
}

void tst_chartwidgets::stackedBarsPerRow()
{
    StackedBarChart chart("Sender");
    chart.setSeries({{"Delivered", Qt::green}, {"Failed", Qt::red}});
    // The second row has one value for two series, and its shortened name comes with the full one,
    // which is what the table reads out.
    chart.setRows({{"SHOP", "", {30, 10}}, {"A very long sender na…", "A very long sender name indeed", {5}}});
    chart.resize(500, 180);
    chart.show();
    // The scale covers the sum of a row, 30 + 10 = 40, not its largest single value.
    QCOMPARE(chart.valueScale().upper, 40.0);
    const QList<QList<QRectF>> rects = chart.segmentRects();
    QCOMPARE(rects.size(), 2);
    const QRectF plot = chart.plotRect();
    QCOMPARE(rects[0][0].left(), plot.left());
    QCOMPARE(rects[0][1].right(), plot.right());  // the longest bar reaches the scale's end
    QCOMPARE(rects[1][1].width(), 0.0);           // a missing value counts as 0
    QCOMPARE(rects[0][0].height(), 16.0);
    QVERIFY(rects[0][0].bottom() < rects[1][0].top());

    QAccessibleTableInterface* table = tableOf(&chart);
    // One column for the sender and one for each of the two series.
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("A very long sender name indeed"));
    // A missing value reads as 0 here, to match its empty segment, while the category chart reads
    // a dash for one.
    QCOMPARE(table->cellAt(1, 2)->text(QAccessible::Name), QStringLiteral("0"));
    QVERIFY(!chart.grab().isNull());
}

// A count no server should send (2^63 and more) reads as the largest count,
// never as what a cast out of range happens to give.
void tst_chartwidgets::countsPastTheIntegerRange()
{
    const QString largest = QStringLiteral("9,223,372,036,854,775,807");
    const QString lowest = QStringLiteral("-9,223,372,036,854,775,808");
    auto chart = weekChart();
    // 2^63 is one above the largest 64-bit integer and exact as a double, so it is the first value
    // that no longer fits. Converting such a double to an integer is undefined in C++, so the
    // limits have to be applied before the conversion.
    chart->setSeries({series("Sent", Qt::blue, CategoryChart::MarkStyle::Bar, {9223372036854775808.0, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()})});
    chart->show();
    // Painting has to cope with a scale of this size as well, not just the text of the cells.
    QVERIFY(!chart->grab().isNull());
    QCOMPARE(tableOf(chart.get())->cellAt(0, 1)->text(QAccessible::Name), largest);
    QCOMPARE(tableOf(chart.get())->cellAt(1, 1)->text(QAccessible::Name), largest);
    QCOMPARE(tableOf(chart.get())->cellAt(2, 1)->text(QAccessible::Name), lowest);

    StackedBarChart bars("Sender");
    bars.setSeries({{"Delivered", Qt::green}});
    // The stacked chart formats its own counts and sums its rows, so it gets a check of its own.
    bars.setRows({{"SHOP", "", {1e300}}});
    bars.resize(500, 180);
    bars.show();
    QVERIFY(!bars.grab().isNull());
    QCOMPARE(tableOf(&bars)->cellAt(0, 1)->text(QAccessible::Name), largest);
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(tst_chartwidgets)
#include "tst_chartwidgets.moc"
