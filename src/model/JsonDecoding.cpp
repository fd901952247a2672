#include "model/JsonDecoding.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>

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
    return v.toString();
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
    ObjectReader reader(style);
    const QJsonObject object = value.toObject();
    reader.m_entries.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it)
        reader.m_entries.append(Entry{convertJsonKey(it.key()), it.value()});
    return reader;
}

const QJsonValue* ObjectReader::find(const char* key) const
{
    const QLatin1StringView name(key);
    for (const Entry& entry : m_entries) {
        if (entry.key == name)
            return &entry.value;
    }
    return nullptr;
}

QJsonValue ObjectReader::value(const char* key) const
{
    const QJsonValue* v = find(key);
    return v ? *v : QJsonValue(QJsonValue::Undefined);
}

void ObjectReader::fail(const char* key, const QString& detail)
{
    if (!m_error)
        m_error = DecodeError{QLatin1StringView(key) + QStringLiteral(": ") + detail};
}
