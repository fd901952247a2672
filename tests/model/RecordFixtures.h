#pragma once

// Named replies of the fixture files in tests/data/records/: each file is one
// JSON object whose members are replies, named "record/case". A test reads
// them by name and decodes them as the client does.

#include "model/JsonDecoding.h"

// Expected records are written with designated initializers that leave the
// other members at their defaults, on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

inline QJsonValue fixture(const QString& file, const QString& name)
{
    static QHash<QString, QJsonObject> files;
    if (!files.contains(file)) {
        QFile f(QStringLiteral(PELLIX_TEST_DATA_DIR "/records/") + file);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read fixture file %s", qPrintable(file));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
        if (!doc.isObject())
            qFatal("fixture file %s: %s", qPrintable(file), qPrintable(error.errorString()));
        files.insert(file, doc.object());
    }
    const QJsonObject cases = files.value(file);
    if (!cases.contains(name))
        qFatal("fixture file %s has no reply %s", qPrintable(file), qPrintable(name));
    return cases.value(name);
}

// Decodes a fixture through the client's path: its JSON text, parsed and decoded.
template<class T>
Decoded<T> decodeFixture(const QString& file, const QString& name)
{
    const QJsonValue value = fixture(file, name);
    // QJsonDocument writes only objects and arrays; a bare value goes inside one.
    QByteArray bytes = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    bytes = bytes.mid(1, bytes.size() - 2);
    return decodeJson<T>(bytes);
}

// One row of a table of outcomes: does this reply decode as that record?
using DecodeCheck = bool (*)(const QString& file, const QString& name);

template<class T>
bool decodes(const QString& file, const QString& name)
{
    return decodeFixture<T>(file, name).has_value();
}
