#pragma once

// A small decoding toolkit over QJsonValue. A record's decoder reads like its
// field table:
//
//   Decoded<LoginResponse> LoginResponse::decode(const QJsonValue& json)
//   {
//       auto r = ObjectReader::open(json, ObjectReader::Strict);
//       if (!r) return std::unexpected(r.error());
//       LoginResponse out;
//       out.token = r->required<QString>("token");
//       out.otpRequired = r->optional<bool>("otpRequired");
//       return r->finish(std::move(out));
//   }
//
// Keys are given in the record's lowerCamelCase form; the server's snake_case
// keys are converted before they are compared (convertJsonKey).

#include <QByteArray>
#include <QCborMap>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <concepts>
#include <expected>
#include <optional>
#include <utility>

struct DecodeError
{
    // For developers only; users see "Unexpected response from the server.".
    QString detail;
};

template<class T>
using Decoded = std::expected<T, DecodeError>;

inline std::unexpected<DecodeError> decodeFailure(QString detail)
{
    return std::unexpected(DecodeError{std::move(detail)});
}

// snake_case -> lowerCamelCase; keys without an inner "_" pass unchanged.
QString convertJsonKey(const QString& key);

// Parses any JSON text, a bare null or scalar included. An empty body fails.
Decoded<QJsonValue> parseJson(const QByteArray& bytes);

// How one field kind reads a JSON value. Records provide a static decode().
template<class T>
struct JsonRead;

template<class T>
concept DecodableRecord = requires(const QJsonValue& v) {
    { T::decode(v) } -> std::same_as<Decoded<T>>;
};

template<DecodableRecord T>
struct JsonRead<T>
{
    static Decoded<T> read(const QJsonValue& v) { return T::decode(v); }
};

template<>
struct JsonRead<qint64>
{
    static Decoded<qint64> read(const QJsonValue& v);
};

// A text: a label, bounded and cleaned as OutsideText::label() says.
template<>
struct JsonRead<QString>
{
    static Decoded<QString> read(const QJsonValue& v);
};

// Two more kinds of text, named where a record reads such a field; both give
// a QString:
//   out.body = r->optional<Prose>("body");
//   out.token = r->required<WholeText>("token");
// Prose: bodies, notes and the server's messages, bounded by
// OutsideText::prose(). WholeText: tokens, keys and addresses, never cut; one
// that is too long or holds a directional control fails like a wrong kind.
struct Prose {};
struct WholeText {};

template<>
struct JsonRead<Prose>
{
    using Value = QString;
    static Decoded<QString> read(const QJsonValue& v);
};

template<>
struct JsonRead<WholeText>
{
    using Value = QString;
    static Decoded<QString> read(const QJsonValue& v);
};

// The value a field kind gives: the kind itself, but for the text kinds.
template<class T>
struct JsonValueOf
{
    using type = T;
};

template<class T>
    requires requires { typename JsonRead<T>::Value; }
struct JsonValueOf<T>
{
    using type = typename JsonRead<T>::Value;
};

template<class T>
using JsonValue = typename JsonValueOf<T>::type;

template<>
struct JsonRead<bool>
{
    static Decoded<bool> read(const QJsonValue& v);
};

// A free JSON value: anything, null included.
template<>
struct JsonRead<QJsonValue>
{
    static Decoded<QJsonValue> read(const QJsonValue& v) { return v; }
};

template<class T>
struct JsonRead<QList<T>>
{
    static Decoded<QList<T>> read(const QJsonValue& v)
    {
        if (!v.isArray())
            return decodeFailure(QStringLiteral("expected an array"));
        const QJsonArray array = v.toArray();
        QList<T> out;
        out.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            auto element = JsonRead<T>::read(array.at(i));
            if (!element)
                return decodeFailure(QStringLiteral("[%1] %2").arg(i).arg(element.error().detail));
            out.append(std::move(*element));
        }
        return out;
    }
};

// A map keeps the server's keys exactly as they were sent.
template<class T>
struct JsonRead<QMap<QString, T>>
{
    static Decoded<QMap<QString, T>> read(const QJsonValue& v)
    {
        if (!v.isObject())
            return decodeFailure(QStringLiteral("expected an object"));
        const QJsonObject object = v.toObject();
        QMap<QString, T> out;
        for (auto it = object.begin(); it != object.end(); ++it) {
            auto element = JsonRead<T>::read(it.value());
            if (!element)
                return decodeFailure(it.key() + QStringLiteral(": ") + element.error().detail);
            out.insert(it.key(), std::move(*element));
        }
        return out;
    }
};

// Only a JSON null is "none"; anything else must read as T.
template<class T>
struct JsonRead<std::optional<T>>
{
    static Decoded<std::optional<JsonValue<T>>> read(const QJsonValue& v)
    {
        if (v.isNull())
            return std::optional<JsonValue<T>>{};
        auto inner = JsonRead<T>::read(v);
        if (!inner)
            return std::unexpected(inner.error());
        return std::optional<JsonValue<T>>(std::move(*inner));
    }
};

template<class T>
Decoded<T> decodeJson(const QJsonValue& value)
{
    return JsonRead<T>::read(value);
}

template<class T>
Decoded<T> decodeJson(const QByteArray& bytes)
{
    auto value = parseJson(bytes);
    if (!value)
        return std::unexpected(value.error());
    return JsonRead<T>::read(*value);
}

// Keyed view of one JSON object with converted keys. Strict and lenient
// differ only in optional(): a strict record fails on a present value of the
// wrong kind, a lenient one gives none.
//
// A field is found under its snake_case form or its own name first (what the
// server sends; a lookup without building any key), then under any other key
// that converts to it. When several keys convert to one field, that order
// decides, then the order of the object's keys.
class ObjectReader
{
public:
    enum Style { Strict, Lenient };

    static Decoded<ObjectReader> open(const QJsonValue& value, Style style);

    Style style() const { return m_style; }

    // The key must be present and read as T (tolerant kinds turn null into
    // their empty value). A failure fails the record, whatever its style.
    template<class T>
    JsonValue<T> required(const char* key)
    {
        const QJsonValue v = find(key);
        if (v.isUndefined()) {
            fail(key, QStringLiteral("missing"));
            return JsonValue<T>{};
        }
        auto decoded = JsonRead<T>::read(v);
        if (!decoded) {
            fail(key, decoded.error().detail);
            return JsonValue<T>{};
        }
        return std::move(*decoded);
    }

    // Absent or null gives none (so does a value that its kind reads as
    // missing, such as a non-finite amount).
    template<class T>
    std::optional<JsonValue<T>> optional(const char* key)
    {
        const QJsonValue v = find(key);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        auto decoded = JsonRead<std::optional<T>>::read(v);
        if (!decoded) {
            if (m_style == Strict)
                fail(key, decoded.error().detail);
            return std::nullopt;
        }
        return std::move(*decoded);
    }

    // Any failure of this key (absent, null where T refuses it, wrong kind)
    // gives the fallback; it never fails the record.
    template<class T>
    JsonValue<T> lenient(const char* key, JsonValue<T> fallback = JsonValue<T>{}) const
    {
        const QJsonValue v = find(key);
        if (v.isUndefined())
            return fallback;
        auto decoded = JsonRead<T>::read(v);
        return decoded ? std::move(*decoded) : std::move(fallback);
    }

    // The raw value under a field name; undefined when absent.
    QJsonValue value(const char* key) const { return find(key); }
    bool contains(const char* key) const { return !find(key).isUndefined(); }

    // Every member with its converted key, for records with dynamic keys.
    struct Entry
    {
        QString key;
        QJsonValue value;
    };
    const QList<Entry>& entries() const;

    template<class R>
    Decoded<R> finish(R record) const
    {
        if (m_error)
            return std::unexpected(*m_error);
        return record;
    }

    bool failed() const { return m_error.has_value(); }

private:
    ObjectReader(Style style, QJsonObject object) : m_style(style), m_object(std::move(object)) {}
    QJsonValue find(const char* key) const;
    QJsonValue valueAt(qsizetype i) const;
    void fail(const char* key, const QString& detail);

    Style m_style;
    QJsonObject m_object;
    // The same members as a CBOR map (one storage): keys compare there
    // without being copied out.
    mutable QCborMap m_map;
    mutable bool m_mapMade = false;
    // Converted keys, made only when a lookup by name misses or entries() is asked.
    mutable QList<Entry> m_entries;
    mutable bool m_entriesBuilt = false;
    std::optional<DecodeError> m_error;
};
