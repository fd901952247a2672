/*
 * Reads values whose JSON type varies, giving text, numbers or flags. FlexibleString turns a
 * scalar into text, and the flag and text helpers build on it through the reader. FlexibleDouble
 * goes the other way: fromJson calls read, which passes strings to parse and keeps infinities and
 * NaN out.
 */
#include "model/FlexibleValues.h"

#include "model/OutsideText.h"

#include <QVarLengthArray>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#if !defined(_WIN32)
#include <locale.h>
#endif

FlexibleString FlexibleString::fromJson(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return {OutsideText::label(v.toString())};
    case QJsonValue::Double: {
        // toInteger returns its argument when the number is not whole, so a 0 is ambiguous and a
        // second default settles it: 0 gives 0 both times, while 2.5 gives 0 and then 1 and goes
        // on to the double form.
        const qint64 whole = v.toInteger(0);
        if (whole != 0 || v.toInteger(1) == 0)
            return {QString::number(whole)};
        // The shortest digits that read back as the same double: 0.1 gives "0.1".
        return {QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest)};
    }
    case QJsonValue::Bool:
        return {v.toBool() ? QStringLiteral("1") : QStringLiteral("0")};
    default:
        return {};
    }
}

namespace {

// strtod in the "C" locale, so the process locale never changes the reading.
double strtodPosix(const char* text, char** end)
{
#if defined(_WIN32)
    // Created once, on first use, and shared by all later calls; it is never freed.
    static const _locale_t c = _create_locale(LC_ALL, "C");
    return _strtod_l(text, end, c);
#else
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(text, end, c);
#endif
}

} // namespace

std::optional<double> FlexibleDouble::parse(QStringView text)
{
    // The whole text must be used; strtod would skip leading white space.
    if (text.isEmpty() || text.front().isSpace())
        return std::nullopt;
    QVarLengthArray<char, 64> ascii;
    ascii.reserve(text.size() + 1);
    for (QChar c : text) {
        // A zero character would end the text early for strtod, and anything above 0x7f would not
        // survive the narrowing to char.
        if (c.unicode() == 0 || c.unicode() > 0x7f)
            return std::nullopt;
        ascii.append(char(c.unicode()));
    }
    // strtod needs the terminator. One char per QChar keeps last exactly on it.
    ascii.append('\0');
    const char* first = ascii.constData();
    const char* last = first + text.size();
    // Plain decimal text (what the server sends) takes the fast, equally
    // exact reader; signs, hexadecimal and out-of-range values go to strtod.
    if (first[0] != '+') {
        double value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last)
            return value;
    }
    // "0x10" gets here because from_chars stops at the "x"; strtod reads it whole as 16. "12abc"
    // stops short in both and gives nothing. "1e999" comes back as infinity, which read() rejects.
    char* end = nullptr;
    const double value = strtodPosix(first, &end);
    if (end != last)
        return std::nullopt;
    return value;
}

// Nothing is returned only for a number that is not finite, such as "1e999". Text that is no
// number, and other JSON types, give 0.
std::optional<double> FlexibleDouble::read(const QJsonValue& v)
{
    if (v.isDouble()) {
        const double value = v.toDouble();
        return std::isfinite(value) ? std::optional(value) : std::nullopt;
    }
    if (v.isString()) {
        const std::optional<double> value = parse(v.toString());
        if (value && !std::isfinite(*value))
            return std::nullopt;
        return value.value_or(0.0);
    }
    return 0.0;
}

FlexibleDouble FlexibleDouble::fromJson(const QJsonValue& v)
{
    return {read(v).value_or(0.0)};
}

bool decodeFlexibleBool(const ObjectReader& reader, const char* key)
{
    // JSON true and the number 1 both become "1" and count as true; "TRUE", 2 and a missing key
    // give false.
    const auto text = reader.lenient<std::optional<FlexibleString>>(key);
    return text && (text->value == u"1" || text->value == u"true");
}

std::optional<QString> decodeFlexibleText(const ObjectReader& reader, const char* key)
{
    auto text = reader.lenient<std::optional<FlexibleString>>(key);
    if (!text)
        return std::nullopt;
    return std::move(text->value);
}
