#pragma once

#include "model/MessagingRecords.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The half-hour send times of the promotional window, and the texts in which
// times and days are shown and sent. Pure: the clock comes in as `now`, and
// days and times are local (the user's time zone).

// One offered send time, "HH:MM" on a 24-hour clock.
struct TimeSlot
{
    QString value;

    // Minutes since midnight: pickers choose a slot by it.
    int id() const;
    friend bool operator==(const TimeSlot&, const TimeSlot&) = default;
};

namespace ScheduleSlots {

inline constexpr int slotStep = 30;
inline const QString defaultWindowStart = QStringLiteral("08:00");
inline const QString defaultWindowEnd = QStringLiteral("20:00");
// No slot lies past the day's last minute: "24:00" is not a time the server
// can take, and a later one would fall on the next day.
inline constexpr int lastMinuteOfDay = 24 * 60 - 1;

// "08:30" gives 510. Pieces between colons that are not whole numbers are
// skipped, so the next number moves up ("xx:30" gives 1800); the empty text
// gives 0. No range check.
int minutesOfDay(QStringView text);

// From `first` up to `last` (included when the walk lands on it) by `step`.
QList<TimeSlot> makeTimeSlots(int first, int last, int step = slotStep);

// The window's bounds in minutes, the default window when there is none.
struct WindowMinutes
{
    int start = 0;
    int end = 0;
};
WindowMinutes windowMinutes(const std::optional<ScheduleMeta::Window>& window);

// The slots that may be chosen on `date` at `now`: none on a past day; on
// today only those after the current minute's next half-hour mark; bounded
// by the window (by default 08:00–20:00) and by the day itself.
QList<TimeSlot> availableTimeSlots(const QDate& date, const std::optional<ScheduleMeta::Window>& window,
                                   const QDateTime& now);
bool isOffered(const QString& slot, const QDate& date, const std::optional<ScheduleMeta::Window>& window,
               const QDateTime& now);

// "08:00 AM", "12:30 PM", "06:30 PM".
QString slotDisplayText(QStringView text);
// "2027-03-05", the day of the schedule request.
QString scheduleDateText(const QDate& date);
// "08:00 AM – 08:00 PM", the window as the page words it.
QString windowText(const std::optional<ScheduleMeta::Window>& window);

} // namespace ScheduleSlots
