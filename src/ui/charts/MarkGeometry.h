#pragma once

#include "ui/charts/BandScale.h"
#include "ui/charts/ValueScale.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <optional>

// Where the marks of a chart stand, in the chart's own coordinates. `bottom`
// and `top` (or `left` and `right`) are the pixels of the value scale's lower
// and upper ends; values map linearly between them.

// Value i goes to slot slotOf[i] (slot i when slotOf is empty; a value whose
// slot is out of range gets no mark: it is skipped in points and an empty
// rectangle in bars).
struct SlotMapping
{
    QList<int> slotOf;

    int slot(int valueIndex) const { return slotOf.isEmpty() ? valueIndex : slotOf.value(valueIndex, -1); }
};

// Categories named by labels, where equal labels share one category: the
// distinct labels in order of first appearance, and the category of each label.
struct Categories
{
    QStringList names;
    SlotMapping mapping;

    static Categories fromLabels(const QStringList& labels);
};

// One vertical bar per value, from the baseline (0) to the value (downwards
// for a negative one), `widthFraction` of a slot wide and centred in it. A
// value of 0 gives a bar of no height on the baseline.
QList<QRectF> barRects(const QList<double>& values, const BandScale& x, const ValueScale& y, double bottom,
                       double top, double widthFraction, const SlotMapping& mapping = {});

// One point per value at its slot's centre.
QList<QPointF> pointPositions(const QList<double>& values, const BandScale& x, const ValueScale& y, double bottom,
                              double top, const SlotMapping& mapping = {});

// Horizontal bars stacked from 0 rightwards, one bar per row (rows stand in
// the slots of `y`, the first at the top), `thickness` high; each row's
// segments follow its values in order. Negative values count as 0. Result:
// per row, one rectangle per value (of no width for 0).
QList<QList<QRectF>> stackedBarRects(const QList<QList<double>>& rows, const BandScale& y, const ValueScale& x,
                                     double left, double right, double thickness);

// The first rectangle holding the point, each rectangle closed on its leading
// and top edges and open on the trailing and bottom ones, so neighbours that
// share an edge never both claim it; empty rectangles hold nothing.
std::optional<int> rectIndexAt(const QList<QRectF>& rects, const QPointF& point);

// The first position of the largest value, when that value is above 0.
std::optional<int> peakIndex(const QList<double>& values);
