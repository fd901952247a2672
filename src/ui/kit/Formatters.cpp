/*
 * Builds display strings with a QLocale made on each call, so a changed default locale takes
 * effect at once. Rates and scaled byte counts are first printed with a fixed number of decimals,
 * then trimFraction cuts the zeros beyond the minimum.
 */
#include "ui/kit/Formatters.h"

#include <QLocale>

#include <cmath>

namespace {

// Drops trailing zero digits after the decimal point, keeping at least minDigits.
QString trimFraction(QString text, const QLocale& locale, int minDigits)
{
    // Points and zeros are strings, not single characters, so lengths are taken from size().
    const QString point = locale.decimalPoint();
    const qsizetype at = text.lastIndexOf(point);
    if (at < 0)
        return text;
    const QString zero = locale.zeroDigit();
    qsizetype digits = text.size() - at - point.size();
    while (digits > minDigits && text.endsWith(zero)) {
        text.chop(zero.size());
        --digits;
    }
    // Reached only with minDigits 0: "2.0" has become "2." and now loses its point.
    if (digits == 0)
        text.chop(point.size());
    return text;
}

} // namespace

QString formatLKR(double amount, int maxFractionDigits)
{
    Q_ASSERT(maxFractionDigits >= 2);
    const QLocale locale;
    const QString number = locale.toString(amount, 'f', qMax(2, maxFractionDigits));
    return QStringLiteral("LKR ") + trimFraction(number, locale, 2);
}

QString formatAmount(double amount)
{
    return QLocale().toString(amount, 'f', 2);
}

QString formatInteger(qint64 value)
{
    return QLocale().toString(value);
}

QString formatByteCount(qint64 bytes)
{
    const QLocale locale;
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    if (std::llabs(bytes) < 1000)
        return locale.toString(bytes) + (std::llabs(bytes) == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));

    // KB without fraction digits, MB with one, GB and above with two.
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    static const int fractionDigits[] = {0, 1, 2, 2, 2, 2};
    double value = double(bytes) / 1000.0;
    int unit = 0;
    // The rounded value picks the unit: 999,600 bytes is 999.6 KB, which would print as 1000 KB,
    // so it moves on and reads "1 MB". EB, the last unit, takes whatever is left.
    while (unit < 5) {
        const double rounded = std::round(std::fabs(value) * std::pow(10, fractionDigits[unit]))
                             / std::pow(10, fractionDigits[unit]);
        if (rounded < 1000.0)
            break;
        value /= 1000.0;
        ++unit;
    }
    const QString number = trimFraction(locale.toString(value, 'f', fractionDigits[unit]), locale, 0);
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}
