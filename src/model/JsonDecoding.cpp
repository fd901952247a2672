#include "model/JsonDecoding.h"

#include "model/OutsideText.h"

#include <QCborValue>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstring>

namespace {

QString convertUncached(const QString& key)
{
    qsizetype begin = 0;
    qsizetype end = key.size();
    while (begin < end && key.at(begin) == u'_')
        ++begin;
    while (end > begin && key.at(end - 1) == u'_')
        --end;
    if (begin == end)
        return key;

    const QStringView core = QStringView(key).sliced(begin, end - begin);
    if (!core.contains(u'_'))
        return key;

    QString out;
    out.reserve(key.size());
    out.append(QStringView(key).first(begin));
    bool first = true;
    for (QStringView piece : core.tokenize(u'_', Qt::SkipEmptyParts)) {
        if (first) {
            out.append(piece.toString().toLower());
            first = false;
        } else {
            out.append(piece.first(1).toString().toUpper());
            out.append(piece.sliced(1).toString().toLower());
        }
    }
    out.append(QStringView(key).sliced(end));
    return out;
}

} // namespace

QString convertJsonKey(const QString& key)
{
    // Most keys of one reply repeat in every element; remember a bounded number.
    if (!key.contains(u'_'))
        return key;
    thread_local QHash<QString, QString> cache;
    if (auto it = cache.constFind(key); it != cache.cend())
        return *it;
    QString converted = convertUncached(key);
    if (cache.size() < 1024)
        cache.insert(key, converted);
    return converted;
}

Decoded<QJsonValue> parseJson(const QByteArray& bytes)
{
    // QJsonDocument takes only objects and arrays at the top; a bare value
    // (an optional reply's null) is read as the one element of an array.
    qsizetype first = 0;
    while (first < bytes.size() && QChar::isSpace(uchar(bytes.at(first))))
        ++first;
    if (first == bytes.size())
        return decodeFailure(QStringLiteral("empty body"));

    QJsonParseError error;
    const char c = bytes.at(first);
    if (c == '{' || c == '[') {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return decodeFailure(error.errorString());
        return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    }
    const QJsonDocument doc = QJsonDocument::fromJson('[' + bytes + ']', &error);
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        return decodeFailure(QStringLiteral("not a single JSON value"));
    return doc.array().at(0);
}

Decoded<qint64> JsonRead<qint64>::read(const QJsonValue& v)
{
    if (!v.isDouble())
        return decodeFailure(QStringLiteral("expected an integer"));
    // toInteger() gives the default for fractions and values out of range;
    // two different defaults tell that apart from a real 0 or 1.
    const qint64 a = v.toInteger(0);
    if (a == 0 && v.toInteger(1) == 1)
        return decodeFailure(QStringLiteral("expected a whole number in range"));
    return a;
}

Decoded<QString> JsonRead<QString>::read(const QJsonValue& v)
{
    if (!v.isString())
        return decodeFailure(QStringLiteral("expected a text"));
    return OutsideText::label(v.toString());
}

Decoded<QString> JsonRead<Prose>::read(const QJsonValue& v)
{
    if (!v.isString())
        return decodeFailure(QStringLiteral("expected a text"));
    return OutsideText::prose(v.toString());
}

Decoded<QString> JsonRead<WholeText>::read(const QJsonValue& v)
{
    if (!v.isString())
        return decodeFailure(QStringLiteral("expected a text"));
    QString text = v.toString();
    if (!OutsideText::isWhole(text))
        return decodeFailure(QStringLiteral("a text too long, or holding a directional control"));
    return text;
}

Decoded<bool> JsonRead<bool>::read(const QJsonValue& v)
{
    if (!v.isBool())
        return decodeFailure(QStringLiteral("expected true or false"));
    return v.toBool();
}

Decoded<ObjectReader> ObjectReader::open(const QJsonValue& value, Style style)
{
    if (!value.isObject())
        return decodeFailure(QStringLiteral("expected an object"));
    return ObjectReader(style, value.toObject());
}

const QList<ObjectReader::Entry>& ObjectReader::entries() const
{
    if (!m_entriesBuilt) {
        m_entries.reserve(m_object.size());
        for (auto it = m_object.constBegin(); it != m_object.constEnd(); ++it)
            m_entries.append(Entry{convertJsonKey(it.key()), it.value()});
        m_entriesBuilt = true;
    }
    return m_entries;
}

namespace {

// How a key as sent names a lowerCamelCase field without "_": exactly, or in
// the snake_case form that converts back to it (ref_id for refId).
enum class Spelling { None, Same, Snake };

struct FieldName
{
    char text[40] = {};
    qsizetype size = -1;      // -1: an empty slot
    qsizetype lastIndex = 0;  // where the key was in the last object: lists repeat their layout
    QCborValue same;          // the name, and its snake_case form (when one converts back
    QCborValue snake;         // to the name), as keys to compare with the object's

    QLatin1StringView name() const { return size < 0 ? QLatin1StringView() : QLatin1StringView(text, size); }

    void assign(QLatin1StringView name)
    {
        std::memcpy(text, name.data(), name.size());
        size = name.size();
        lastIndex = 0;
        same = QCborValue(name);
        snake = QCborValue();
        // ASCII letters and digits starting in lower case, with a capital.
        if (name.front() < 'a' || name.front() > 'z')
            return;
        QByteArray snakeCase;
        for (char c : name) {
            if (c >= 'A' && c <= 'Z')
                snakeCase.append('_').append(char(c - 'A' + 'a'));
            else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
                snakeCase.append(c);
            else
                return;
        }
        if (snakeCase.size() > size)
            snake = QCborValue(QLatin1StringView(snakeCase));
    }

    bool hasSnake() const { return snake.isString(); }

    Spelling spelling(const QCborValue& key) const
    {
        if (hasSnake() && key == snake)
            return Spelling::Snake;
        return key == same ? Spelling::Same : Spelling::None;
    }
};

// Field names are the same few literals for every element of a list: their
// analysis and last position are kept per thread, checked by content. None
// for a name too long to keep.
FieldName* fieldName(const char* key)
{
    static thread_local FieldName known[256];
    const QLatin1StringView name(key);
    if (name.isEmpty() || name.size() >= qsizetype(sizeof(FieldName::text)))
        return nullptr;
    FieldName& slot = known[(quintptr(key) * 0x9E3779B97F4A7C15ull) >> 56];
    if (slot.size != name.size() || slot.name() != name)
        slot.assign(name);
    return &slot;
}

} // namespace

QJsonValue ObjectReader::find(const char* key) const
{
    // A name without "_" is its own conversion, and so is its snake_case form:
    // the keys as sent are compared with those two directly, and only a miss
    // converts every key. The snake_case key wins over the other spelling.
    if (!std::strchr(key, '_')) {
        if (FieldName* known = fieldName(key)) {
            FieldName& field = *known;
            if (!m_mapMade) {
                m_map = QCborMap::fromJsonObject(m_object);
                m_mapMade = true;
            }
            const qsizetype count = m_map.size();
            // Where the same field was in the previous object, when that is final.
            const qsizetype hint = field.lastIndex;
            if (hint < count) {
                const Spelling spelling = field.spelling((m_map.constBegin() + hint).key());
                if (spelling == Spelling::Snake || (spelling == Spelling::Same && !field.hasSnake()))
                    return valueAt(hint);
            }
            qsizetype same = -1;
            auto it = m_map.constBegin();
            for (qsizetype i = 0; i < count; ++i, ++it) {
                const Spelling spelling = field.spelling(it.key());
                if (spelling == Spelling::Snake) {
                    field.lastIndex = i;
                    return valueAt(i);
                }
                if (spelling == Spelling::Same && same < 0)
                    same = i;
            }
            if (same >= 0) {
                field.lastIndex = same;
                return valueAt(same);
            }
        }
    }
    const QLatin1StringView name(key);
    for (const Entry& entry : entries()) {
        if (entry.key == name)
            return entry.value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QJsonValue ObjectReader::valueAt(qsizetype i) const
{
    const auto member = m_object.constBegin() + i;
    // The CBOR map shares the object's storage, so its members are in one order.
    Q_ASSERT(member.key() == (m_map.constBegin() + i).key().toString());
    return member.value();
}

void ObjectReader::fail(const char* key, const QString& detail)
{
    if (!m_error)
        m_error = DecodeError{QLatin1StringView(key) + QStringLiteral(": ") + detail};
}
