#include "model/ServerDates.h"

#include <QElapsedTimer>
#include <QHash>

namespace {

// Reads `count` ASCII digits at `pos`; -1 when any is not a digit.
int digits(QStringView text, qsizetype pos, int count)
{
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd", then `separator` and "HH:mm:ss" when a time is wanted.
bool readDateTime(QStringView text, QChar separator, QDate* date, QTime* time)
{
    const int y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    if (y < 0 || mo < 0 || d < 0 || text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    *date = QDate(y, mo, d);
    if (!date->isValid())
        return false;
    if (!time)
        return true;
    if (text.size() < 19 || text[10] != separator || text[13] != u':' || text[16] != u':')
        return false;
    const int h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    if (h < 0 || mi < 0 || s < 0)
        return false;
    *time = QTime(h, mi, s);
    return time->isValid();
}

// RFC 3339 internet date-time; a fraction is read only when allowed. With a
// zone given apart, text is the date and time without one.
std::optional<QDateTime> parseIso(QStringView text, bool fraction, QStringView separateZone = {})
{
    QDate date;
    QTime time;
    if (!readDateTime(text, u'T', &date, &time))
        return std::nullopt;

    qsizetype pos = 19;
    if (fraction) {
        if (pos >= text.size() || text[pos] != u'.')
            return std::nullopt;
        const qsizetype first = ++pos;
        int millis = 0;
        while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
            if (pos - first < 3)
                millis = millis * 10 + (text[pos].unicode() - u'0');
            ++pos;
        }
        const qsizetype count = pos - first;
        if (count == 0)
            return std::nullopt;
        for (qsizetype i = count; i < 3; ++i)
            millis *= 10;
        time = time.addMSecs(millis);
    }

    const QStringView zone = separateZone.isNull() ? text.sliced(pos) : separateZone;
    if (!separateZone.isNull() && pos != text.size())
        return std::nullopt;
    int offsetSeconds = 0;
    if (zone == u"Z") {
        offsetSeconds = 0;
    } else if (zone.size() == 6 && (zone[0] == u'+' || zone[0] == u'-') && zone[3] == u':') {
        const int h = digits(zone, 1, 2), m = digits(zone, 4, 2);
        if (h < 0 || m < 0 || h > 23 || m > 59)
            return std::nullopt;
        offsetSeconds = (h * 3600 + m * 60) * (zone[0] == u'-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    // Built in UTC directly: an offset QDateTime would allocate, twice.
    QDateTime result(date, time, Qt::UTC);
    if (!result.isValid())
        return std::nullopt;
    return offsetSeconds ? result.addSecs(-offsetSeconds) : result;
}

// Local wall-clock time to an instant. Each conversion through the C library
// costs a mktime, and Qt's local-time handling calls tzset, which glibc makes
// re-read the zone file every time when TZ is unset; so the
// UTC offset of a local hour is kept once both ends of the hour agree (no
// transition inside it), and forgotten after a minute so that a change of the
// system's time zone is followed.
std::optional<QDateTime> localInstant(QDate date, QTime time)
{
    struct Offsets
    {
        QHash<qint64, int> byHour;
        QElapsedTimer age;
    };
    thread_local Offsets cache;
    if (!cache.age.isValid() || cache.age.hasExpired(60 * 1000) || cache.byHour.size() > 100000) {
        cache.byHour.clear();
        cache.age.start();
    }

    const qint64 hourKey = date.toJulianDay() * 24 + time.hour();
    auto it = cache.byHour.constFind(hourKey);
    if (it == cache.byHour.cend()) {
        const QDateTime start(date, QTime(time.hour(), 0), Qt::LocalTime);
        const QDateTime end(date, QTime(time.hour(), 59, 59, 999), Qt::LocalTime);
        if (!start.isValid() || !end.isValid() || start.offsetFromUtc() != end.offsetFromUtc()) {
            const QDateTime exact(date, time, Qt::LocalTime);
            if (!exact.isValid())
                return std::nullopt;
            return exact.toUTC();
        }
        it = cache.byHour.insert(hourKey, start.offsetFromUtc());
    }
    const qint64 utc = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(utc - qint64(*it) * 1000, Qt::UTC);
}

std::optional<QDateTime> parseLocal(QStringView text)
{
    QDate date;
    QTime time;
    if (text.size() != 19 || !readDateTime(text, u' ', &date, &time))
        return std::nullopt;
    return localInstant(date, time);
}

} // namespace

std::optional<QDateTime> parseServerDate(QStringView text)
{
    if (text.endsWith(u'Z') && text.contains(u'.')) {
        // The text before its last "." with "Z" put back.
        if (auto date = parseIso(text.first(text.lastIndexOf(u'.')), false, u"Z"))
            return date;
    }
    if (auto date = parseLocal(text))
        return date;
    if (auto date = parseIso(text, true))
        return date;
    return parseIso(text, false);
}

std::optional<QDateTime> parseServerDay(QStringView text)
{
    QDate date;
    if (text.size() != 10 || !readDateTime(text, u'T', &date, nullptr))
        return std::nullopt;
    const QDateTime result = date.startOfDay(Qt::LocalTime);
    if (!result.isValid())
        return std::nullopt;
    return result.toUTC();
}

std::optional<QDateTime> decodeServerDate(const ObjectReader& reader, const char* key)
{
    const auto text = reader.lenient<std::optional<QString>>(key);
    return text ? parseServerDate(*text) : std::nullopt;
}
