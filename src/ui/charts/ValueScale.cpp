#include "ui/charts/ValueScale.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounding slack for quotients such as 10 / 5 that land a hair off a whole number.
constexpr double slack = 1e-9;

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Beyond this the span between the ends, or the tick past an end, would
// overflow to infinity; no honest chart comes near it.
constexpr double largestShown = 1e306;

// Tick k of a step written as mantissa × 10^exponent: dividing by a power of
// ten (rather than multiplying by 0.1) keeps 0.3 from turning into 0.30000000000000004.
double tickValue(qint64 k, double mantissa, int exponent)
{
    const double units = double(k) * mantissa;
    return exponent >= 0 ? units * std::pow(10.0, exponent) : units / std::pow(10.0, -exponent);
}

} // namespace

ValueScale ValueScale::nice(double minimum, double maximum, int desiredTicks, bool integral)
{
    minimum = std::clamp(finiteOrZero(minimum), -largestShown, largestShown);
    maximum = std::clamp(finiteOrZero(maximum), -largestShown, largestShown);
    if (minimum > maximum)
        std::swap(minimum, maximum);
    const double lo = std::min(0.0, minimum);
    double hi = std::max(0.0, maximum);
    if (hi == lo)
        hi = lo + 1;

    const int intervals = std::max(1, desiredTicks - 1);
    const double raw = (hi - lo) / intervals;
    int exponent = int(std::floor(std::log10(raw)));
    // The nice step nearest the raw one (on a log scale), so the count of
    // ticks stays near the desired count on both sides.
    const double residual = raw / std::pow(10.0, exponent);
    double mantissa = 1;
    if (residual >= std::sqrt(50.0)) {
        ++exponent;
    } else if (residual >= std::sqrt(10.0)) {
        mantissa = 5;
    } else if (residual >= std::sqrt(2.0)) {
        mantissa = 2;
    }
    if (integral && exponent < 0) {
        mantissa = 1;
        exponent = 0;
    }

    ValueScale scale;
    scale.step = tickValue(1, mantissa, exponent);
    const qint64 first = qint64(std::floor(lo / scale.step + slack));
    const qint64 last = qint64(std::ceil(hi / scale.step - slack));
    scale.ticks.clear();
    for (qint64 k = first; k <= last; ++k)
        scale.ticks.append(tickValue(k, mantissa, exponent));
    scale.lower = scale.ticks.first();
    scale.upper = scale.ticks.last();
    return scale;
}

ValueScale ValueScale::forValues(const QList<double>& values, int desiredTicks, bool integral)
{
    double minimum = 0;
    double maximum = 0;
    for (double value : values) {
        value = finiteOrZero(value);
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    }
    return nice(minimum, maximum, desiredTicks, integral);
}

double ValueScale::fraction(double value) const
{
    const double span = upper - lower;
    return span > 0 ? (finiteOrZero(value) - lower) / span : 0.0;
}

double ValueScale::map(double value, double from, double to) const
{
    return from + (to - from) * fraction(value);
}

ValueScale ValueScale::interpolated(const ValueScale& other, double t) const
{
    ValueScale mixed = t < 0.5 ? *this : other;
    mixed.lower = lower + (other.lower - lower) * t;
    mixed.upper = upper + (other.upper - upper) * t;
    return mixed;
}
