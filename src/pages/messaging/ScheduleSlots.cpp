/*
 * Converts between clock texts and minutes since midnight, and works out which send times a day
 * offers. The window is read into minutes, cut to the day, moved past the present moment when the
 * day is today, and then walked in fixed steps. The check of a single slot goes through the same
 * calculation as the list, so the two agree for the same moment.
 */
#include "pages/messaging/ScheduleSlots.h"

#include <algorithm>

int TimeSlot::id() const
{
    return ScheduleSlots::minutesOfDay(value);
}

namespace ScheduleSlots {

namespace {

// A decimal integer: an optional sign, then digits only.
std::optional<int> wholeNumber(QStringView piece)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == u'+' || piece[i] == u'-')) {
        negative = piece[i] == u'-';
        ++i;
    }
    // An empty piece or a lone sign has no digits and is no number.
    if (i == piece.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < piece.size(); ++i) {
        const char16_t c = piece[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Far beyond any day; keeps the sums below from overflowing.
        value = std::min<qint64>(value * 10 + (c - u'0'), 1'000'000);
    }
    return int(negative ? -value : value);
}

} // namespace

int minutesOfDay(QStringView text)
{
    QList<int> numbers;
    for (QStringView piece : text.split(u':', Qt::SkipEmptyParts)) {
        if (const auto number = wholeNumber(piece))
            numbers.append(*number);
        // Later pieces are ignored, so "08:30:45" gives 510 just as "08:30" does.
        if (numbers.size() == 2)
            break;
    }
    // value() supplies 0 for a missing number, so "7" gives 420.
    const int hour = numbers.value(0, 0);
    const int minute = numbers.value(1, 0);
    // With each number capped at 1,000,000 the sum stays within 61,000,000, which fits an int.
    return hour * 60 + minute;
}

QList<TimeSlot> makeTimeSlots(int first, int last, int step)
{
    QList<TimeSlot> offered;
    // A step of zero or less would never carry the loop past its end.
    if (step <= 0)
        return offered;
    // From 480 to 1200 by 30 this gives 25 slots, "08:00" to "20:00".
    for (int m = first; m <= last; m += step)
        offered.append({QString::asprintf("%02d:%02d", m / 60, m % 60)});
    return offered;
}

WindowMinutes windowMinutes(const std::optional<ScheduleMeta::Window>& window)
{
    if (window)
        return {minutesOfDay(window->start), minutesOfDay(window->end)};
    return {minutesOfDay(defaultWindowStart), minutesOfDay(defaultWindowEnd)};
}

QList<TimeSlot> availableTimeSlots(const QDate& date, const std::optional<ScheduleMeta::Window>& window,
                                   const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    const QDate today = local.date();
    if (!date.isValid() || date < today)
        return {};
    const WindowMinutes bounds = windowMinutes(window);
    // A window from the server that leaves the day (negative, or past
    // 23:59) is cut to the day; one that lies wholly outside it offers nothing.
    const int start = std::max(bounds.start, 0);
    // An end of "24:00" is 1440 and becomes 1439, so a walk on half hours stops at 23:30.
    const int end = std::min(bounds.end, lastMinuteOfDay);
    int first = start;
    if (date == today) {
        // At 10:29, 629 / 30 + 1 is 21 and the next mark is 630, or 10:30; at 10:30 it is already
        // 660, or 11:00.
        const int nowMinutes = local.time().hour() * 60 + local.time().minute();
        // A slot that begins in the current minute is no longer offered.
        const int next = (nowMinutes / slotStep + 1) * slotStep;
        first = std::max(start, next);
    }
    // At 20:05 the next mark is 1230, past the default end of 1200, so today has nothing left.
    if (end < first)
        return {};
    return makeTimeSlots(first, end, slotStep);
}

bool isOffered(const QString& slot, const QDate& date, const std::optional<ScheduleMeta::Window>& window,
               const QDateTime& now)
{
    const QList<TimeSlot> offered = availableTimeSlots(date, window, now);
    // Texts are compared exactly, so "8:30" doesn't match the offered "08:30".
    return std::any_of(offered.cbegin(), offered.cend(), [&](const TimeSlot& s) { return s.value == slot; });
}

QString slotDisplayText(QStringView text)
{
    const int m = minutesOfDay(text);
    // Hours 0 and 12 both leave 0 here and are shown as 12: "00:30" reads "12:30 AM" and "12:30"
    // reads "12:30 PM".
    int hour12 = (m / 60) % 12;
    if (hour12 == 0)
        hour12 = 12;
    const int minute = m % 60;
    return QString::asprintf("%02d:%02d ", hour12, minute) + (m < 720 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString scheduleDateText(const QDate& date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString windowText(const std::optional<ScheduleMeta::Window>& window)
{
    const QString start = window ? window->start : defaultWindowStart;
    const QString end = window ? window->end : defaultWindowEnd;
    return slotDisplayText(start) + QStringLiteral(" – ") + slotDisplayText(end);
}

} // namespace ScheduleSlots
