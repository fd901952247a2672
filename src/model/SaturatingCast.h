#pragma once

#include <QtNumeric>

#include <cmath>
#include <concepts>
#include <limits>

// A double as a signed integer, toward zero like a cast, but NaN gives 0 and
// a value beyond the type's range gives its nearest end. A plain cast of a
// double out of range is undefined behaviour, and llround()'s result then is
// unspecified (on x86 the lowest integer): a count of 2^63 sent by the server
// would show as a large negative number.
template<std::signed_integral Int>
constexpr Int saturatingCast(double value)
{
    if (std::isnan(value))
        return 0;
    // Both ends as doubles: the lowest is exactly -2^n, and 2^n is the first
    // value above the highest.
    constexpr double lowest = double(std::numeric_limits<Int>::min());
    if (value <= lowest)
        return std::numeric_limits<Int>::min();
    if (value >= -lowest)
        return std::numeric_limits<Int>::max();
    return Int(value);
}

// The nearest whole number, halves away from zero, within the type's range.
template<std::signed_integral Int>
constexpr Int saturatingRound(double value)
{
    return saturatingCast<Int>(std::round(value));
}

// a + b, held within qint64's range: counts the server sends may be summed
// (a signed overflow is undefined behaviour).
inline qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (qAddOverflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}
