// The chart layer's geometry without widgets: value scales and their ticks,
// slots and labels, bars, points and stacked segments, the monotone curve,
// ring sectors, hit-testing at the edges of marks, and tooltip placement.
#include "ui/charts/BandScale.h"
#include "ui/charts/CurvePaths.h"
#include "ui/charts/MarkGeometry.h"
#include "ui/charts/RingGeometry.h"
#include "ui/charts/TooltipPlacement.h"
#include "ui/charts/ValueScale.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QTest>

#include <cmath>
#include <limits>

using Doubles = QList<double>;
using Rects = QList<QRectF>;
using Points = QList<QPointF>;
using Sectors = QList<RingSector>;
using OptionalIndex = std::optional<int>;

// Qt Test stores the cells of a data row by meta type, so a type used as a column is declared
// here, at global scope and ahead of the first addColumn that names it.
Q_DECLARE_METATYPE(OptionalIndex)
Q_DECLARE_METATYPE(TooltipSide)

namespace {

// The tolerance is absolute, which also works around 0: the bar rows expect a top of 0 and a
// height of 0, where a relative tolerance would shrink to nothing. It absorbs the rounding of
// shares such as 0.7, which has no exact binary form.
bool fuzzyEqual(const QRectF& a, const QRectF& b)
{
    // A NaN on either side makes the comparison false, so a rectangle with a broken coordinate
    // counts as different.
    auto near = [](qreal x, qreal y) { return std::abs(x - y) < 1e-9; };
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) && near(a.height(), b.height());
}

// A plot 100 wide from x 10 and 200 high from y 0 (bottom at 200), with a
// value scale from 0 to 10.
constexpr double plotBottom = 200;
// Widget y grows downwards, so the bottom is the larger number. Passed as bottom then top, the
// scale puts a value v at 200 - 20 × v: 0 at 200, 5 at 100 and 10 at 0.
constexpr double plotTop = 0;
ValueScale zeroToTen()
{
    return ValueScale::nice(0, 10, 6, true);
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot once for each row of
// the table its _data partner fills. Slots named like the free function they test hide it inside
// the class, hence the leading :: in some calls below.
class tst_chartgeometry : public QObject
{
    Q_OBJECT

private slots:
    void niceTicks_data();
    void niceTicks();
    void extremeValuesKeepAFiniteScale();
    void mapsValuesLinearly();
    void slotsAndTheirEdges_data();
    void slotsAndTheirEdges();
    void labelStrides_data();
    void labelStrides();
    void categoriesShareEqualLabels();
    void bars_data();
    void bars();
    void pointsAtSlotCentres_data();
    void pointsAtSlotCentres();
    void stackedSegments();
    void rectHitTestingAtEdges_data();
    void rectHitTestingAtEdges();
    void peaks_data();
    void peaks();
    void monotoneCurveNeverOvershoots_data();
    void monotoneCurveNeverOvershoots();
    void curvePathsForFewPoints();
    void strokeSegments_data();
    void strokeSegments();
    void flattenedCurveFollowsTheCurve();
    void ringSectors_data();
    void ringSectors();
    void sectorPaths();
    void sectorHitTestingAtEdges_data();
    void sectorHitTestingAtEdges();
    void tooltipPlacement_data();
    void tooltipPlacement();
};

// The expected steps are 1, 2 or 5 times a power of ten, and the outer ticks lie on or beyond the
// values: 87 takes steps of 20 and ends at 100. The desired number is a target, not a limit: 0 to
// 0.9 with 5 desired gets 6 ticks, while 0 to 1 in whole numbers gets 2.
void tst_chartgeometry::niceTicks_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("desired");
    QTest::addColumn<bool>("integral");
    QTest::addColumn<Doubles>("ticks");

    QTest::newRow("small counts") << 0.0 << 3.0 << 5 << true << Doubles{0, 1, 2, 3};
    QTest::newRow("one message") << 0.0 << 1.0 << 5 << true << Doubles{0, 1};
    QTest::newRow("small fractions") << 0.0 << 0.9 << 5 << false << Doubles{0, 0.2, 0.4, 0.6, 0.8, 1.0};
    // In binary doubles 3 × 0.1 is 0.30000000000000004, as is adding 0.1 three times. The lists
    // are compared without a tolerance, so the ticks have to be the doubles nearest to 0.1, 0.2
    // and 0.3.
    QTest::newRow("tenths stay exact") << 0.0 << 0.3 << 4 << false << Doubles{0, 0.1, 0.2, 0.3};
    QTest::newRow("a day's traffic") << 0.0 << 87.0 << 5 << true << Doubles{0, 20, 40, 60, 80, 100};
    QTest::newRow("large") << 0.0 << 1234567.0 << 4 << true << Doubles{0, 500000, 1000000, 1500000};
    // A series of zeros has no span to divide into steps. The domain opens to 0…1, in one step for
    // counts and in fifths for amounts.
    QTest::newRow("zero series, counts") << 0.0 << 0.0 << 5 << true << Doubles{0, 1};
    QTest::newRow("zero series, amounts") << 0.0 << 0.0 << 5 << false << Doubles{0, 0.2, 0.4, 0.6, 0.8, 1.0};
    // Equal values have no span either, but the baseline supplies one: 7…7 becomes 0…7, and steps
    // of 2 carry it to 8.
    QTest::newRow("all equal") << 7.0 << 7.0 << 5 << true << Doubles{0, 2, 4, 6, 8};
    // A maximum that falls on a tick ends the scale there, with no spare step up to 50.
    QTest::newRow("all equal, exact tick") << 40.0 << 40.0 << 5 << true << Doubles{0, 10, 20, 30, 40};
    QTest::newRow("negative reaches below 0") << -12.0 << 30.0 << 5 << false << Doubles{-20, -10, 0, 10, 20, 30};
    // With negative values the baseline is the upper end, so -3…-3 widens upwards to 0.
    QTest::newRow("all negative ends at 0") << -3.0 << -3.0 << 5 << true << Doubles{-3, -2, -1, 0};
    QTest::newRow("not a number counts as 0") << qQNaN() << 4.0 << 5 << true << Doubles{0, 1, 2, 3, 4};
}

void tst_chartgeometry::niceTicks()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, desired);
    QFETCH(bool, integral);
    QFETCH(Doubles, ticks);

    const ValueScale scale = ValueScale::nice(minimum, maximum, desired, integral);
    QCOMPARE(scale.ticks, ticks);
    // Every row expects at least two ticks, so first() and last() are valid on the expected list.
    // The ends of the domain are themselves ticks, so the axis has a label at both ends.
    QCOMPARE(scale.lower, ticks.first());
    QCOMPARE(scale.upper, ticks.last());
    // The domain holds every value and the baseline.
    QVERIFY(scale.lower <= std::min(0.0, std::isnan(minimum) ? 0.0 : minimum));
    // NaN appears in the table only as a minimum, so this side needs no guard. For the
    // all-negative row the bound is max(0, -3) = 0.
    QVERIFY(scale.upper >= std::max(0.0, maximum));
    // Counts have no fractions, so a tick such as 0.5 would label a value that cannot occur.
    if (integral)
        for (double tick : scale.ticks)
            QCOMPARE(tick, std::round(tick));
}

// From -largest to largest the plain difference overflows to infinity, and a step derived from it
// would be infinite too.
void tst_chartgeometry::extremeValuesKeepAFiniteScale()
{
    constexpr double largest = std::numeric_limits<double>::max();
    const ValueScale scale = ValueScale::nice(-largest, largest, 5, true);
    // The exact ticks are left open here. Two is the least that can span a domain, and the upper
    // bound catches a step far too small for the range.
    QVERIFY(scale.ticks.size() >= 2 && scale.ticks.size() <= 12);
    for (double tick : scale.ticks)
        QVERIFY(std::isfinite(tick));
    QVERIFY(scale.lower < 0 && scale.upper > 0);
    // A finite span is at most the largest double, half of what these two values need. The domain
    // therefore cannot cover both of them, as niceTicks demands of ordinary values; it has to stay
    // usable for mapping instead.
    QVERIFY(std::isfinite(scale.upper - scale.lower));
}

void tst_chartgeometry::mapsValuesLinearly()
{
    // The order of the values does not matter: the largest, 10, sets the upper end, and 0 is the
    // lower end.
    const ValueScale scale = ValueScale::forValues({3, 10, 0, 7}, 6, true);
    QCOMPARE(scale.upper, 10.0);
    // The second argument is the position of the lower end and the third that of the upper end, so
    // a larger value gets a smaller y. For 2.5 that is 200 + 0.25 × (0 - 200) = 150.
    QCOMPARE(scale.map(0, 200, 0), 200.0);
    QCOMPARE(scale.map(10, 200, 0), 0.0);
    QCOMPARE(scale.map(2.5, 200, 0), 150.0);
    // With no values the scale is the same 0…1 as for a series of zeros, so an empty chart still
    // has an axis.
    QCOMPARE(ValueScale::forValues({}, 5, true).ticks, (Doubles{0, 1}));

    // Half way between two scales: the domain is half way, the ticks those of the nearer end.
    const ValueScale small = ValueScale::nice(0, 10, 6, true);
    const ValueScale large = ValueScale::nice(0, 100, 6, true);
    // The upper end is 10 + 0.5 × (100 - 10) = 55, which is a tick of neither scale. At exactly
    // one half the ticks are already those of the target; at 0.2 they are still those of the
    // start.
    const ValueScale mid = small.interpolated(large, 0.5);
    QCOMPARE(mid.upper, 55.0);
    QCOMPARE(mid.ticks, large.ticks);
    QCOMPARE(small.interpolated(large, 0.2).ticks, small.ticks);
}

void tst_chartgeometry::slotsAndTheirEdges_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<OptionalIndex>("index");

    // Four slots of 25 from x 10 to 110.
    QTest::newRow("before the first edge") << 9.99 << OptionalIndex();
    // A slot owns its leading edge and not its trailing one, so a position on a shared edge has
    // one answer: 35 belongs to slot 1.
    QTest::newRow("first edge") << 10.0 << OptionalIndex(0);
    QTest::newRow("just before the second slot") << 34.99 << OptionalIndex(0);
    QTest::newRow("a slot's leading edge is its own") << 35.0 << OptionalIndex(1);
    QTest::newRow("centre") << 72.5 << OptionalIndex(2);
    // The last edge is the exception. Nothing follows it, so 110 counts as part of slot 3 instead
    // of falling outside a plot it still touches.
    QTest::newRow("last edge") << 110.0 << OptionalIndex(3);
    QTest::newRow("past the last edge") << 110.01 << OptionalIndex();
    // Comparisons with NaN are false, so a check that merely asks whether the position is below
    // the start or past the end would let it through to the division.
    QTest::newRow("not a number") << qQNaN() << OptionalIndex();
}

void tst_chartgeometry::slotsAndTheirEdges()
{
    QFETCH(double, position);
    QFETCH(OptionalIndex, index);

    // The fields are start, length and number of slots: 100 / 4 = 25 per slot, with centres at 10
    // + 12.5 = 22.5 and 10 + 87.5 = 97.5.
    const BandScale band{10, 100, 4};
    QCOMPARE(band.slotWidth(), 25.0);
    QCOMPARE(band.center(0), 22.5);
    QCOMPARE(band.center(3), 97.5);
    QCOMPARE(band.indexAt(position), index);
    // Without slots there is nothing to hit, even at 50, well inside the length. The extra
    // parentheses keep the preprocessor from splitting the macro's arguments at the commas between
    // the braces.
    QCOMPARE((BandScale{10, 100, 0}.indexAt(50)), OptionalIndex());
}

void tst_chartgeometry::labelStrides_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("desired");
    QTest::addColumn<QList<int>>("labelled");

    QTest::newRow("none") << 0 << 8 << QList<int>{};
    QTest::newRow("one") << 1 << 8 << QList<int>{0};
    QTest::newRow("7 of 8: every one") << 7 << 8 << QList<int>{0, 1, 2, 3, 4, 5, 6};
    // The stride is the count over the desired number, rounded up, which keeps the labels at or
    // below that number. 9 / 8 gives 2 and five labels, 30 / 8 = 3.75 gives 4 and eight labels;
    // rounding down would label all 9, or 10 of the 30.
    QTest::newRow("9 of 8: every second") << 9 << 8 << QList<int>{0, 2, 4, 6, 8};
    QTest::newRow("30 of 8: every fourth") << 30 << 8 << QList<int>{0, 4, 8, 12, 16, 20, 24, 28};
    QTest::newRow("90 of 8: every twelfth") << 90 << 8 << QList<int>{0, 12, 24, 36, 48, 60, 72, 84};
    QTest::newRow("30 of 10: every third") << 30 << 10 << QList<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27};
}

void tst_chartgeometry::labelStrides()
{
    QFETCH(int, count);
    QFETCH(int, desired);
    QFETCH(QList<int>, labelled);
    // The stride is checked through the indices it produces, so a stride for an empty axis may be
    // whatever yields an empty list.
    QCOMPARE(labelledIndices(count, labelStride(count, desired)), labelled);
}

void tst_chartgeometry::categoriesShareEqualLabels()
{
    // Names are kept in order of first appearance, and slotOf has one entry per label passed in.
    // The third label repeats the first and shares slot 0, so five labels make four categories.
    // The empty label is a category like the others.
    const Categories c = Categories::fromLabels({"05-01", "05-02", "05-01", "", "05-03"});
    QCOMPARE(c.names, (QStringList{"05-01", "05-02", "", "05-03"}));
    QCOMPARE(c.mapping.slotOf, (QList<int>{0, 1, 0, 2, 3}));
    QCOMPARE(c.mapping.slot(2), 0);
    // An index past a filled mapping has no slot and gives -1, whereas an empty mapping is the
    // identity and gives 9 for 9. pointsAtSlotCentres relies on the latter when it passes an empty
    // slotOf.
    QCOMPARE(c.mapping.slot(9), -1);
    QCOMPARE(SlotMapping{}.slot(9), 9);
}

void tst_chartgeometry::bars_data()
{
    QTest::addColumn<Doubles>("values");
    QTest::addColumn<Rects>("rects");

    // Slots of 25 from x 10; bars 70 % of a slot (17.5) wide; 20 points per unit.
    QTest::newRow("empty") << Doubles{} << Rects{};
    // A single value gets the whole width of 100 as its slot, so the bar is 70 wide around x 60.
    // The value 5 is 100 points high, from y 100 to 200.
    QTest::newRow("one point") << Doubles{5} << Rects{QRectF(10 + 50 - 35, 100, 70, 100)};
    // The first bar starts at 22.5 - 8.75 = 13.75, and its value 2 stands 40 high. The 0 keeps a
    // rectangle of no height on the baseline, so a position in the result is still the position of
    // its value.
    QTest::newRow("peak")
        << Doubles{2, 10, 0, 4}
        << Rects{QRectF(13.75, 160, 17.5, 40), QRectF(38.75, 0, 17.5, 200), QRectF(63.75, 200, 17.5, 0),
                 QRectF(88.75, 120, 17.5, 80)};
    // Here the scale is -10…10 over 200 points, 10 per unit, with the baseline at y 100. So -5
    // covers 100 to 150 and 5 covers 50 to 100, both with positive heights. Two slots of 50 give
    // bars 35 wide, the first from 35 - 17.5.
    QTest::newRow("negative hangs below the baseline")
        << Doubles{-5, 5} << Rects{QRectF(17.5, 100, 35, 50), QRectF(67.5, 50, 35, 50)};
}

void tst_chartgeometry::bars()
{
    QFETCH(Doubles, values);
    QFETCH(Rects, rects);

    const BandScale band{10, 100, int(values.size())};
    // The value -5 is what selects the symmetric scale. A new row with some other negative value
    // would be measured on 0…10 unless it also contains -5.
    const ValueScale scale = values.contains(-5) ? ValueScale::nice(-10, 10, 3, true) : zeroToTen();
    const Rects got = barRects(values, band, scale, plotBottom, plotTop, 0.7);
    // The sizes are compared first because the loop runs over the result and indexes the expected
    // list with it.
    QCOMPARE(got.size(), rects.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(fuzzyEqual(got[i], rects[i]), qPrintable(QStringLiteral("bar %1").arg(i)));
}

void tst_chartgeometry::pointsAtSlotCentres_data()
{
    QTest::addColumn<Doubles>("values");
    QTest::addColumn<QList<int>>("slotOf");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<Points>("points");

    QTest::newRow("empty") << Doubles{} << QList<int>{} << 0 << Points{};
    QTest::newRow("one point") << Doubles{10} << QList<int>{} << 1 << Points{QPointF(60, 0)};
    // Three values in four slots leave the last slot without a point. The points stay at the
    // centres of their own slots rather than spreading over the width.
    QTest::newRow("peak") << Doubles{0, 10, 5} << QList<int>{} << 4
                          << Points{QPointF(22.5, 200), QPointF(47.5, 0), QPointF(72.5, 100)};
    // Two slots of 50 put the centre of slot 1 at 85. The first two values share it, one above the
    // other, and the third is dropped because slot 7 does not exist.
    QTest::newRow("shared and missing slots") << Doubles{1, 2, 3} << QList<int>{1, 1, 7} << 2
                                              << Points{QPointF(85, 180), QPointF(85, 160)};
}

void tst_chartgeometry::pointsAtSlotCentres()
{
    QFETCH(Doubles, values);
    QFETCH(QList<int>, slotOf);
    QFETCH(int, slotCount);
    QFETCH(Points, points);
    QCOMPARE(pointPositions(values, BandScale{10, 100, slotCount}, zeroToTen(), plotBottom, plotTop,
                            SlotMapping{slotOf}),
             points);
}

void tst_chartgeometry::stackedSegments()
{
    // Two senders in two rows of 40 from y 0; the value axis 0…10 over x 100…300.
    const QList<QList<double>> rows{{4, 0, 1}, {0, -3, 10}};
    // Bars 16 thick are centred in rows of 40: 20 - 8 = 12 and 60 - 8 = 52. Along the axis a unit
    // is 20 points, so 4 reaches from 100 to 180 and the 1 after it from 180 to 200. Zero-width
    // segments stay in the list, so a position in a row still names its series.
    const auto segments = stackedBarRects(rows, BandScale{0, 80, 2}, zeroToTen(), 100, 300, 16);
    QCOMPARE(segments.size(), 2);
    QCOMPARE(segments[0], (Rects{QRectF(100, 12, 80, 16), QRectF(180, 12, 0, 16), QRectF(180, 12, 20, 16)}));
    // A negative count adds nothing.
    QCOMPARE(segments[1], (Rects{QRectF(100, 52, 0, 16), QRectF(100, 52, 0, 16), QRectF(100, 52, 200, 16)}));
    // No rows give no segments, although the axis and the bar thickness are valid.
    QVERIFY(stackedBarRects({}, BandScale{0, 80, 0}, zeroToTen(), 100, 300, 16).isEmpty());
}

void tst_chartgeometry::rectHitTestingAtEdges_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<OptionalIndex>("index");

    // Two segments sharing the edge x 50, and an empty one on it.
    QTest::newRow("leading edge") << QPointF(10, 5) << OptionalIndex(0);
    QTest::newRow("top edge") << QPointF(20, 0) << OptionalIndex(0);
    // A rectangle holds its left and top edges but not its right and bottom ones. At x 50 the
    // first has ended, the empty one covers nothing, and index 2 begins. QRectF::contains counts
    // points on the edges as inside, so it would not give this answer.
    QTest::newRow("shared edge goes to the later") << QPointF(50, 5) << OptionalIndex(2);
    QTest::newRow("just before the shared edge") << QPointF(49.9, 5) << OptionalIndex(0);
    QTest::newRow("trailing edge is outside") << QPointF(90, 5) << OptionalIndex();
    QTest::newRow("bottom edge is outside") << QPointF(20, 16) << OptionalIndex();
    QTest::newRow("above") << QPointF(20, -0.1) << OptionalIndex();
}

void tst_chartgeometry::rectHitTestingAtEdges()
{
    QFETCH(QPointF, point);
    QFETCH(OptionalIndex, index);
    const Rects rects{QRectF(10, 0, 40, 16), QRectF(50, 0, 0, 16), QRectF(50, 0, 40, 16)};
    QCOMPARE(rectIndexAt(rects, point), index);
}

void tst_chartgeometry::peaks_data()
{
    QTest::addColumn<Doubles>("values");
    QTest::addColumn<OptionalIndex>("peak");

    QTest::newRow("empty") << Doubles{} << OptionalIndex();
    // A peak has to be above 0, so a quiet series has no bar to single out.
    QTest::newRow("all zero") << Doubles{0, 0, 0} << OptionalIndex();
    QTest::newRow("one point") << Doubles{3} << OptionalIndex(0);
    // The 5 at index 3 does not replace the equal one at index 1, so only a strictly larger value
    // may take over.
    QTest::newRow("ties go to the earliest") << Doubles{1, 5, 2, 5} << OptionalIndex(1);
    QTest::newRow("negatives are no peak") << Doubles{-1, -2} << OptionalIndex();
}

void tst_chartgeometry::peaks()
{
    QFETCH(Doubles, values);
    QFETCH(OptionalIndex, peak);
    QCOMPARE(peakIndex(values), peak);
}

void tst_chartgeometry::monotoneCurveNeverOvershoots_data()
{
    QTest::addColumn<Points>("points");

    QTest::newRow("flat") << Points{{0, 50}, {10, 50}, {20, 50}, {30, 50}};
    QTest::newRow("step up") << Points{{0, 100}, {10, 100}, {20, 0}, {30, 0}};
    QTest::newRow("lone peak") << Points{{0, 100}, {10, 100}, {20, 0}, {30, 100}, {40, 100}};
    QTest::newRow("rising unevenly") << Points{{0, 100}, {10, 99}, {20, 60}, {30, 58}, {40, 0}};
    QTest::newRow("zig-zag") << Points{{0, 0}, {10, 100}, {20, 0}, {30, 100}};
    // The gaps are 1, 39 and 1 wide with slopes of -100, about 0.26 and 90. Averaging the first
    // two gives about -50; over a third of the long gap, 13, that would put a control point some
    // 650 outside its neighbours. Tangents have to be limited by the flatter side.
    QTest::newRow("uneven spacing") << Points{{0, 100}, {1, 0}, {40, 10}, {41, 100}};
}

// Between two neighbours a cubic stays within their values when both of its
// control points do: then a day with no messages never dips below the axis.
void tst_chartgeometry::monotoneCurveNeverOvershoots()
{
    QFETCH(Points, points);
    const QPainterPath path = monotoneLinePath(points);
    // One element starts the path and each cubic adds three, two controls and an end point: four
    // points make 1 + 3 × 3 = 10 elements.
    QCOMPARE(path.elementCount(), 1 + 3 * (points.size() - 1));
    for (int segment = 0; segment + 1 < points.size(); ++segment) {
        const QPointF a = points[segment];
        const QPointF b = points[segment + 1];
        const double low = std::min(a.y(), b.y());
        const double high = std::max(a.y(), b.y());
        for (int c = 1; c <= 3; ++c) {
            // Element 0 is the start, so segment 0 owns elements 1 to 3 and segment 1 owns 4 to 6.
            // With c at 3 this is the end point of the cubic, itself one of the two bounds.
            const QPainterPath::Element e = path.elementAt(1 + 3 * segment + c - 1);
            QVERIFY2(e.y >= low - 1e-9 && e.y <= high + 1e-9,
                     qPrintable(QStringLiteral("segment %1, control %2 at y %3").arg(segment).arg(c).arg(e.y)));
        }
        // The curve passes through every point.
        QCOMPARE(QPointF(path.elementAt(3 * (segment + 1))), b);
    }
    // A flat stretch stays flat: a turning point has a level tangent.
    if (QTest::currentDataTag() == QByteArray("lone peak")) {
        // There is one tangent per point. Point 2 lies between slopes of -10 and 10, a turning
        // point; point 1 lies between 0 and -10, where any tilt would push the flat stretch off
        // its line.
        const QList<double> m = monotoneTangents(points);
        QCOMPARE(m[2], 0.0);
        QCOMPARE(m[1], 0.0);
    }
}

void tst_chartgeometry::curvePathsForFewPoints()
{
    QVERIFY(monotoneLinePath({}).isEmpty());
    QVERIFY(monotoneAreaPath({}, 100).isEmpty());
    const QPainterPath one = monotoneLinePath({{5, 5}});
    // A single point gives the start of a path but no curve, and no area, since there is no width
    // to fill.
    QCOMPARE(one.elementCount(), 1);
    QVERIFY(monotoneAreaPath({{5, 5}}, 100).isEmpty());

    // Two points: a straight line (controls on the segment).
    const QPainterPath two = monotoneLinePath({{0, 0}, {30, 60}});
    // The controls sit at one and two thirds of the way in x, each on the tangent of its end: 30 /
    // 3 = 10 across and 60 / 3 = 20 down.
    QCOMPARE(QPointF(two.elementAt(1)), QPointF(10, 20));
    QCOMPARE(QPointF(two.elementAt(2)), QPointF(20, 40));

    // The area closes down to the baseline at both ends.
    const QPainterPath area = monotoneAreaPath({{0, 10}, {10, 0}, {20, 20}}, 100);
    // The point (10, 0) is the highest on the curve and has a level tangent, so the area starts at
    // y 0 exactly; an overshoot would make the rectangle taller than 100.
    QCOMPARE(area.boundingRect(), QRectF(0, 0, 20, 100));
    QVERIFY(area.contains(QPointF(10, 90)));
    QVERIFY(!area.contains(QPointF(10, -1)));
}

using Lines = QList<QLineF>;

void tst_chartgeometry::strokeSegments_data()
{
    QTest::addColumn<QPolygonF>("polyline");
    QTest::addColumn<QList<qreal>>("pattern");
    QTest::addColumn<Lines>("lines");

    const QPolygonF straight{QPointF(0, 0), QPointF(20, 0)};
    const QPolygonF corner{QPointF(0, 0), QPointF(3, 0), QPointF(3, 10)};
    // Without a pattern the edges of the polyline come back one by one.
    QTest::newRow("solid") << corner << QList<qreal>{} << Lines{{0, 0, 3, 0}, {3, 0, 3, 10}};
    QTest::newRow("solid skips repeated points")
        << QPolygonF{QPointF(0, 0), QPointF(0, 0), QPointF(4, 0)} << QList<qreal>{} << Lines{{0, 0, 4, 0}};
    // Dashes start at 0, 9 and 18 along the line. The third would reach 23 and is cut at the end,
    // 20.
    QTest::newRow("5 on 4 off") << straight << QList<qreal>{5, 4}
                                << Lines{{0, 0, 5, 0}, {9, 0, 14, 0}, {18, 0, 20, 0}};
    // The dash goes on round the corner; the gap ends 9 along the line.
    QTest::newRow("across a corner") << corner << QList<qreal>{5, 4}
                                     << Lines{{0, 0, 3, 0}, {3, 0, 3, 2}, {3, 6, 3, 10}};
    // A pattern with no length would never advance along the line, so it has to be caught before
    // any walk in dash steps.
    QTest::newRow("all-zero pattern is solid") << straight << QList<qreal>{0, 0} << Lines{{0, 0, 20, 0}};
    QTest::newRow("one point") << QPolygonF{QPointF(1, 1)} << QList<qreal>{5, 4} << Lines{};
    QTest::newRow("empty") << QPolygonF{} << QList<qreal>{} << Lines{};
}

void tst_chartgeometry::strokeSegments()
{
    QFETCH(QPolygonF, polyline);
    QFETCH(QList<qreal>, pattern);
    QFETCH(Lines, lines);
    // Without the :: the name would find this slot, which takes no arguments, instead of the
    // function under test.
    const Lines got = ::strokeSegments(polyline, pattern);
    QCOMPARE(got.size(), lines.size());
    for (int i = 0; i < got.size(); ++i) {
        // manhattanLength adds the distances in x and y, so one bound covers both coordinates of
        // an end. The order of the ends matters: a line running backwards does not match.
        const bool same = (got[i].p1() - lines[i].p1()).manhattanLength() < 1e-9
                       && (got[i].p2() - lines[i].p2()).manhattanLength() < 1e-9;
        QVERIFY2(same, qPrintable(QStringLiteral("line %1").arg(i)));
    }
}

// The flattened curve starts and ends on the first and last points, passes
// through every point and overshoots none.
void tst_chartgeometry::flattenedCurveFollowsTheCurve()
{
    // The points themselves span 0 to 100 and turn at 20 and 95, which gives the curve several
    // places where it could overshoot.
    const Points points{{0, 100}, {15, 20}, {30, 90}, {45, 95}, {60, 0}};
    const QPolygonF flat = monotonePolyline(points);
    // As many corners as points would mean straight lines between them, not a flattened curve.
    QVERIFY(flat.size() > points.size());
    QCOMPARE(flat.first(), points.first());
    QCOMPARE(flat.last(), points.last());
    for (const QPointF& p : points)
        QVERIFY(flat.contains(p));
    // Never below 0 or above 100, like the curve.
    for (const QPointF& corner : flat)
        QVERIFY(corner.y() >= -1e-9 && corner.y() <= 100 + 1e-9);
    QCOMPARE(monotonePolyline({{4, 4}}), QPolygonF{QPointF(4, 4)});
    QVERIFY(monotonePolyline({}).isEmpty());
}

void tst_chartgeometry::ringSectors_data()
{
    QTest::addColumn<Doubles>("values");
    QTest::addColumn<Sectors>("sectors");

    // A sector is the index of its value, its start and its sweep, in degrees clockwise from
    // twelve o'clock. The total is 4, so 1 is 90° and 2 is 180°.
    QTest::newRow("quarters") << Doubles{1, 1, 2}
                              << Sectors{{0, 0, 90}, {1, 90, 90}, {2, 180, 180}};
    QTest::newRow("zero total") << Doubles{0, 0, 0} << Sectors{};
    QTest::newRow("empty") << Doubles{} << Sectors{};
    // The index is that of the value, not of the sector: the only sector in the list carries index
    // 2, which lets callers look up its colour or name.
    QTest::newRow("one status holds everything") << Doubles{0, 0, 7, 0} << Sectors{{2, 0, 360}};
    // The -2 is left out of the total too. 3 and 1 make 4, hence 270° and 90°; counting it would
    // give a total of 2 and sweeps past a full turn.
    QTest::newRow("zeros and negatives get no sector") << Doubles{3, 0, -2, 1}
                                                       << Sectors{{0, 0, 270}, {3, 270, 90}};
    // A share floored at 0.025 beside 0.999: 0.025 ÷ 1.024 of the circle.
    QTest::newRow("floored share") << Doubles{0.999, 0.025}
                                   << Sectors{{0, 0, 360 * 0.999 / 1.024}, {1, 360 * 0.999 / 1.024, 360 * 0.025 / 1.024}};
}

void tst_chartgeometry::ringSectors()
{
    QFETCH(Doubles, values);
    QFETCH(Sectors, sectors);

    const Sectors got = ::ringSectors(values);
    QCOMPARE(got.size(), sectors.size());
    double sum = 0;
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].index, sectors[i].index);
        QCOMPARE(got[i].start, sectors[i].start);
        QVERIFY(qFuzzyCompare(got[i].sweep, sectors[i].sweep));
        // Adding the sweeps separately checks them against the full turn without relying on the
        // starts, which are compared with the neighbouring ends.
        sum += got[i].sweep;
        if (i > 0)
            QCOMPARE(got[i].start, got[i - 1].end());
    }
    // Whatever the shares, the sectors close the full turn exactly.
    if (!got.isEmpty()) {
        QCOMPARE(got.last().end(), 360.0);
        QVERIFY(qFuzzyCompare(sum, 360.0));
    }
}

void tst_chartgeometry::sectorPaths()
{
    const QPointF c(100, 100);
    // A whole ring: its hole stays empty, with or without an inset.
    const QPainterPath ring = sectorPath(c, 75, 60, RingSector{0, 0, 360}, 1);
    // This point is 68 from the centre, between the radii 60 and 75; the one at y 45 is 55 away,
    // in the hole.
    QVERIFY(ring.contains(QPointF(100, 32)));
    QVERIFY(!ring.contains(c));
    QVERIFY(!ring.contains(QPointF(100, 45)));

    // The right half, inset by 2 points on each edge: the edges' neighbourhood stays empty.
    const QPainterPath half = sectorPath(c, 75, 60, RingSector{0, 0, 180}, 2);
    // Both straight edges of this half lie on x 100, one from the centre upwards and one
    // downwards. The point at three o'clock is far from either; (32, 100) is on the side without a
    // sector.
    QVERIFY(half.contains(QPointF(168, 100)));
    QVERIFY(!half.contains(QPointF(32, 100)));
    QVERIFY(!half.contains(QPointF(101, 32)));  // 1 point from the top edge
    QVERIFY(half.contains(QPointF(103, 32)));   // 3 points from it
    QVERIFY(!half.contains(QPointF(101, 168)));

    // A sliver narrower than its inset at the inner radius still closes (its sides meet).
    const QPainterPath sliver = sectorPath(c, 75, 60, RingSector{0, 0, 2.5}, 1.5);
    QVERIFY(!sliver.isEmpty());
    // The sides must stop where they meet; carried on past each other they could reach beyond the
    // centre.
    QVERIFY(sliver.boundingRect().bottom() <= c.y());
    // Too thin for its inset even at the outer radius: nothing.
    QVERIFY(sectorPath(c, 75, 60, RingSector{0, 0, 1}, 1.5).isEmpty());
    // A pie slice (no hole).
    QVERIFY(sectorPath(c, 75, 0, RingSector{0, 90, 90}, 0).contains(QPointF(120, 120)));
}

void tst_chartgeometry::sectorHitTestingAtEdges_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<OptionalIndex>("index");

    // Sectors 0: 0…90, 2: 90…360, centre (100, 100), radii 60…75.
    QTest::newRow("twelve o'clock starts the first") << QPointF(100, 30) << OptionalIndex(0);
    // As with slots, a start belongs to its own sector: exactly 90° is already the second one.
    QTest::newRow("three o'clock starts the next") << QPointF(170, 100) << OptionalIndex(2);
    QTest::newRow("just before three o'clock") << QPointF(170, 99.9) << OptionalIndex(0);
    // Both radii count as part of the ring: 75 and 60 hit, while 75.1 and 59 miss.
    QTest::newRow("outer edge") << QPointF(100, 25) << OptionalIndex(0);
    QTest::newRow("inner edge") << QPointF(100, 40) << OptionalIndex(0);
    QTest::newRow("in the hole") << QPointF(100, 41) << OptionalIndex();
    QTest::newRow("outside") << QPointF(100, 24.9) << OptionalIndex();
    QTest::newRow("nine o'clock") << QPointF(30, 100) << OptionalIndex(2);
    // Just left of twelve the angle has to come out near 360°, not slightly below 0, or no sector
    // would contain it.
    QTest::newRow("just left of twelve") << QPointF(99.9, 30) << OptionalIndex(2);
}

void tst_chartgeometry::sectorHitTestingAtEdges()
{
    QFETCH(QPointF, point);
    QFETCH(OptionalIndex, index);
    // The values make sweeps of 90° and 270°. The 0 has no sector, so the second sector stands at
    // position 1 but answers with its value's index, 2.
    const Sectors sectors = ::ringSectors({1, 0, 3});
    // The inner radius comes first here, 60 before 75, the reverse of the order sectorPath takes.
    QCOMPARE(sectorAt(sectors, QPointF(100, 100), 60, 75, point), index);
}

void tst_chartgeometry::tooltipPlacement_data()
{
    QTest::addColumn<double>("ruleX");
    QTest::addColumn<TooltipSide>("side");
    QTest::addColumn<QRectF>("rect");

    // A 170 × 100 tooltip in a chart 600 × 280, plot top at 10, 8 points from the rule.
    QTest::newRow("trailing") << 100.0 << TooltipSide::Trailing << QRectF(108, 10, 170, 100);
    QTest::newRow("leading") << 400.0 << TooltipSide::Leading << QRectF(222, 10, 170, 100);
    // Unmoved it would start at 100 - 8 - 170 = -78. Pushed in to 0 it covers the rule: staying
    // inside the chart comes before staying on its side.
    QTest::newRow("leading, pushed in from the left") << 100.0 << TooltipSide::Leading << QRectF(0, 10, 170, 100);
    // Its right edge would be at 558 + 170 = 728, so it moves back to 600 - 170 = 430.
    QTest::newRow("trailing, pushed in from the right") << 550.0 << TooltipSide::Trailing << QRectF(430, 10, 170, 100);
    // Above centres the tooltip on the rule, 300 - 85 = 215. Its top would be 10 - 8 - 100 = -98,
    // so it drops to 0 and overlaps the plot.
    QTest::newRow("above, pushed down into the chart") << 300.0 << TooltipSide::Above << QRectF(215, 0, 170, 100);
    QTest::newRow("above, at the right edge") << 595.0 << TooltipSide::Above << QRectF(430, 0, 170, 100);
}

void tst_chartgeometry::tooltipPlacement()
{
    QFETCH(double, ruleX);
    QFETCH(TooltipSide, side);
    QFETCH(QRectF, rect);
    // For the oversized tooltip below, the right limit is 600 - 700 = -100; the left and top
    // limits have to win over it, so that its start stays visible. The last check has room to
    // spare: 300 - 50 = 250 across and 60 - 4 - 40 = 16 down.
    const QRectF bounds(0, 0, 600, 280);
    QCOMPARE(placeTooltip(QSizeF(170, 100), ruleX, 10, side, 8, bounds), rect);
    // Larger than the chart: kept at its top-left corner.
    QCOMPARE(placeTooltip(QSizeF(700, 300), ruleX, 10, side, 8, bounds).topLeft(), QPointF(0, 0));
    // With room above the plot it stands there.
    QCOMPARE(placeTooltip(QSizeF(100, 40), 300, 60, TooltipSide::Above, 4, bounds), QRectF(250, 16, 100, 40));
}

// No application object is created, which is enough for plain geometry. A test that needs a widget
// or a font would need another main macro.
QTEST_APPLESS_MAIN(tst_chartgeometry)
#include "tst_chartgeometry.moc"
