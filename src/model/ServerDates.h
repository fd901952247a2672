#pragma once

#include "model/JsonDecoding.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Dates come back as instants in UTC (cheap to make and compare); show them
// with toLocalTime(), as QLocale formats a QDateTime in its own time spec.
//
// Reads the server's timestamps, first match wins: ISO 8601 ending in "Z" with
// its fraction dropped; "yyyy-MM-dd HH:mm:ss" in local time; ISO 8601 with a
// fraction; plain ISO 8601. A time-zone designator is required for ISO forms.
std::optional<QDateTime> parseServerDate(QStringView text);

// A day-only "yyyy-MM-dd", as the start of that day in local time.
std::optional<QDateTime> parseServerDay(QStringView text);

// A record's date field: the key's text read by parseServerDate; absent, null,
// a value that is not text or an unreadable text give none. Never fails.
std::optional<QDateTime> decodeServerDate(const ObjectReader& reader, const char* key);
