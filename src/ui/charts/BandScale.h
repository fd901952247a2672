#pragma once

#include <QList>

#include <optional>

// Equal slots side by side along one axis, one per category (a day, an hour,
// a sender): slot i spans [start + i·w, start + (i+1)·w) with w = length / count,
// and its mark stands at the slot's centre. So the outer marks keep half a
// slot of room at each end, as on a numeric axis from −0.5 to count − 0.5.
struct BandScale
{
    double start = 0;
    double length = 0;
    int count = 0;

    double slotWidth() const;
    double center(int index) const;

    // The slot under a coordinate: the pointer anywhere from the first slot's
    // leading edge to the last slot's trailing edge (both included) picks a
    // slot, a slot's own leading edge belongs to it; outside, or without
    // slots, none.
    std::optional<int> indexAt(double position) const;

    friend bool operator==(const BandScale&, const BandScale&) = default;
};

// Every how many categories an axis label stands so that there are at most
// about `desiredLabels`: max(1, ⌈count / desiredLabels⌉).
int labelStride(int count, int desiredLabels);

// The labelled categories for a stride: 0, stride, 2·stride, … below count.
QList<int> labelledIndices(int count, int stride);
