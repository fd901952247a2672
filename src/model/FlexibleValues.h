#pragma once

#include "model/JsonDecoding.h"

#include <QHashFunctions>

// A text the server sends sometimes as a string, a number or a boolean.
struct FlexibleString
{
    QString value;

    static FlexibleString fromJson(const QJsonValue& v);
    friend bool operator==(const FlexibleString&, const FlexibleString&) = default;
};

inline size_t qHash(const FlexibleString& s, size_t seed = 0) noexcept
{
    return qHash(s.value, seed);
}

// An amount the server sends as a number or as numeric text; anything else is 0.
// A non-finite number ("nan", "inf", "1e999") is no number: 0 here, none for
// an optional amount.
struct FlexibleDouble
{
    double value = 0;

    static FlexibleDouble fromJson(const QJsonValue& v);
    // The flexible reading, none only for a non-finite number.
    static std::optional<double> read(const QJsonValue& v);
    // The whole text in POSIX syntax, whatever the process locale (infinity
    // and NaN included: a user's amount past any limit reads as such); else
    // none.
    static std::optional<double> parse(QStringView text);
    friend bool operator==(const FlexibleDouble&, const FlexibleDouble&) = default;
};

inline size_t qHash(const FlexibleDouble& d, size_t seed = 0) noexcept
{
    return qHash(d.value, seed);
}

// Tolerant kinds never fail on the kind of a value.
template<>
struct JsonRead<FlexibleString>
{
    static Decoded<FlexibleString> read(const QJsonValue& v) { return FlexibleString::fromJson(v); }
};

template<>
struct JsonRead<FlexibleDouble>
{
    static Decoded<FlexibleDouble> read(const QJsonValue& v) { return FlexibleDouble::fromJson(v); }
};

// Amounts are stored as plain doubles but always read the flexible way.
template<>
struct JsonRead<double>
{
    static Decoded<double> read(const QJsonValue& v) { return FlexibleDouble::fromJson(v).value; }
};

// An optional amount is missing when null or not finite.
template<>
struct JsonRead<std::optional<double>>
{
    static Decoded<std::optional<double>> read(const QJsonValue& v)
    {
        if (v.isNull())
            return std::optional<double>{};
        return FlexibleDouble::read(v);
    }
};

// True exactly for the texts "1" and "true" (JSON true and 1 included); a
// missing key, null or anything unreadable is false. Never fails.
bool decodeFlexibleBool(const ObjectReader& reader, const char* key);

// A key read as FlexibleString: none only when it is absent or null, since
// every other value has a text. Never fails.
std::optional<QString> decodeFlexibleText(const ObjectReader& reader, const char* key);
