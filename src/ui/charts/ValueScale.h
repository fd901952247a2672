#pragma once

#include <QList>

// A linear value axis with "nice" ticks (1, 2 or 5 times a power of ten
// apart, whichever gives a count nearest the desired one). The domain always holds 0, so bars and areas stand on a real
// baseline, and runs from the first tick to the last. A series that is all
// zeros (or empty) gets the domain 0…1.
struct ValueScale
{
    double lower = 0;
    double upper = 1;
    double step = 1;
    QList<double> ticks = {0, 1};

    // The scale for values from `minimum` to `maximum` with about `desiredTicks`
    // ticks (at least 2). With `integral`, the step is never below 1 (counts
    // have no half messages).
    static ValueScale nice(double minimum, double maximum, int desiredTicks, bool integral = false);
    // The same for every value of a list.
    static ValueScale forValues(const QList<double>& values, int desiredTicks, bool integral = false);

    // Where a value stands between 0 (lower) and 1 (upper).
    double fraction(double value) const;
    // The value's pixel between the pixels of lower and upper (`from` is
    // usually the plot's bottom, `to` its top).
    double map(double value, double from, double to) const;

    // The domain and ticks of a scale part way to `other` (t from 0 to 1),
    // for animating a change of scale; the ticks are those of the nearer end.
    ValueScale interpolated(const ValueScale& other, double t) const;

    friend bool operator==(const ValueScale&, const ValueScale&) = default;
};
