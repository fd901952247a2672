#include "ui/blocks/PercentText.h"

#include <charconv>

QString percentText(qint64 count, qint64 total)
{
    if (total < 1)
        return QStringLiteral("0.0%");
    const double share = double(count) / double(total) * 100.0;
    if (count > 0 && share < 0.1)
        return QStringLiteral("<0.1%");
    // to_chars rounds as C's "%.1f" does, and never follows the locale.
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, share, std::chars_format::fixed, 1);
    return QString::fromLatin1(digits, result.ptr - digits) + QLatin1Char('%');
}
