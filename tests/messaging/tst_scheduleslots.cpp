// The offered send times as a table of (day, window, clock): the current day
// against the half-hour marks, the window's ends, the day's last slot, a
// window that runs to or past midnight, windows the server sent malformed.
#include "pages/messaging/ScheduleSlots.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ScheduleSlots;
using Window = std::optional<ScheduleMeta::Window>;

namespace {
// The clock is an argument of the calls under test, so this fixed day stands for the current one
// and the results do not depend on when the tests run. Rows name other days relative to it.
const QDate today(2027, 3, 5);

// Qt takes a valid date with an invalid time as midnight, so a mistyped text here would not fail
// but quietly test 00:00. Keep the two-digit form the format asks for.
QDateTime at(const QString& hhmmss, const QDate& day = today)
{
    return QDateTime(day, QTime::fromString(hhmmss, u"HH:mm:ss"_s));
}

// The texts go in unparsed, which lets rows hand over malformed ends. The result is the optional
// type, where an empty Window() means that no window is given.
Window window(const QString& start, const QString& end)
{
    return ScheduleMeta::Window{start, end};
}

QStringList values(const QList<TimeSlot>& offered)
{
    QStringList out;
    for (const TimeSlot& slot : offered)
        out.append(slot.value);
    return out;
}
} // namespace

// Qt Test runs a function once for each row of the function with the same name plus _data, so the
// two must be renamed together. slotIdentity and dayTurnsWhileOpen have no table and run once.
class tst_scheduleslots : public QObject
{
    Q_OBJECT

private slots:
    void minutesOfDay_data();
    void minutesOfDay();
    void offeredSlots_data();
    void offeredSlots();
    void slotTexts_data();
    void slotTexts();
    void slotIdentity();
    void dayTurnsWhileOpen();
};

// The rows fix one rule: split at the colons, drop pieces that are empty or not numbers, then take
// the first number left times 60 plus the second. Neither number is held to a clock's range.
void tst_scheduleslots::minutesOfDay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    QTest::newRow("half past eight") << u"08:30"_s << 510;
    QTest::newRow("single digits") << u"8:5"_s << 485;
    QTest::newRow("hour only") << u"8"_s << 480;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("seconds ignored") << u"08:30:59"_s << 510;
    QTest::newRow("empty piece dropped") << u"08::30"_s << 510;
    QTest::newRow("minute not a number") << u"08:xx"_s << 480;
    // "xx" is dropped, so 30 moves up into the hour's place and gives 30 * 60 = 1800. In "08:xx"
    // the lost piece is the last one, and 8 * 60 = 480 remains.
    QTest::newRow("hour not a number shifts") << u"xx:30"_s << 1800;
    QTest::newRow("space before the hour shifts") << u" 08:30"_s << 1800;
    QTest::newRow("midnight at the end") << u"24:00"_s << 1440;
    QTest::newRow("minutes past 59") << u"8:75"_s << 555;
    // The sign belongs to the hour alone: -1 * 60 + 30 = -30, not -90.
    QTest::newRow("signed") << u"-1:30"_s << -30;
}

void tst_scheduleslots::minutesOfDay()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QCOMPARE(ScheduleSlots::minutesOfDay(text), minutes);
}

// On the current day the first slot is the later of the window's start and the next half-hour mark
// after the clock; on a later day it is the start itself. Slots then follow every 30 minutes up to
// and including the end, as long as they fall before 24:00.
void tst_scheduleslots::offeredSlots_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<Window>("window");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("first");  // the first slots offered
    QTest::addColumn<QString>("last");       // empty: none offered
    QTest::addColumn<int>("count");

    const Window day = window(u"08:00"_s, u"18:00"_s);
    // Seconds do not count: 10:00:45 is still 10:00, whose next mark is 10:30. From 630 to 1080
    // minutes that makes 450 / 30 + 1 = 16 slots.
    QTest::newRow("on the mark, any seconds") << today << day << at(u"10:00:45"_s) << QStringList{u"10:30"_s} << u"18:00"_s << 16;
    QTest::newRow("a minute past") << today << day << at(u"10:01:00"_s) << QStringList{u"10:30"_s, u"11:00"_s} << u"18:00"_s << 16;
    QTest::newRow("just before the mark") << today << day << at(u"10:29:59"_s) << QStringList{u"10:30"_s} << u"18:00"_s << 16;
    // A mark the clock has reached is no longer offered, so 10:30:00 leads to 11:00 and one slot
    // fewer.
    QTest::newRow("on the half hour") << today << day << at(u"10:30:00"_s) << QStringList{u"11:00"_s} << u"18:00"_s << 15;
    QTest::newRow("before the window") << today << day << at(u"07:10:00"_s) << QStringList{u"08:00"_s, u"08:30"_s} << u"18:00"_s << 21;
    QTest::newRow("last slot of the day") << today << day << at(u"17:45:00"_s) << QStringList{u"18:00"_s} << u"18:00"_s << 1;
    QTest::newRow("window over") << today << day << at(u"18:00:00"_s) << QStringList{} << QString() << 0;
    QTest::newRow("one-slot window, before") << today << window(u"08:00"_s, u"08:00"_s) << at(u"07:30:00"_s)
                                             << QStringList{u"08:00"_s} << u"08:00"_s << 1;
    QTest::newRow("one-slot window, on it") << today << window(u"08:00"_s, u"08:00"_s) << at(u"08:00:00"_s)
                                            << QStringList{} << QString() << 0;
    QTest::newRow("later day, whole window") << today.addDays(1) << day << at(u"17:45:00"_s)
                                             << QStringList{u"08:00"_s, u"08:30"_s} << u"18:00"_s << 21;
    QTest::newRow("past day") << today.addDays(-1) << day << at(u"07:00:00"_s) << QStringList{} << QString() << 0;
    QTest::newRow("end off the half hour") << today.addDays(1) << window(u"08:00"_s, u"10:15"_s) << at(u"07:00:00"_s)
                                           << QStringList{u"08:00"_s} << u"10:00"_s << 5;
    // A later day steps from the window's own start, 08:15, 08:45 and so on. The step after 11:45
    // would be 12:15, past the end, so 12:00 itself is not offered.
    QTest::newRow("start off the half hour, later day")
        << today.addDays(1) << window(u"08:15"_s, u"12:00"_s) << at(u"09:05:00"_s) << QStringList{u"08:15"_s, u"08:45"_s}
        << u"11:45"_s << 8;
    // The same window today follows the clock's half-hour marks instead of its start: 09:05 leads
    // to 09:30, and 12:00 is now reached.
    QTest::newRow("start off the half hour, today")
        << today << window(u"08:15"_s, u"12:00"_s) << at(u"09:05:00"_s) << QStringList{u"09:30"_s, u"10:00"_s} << u"12:00"_s << 6;
    QTest::newRow("end before start") << today.addDays(3) << window(u"18:00"_s, u"08:00"_s) << at(u"07:00:00"_s)
                                      << QStringList{} << QString() << 0;
    QTest::newRow("no window: the default") << today.addDays(1) << Window() << at(u"07:00:00"_s)
                                            << QStringList{u"08:00"_s} << u"20:00"_s << 25;
    // Midnight is no time of the chosen day: the day's last slot is 23:30.
    QTest::newRow("window to 24:00") << today.addDays(1) << window(u"22:00"_s, u"24:00"_s) << at(u"07:00:00"_s)
                                     << QStringList{u"22:00"_s, u"22:30"_s} << u"23:30"_s << 4;
    QTest::newRow("window past midnight") << today.addDays(1) << window(u"22:00"_s, u"26:30"_s) << at(u"07:00:00"_s)
                                          << QStringList{u"22:00"_s} << u"23:30"_s << 4;
    QTest::newRow("late evening, window to 24:00") << today << window(u"08:00"_s, u"24:00"_s) << at(u"23:50:00"_s)
                                                   << QStringList{} << QString() << 0;
    QTest::newRow("23:10, window to 24:00") << today << window(u"08:00"_s, u"24:00"_s) << at(u"23:10:00"_s)
                                            << QStringList{u"23:30"_s} << u"23:30"_s << 1;
    // Malformed windows are read by the minutes rule, and stay inside the day.
    QTest::newRow("malformed start") << today.addDays(1) << window(u"xx:30"_s, u"18:00"_s) << at(u"07:00:00"_s)
                                     << QStringList{} << QString() << 0;
    // Both ends read as 0, which is a window of one slot at midnight, not a missing window that
    // would take the default.
    QTest::newRow("empty texts") << today.addDays(1) << window(QString(), QString()) << at(u"07:00:00"_s)
                                 << QStringList{u"00:00"_s} << u"00:00"_s << 1;
    // The start is -120 minutes. Nothing before 0 belongs to the day, so 00:00, 00:30 and 01:00
    // remain.
    QTest::newRow("negative start") << today.addDays(1) << window(u"-2:00"_s, u"01:00"_s) << at(u"07:00:00"_s)
                                    << QStringList{u"00:00"_s, u"00:30"_s} << u"01:00"_s << 3;
    QTest::newRow("wholly past midnight") << today.addDays(1) << window(u"25:00"_s, u"27:00"_s) << at(u"07:00:00"_s)
                                          << QStringList{} << QString() << 0;
    // "later" holds no number and reads as 0, which is before the start at 480.
    QTest::newRow("garbage end") << today.addDays(1) << window(u"08:00"_s, u"later"_s) << at(u"07:00:00"_s)
                                 << QStringList{} << QString() << 0;
}

void tst_scheduleslots::offeredSlots()
{
    QFETCH(QDate, day);
    QFETCH(Window, window);
    QFETCH(QDateTime, now);
    QFETCH(QStringList, first);
    QFETCH(QString, last);
    QFETCH(int, count);

    const QStringList offered = values(availableTimeSlots(day, window, now));
    // mid() stops at the end of a shorter list, so too few slots fail the comparison instead of
    // reading out of range.
    QCOMPARE(offered.mid(0, first.size()), first);
    // last() must not be called on an empty list; the empty text stands for it, as in the table.
    QCOMPARE(offered.isEmpty() ? QString() : offered.last(), last);
    // The count covers the middle of the list, where a gap or a doubled slot would leave the first
    // and last entries unchanged.
    QCOMPARE(offered.size(), count);
    // Every slot is a real time of the day, on the half-hour grid of the first.
    for (const QString& slot : offered) {
        // QTime rejects 24:00 and later, so this catches a slot that runs over the end of the day.
        QVERIFY2(QTime::fromString(slot, u"HH:mm"_s).isValid(), qPrintable(slot));
        QCOMPARE((ScheduleSlots::minutesOfDay(slot) - ScheduleSlots::minutesOfDay(offered.first())) % 30, 0);
    }
}

void tst_scheduleslots::slotTexts_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("shown");
    // Hour 0 is shown as 12 in the morning, and hour 12 stays 12 but turns to PM.
    QTest::newRow("midnight") << u"00:00"_s << u"12:00 AM"_s;
    QTest::newRow("morning") << u"08:00"_s << u"08:00 AM"_s;
    QTest::newRow("noon") << u"12:00"_s << u"12:00 PM"_s;
    QTest::newRow("half past noon") << u"12:30"_s << u"12:30 PM"_s;
    // From 13 on, 12 is taken off and the hour keeps two digits: 13 - 12 = 1 gives 01.
    QTest::newRow("afternoon") << u"13:05"_s << u"01:05 PM"_s;
    QTest::newRow("evening") << u"18:30"_s << u"06:30 PM"_s;
    QTest::newRow("24:00") << u"24:00"_s << u"12:00 PM"_s;
}

void tst_scheduleslots::slotTexts()
{
    QFETCH(QString, slot);
    QFETCH(QString, shown);
    QCOMPARE(slotDisplayText(slot), shown);
}

void tst_scheduleslots::slotIdentity()
{
    // The id is the slot's minutes of the day, 8 * 60 + 30, so it depends on the time and not on
    // the place in the list.
    QCOMPARE(TimeSlot{u"08:30"_s}.id(), 510);
    QCOMPARE(TimeSlot{u"08:30"_s}, TimeSlot{u"08:30"_s});
    QCOMPARE(scheduleDateText(QDate(2027, 3, 5)), u"2027-03-05"_s);
    QCOMPARE(windowText(window(u"08:00"_s, u"18:30"_s)), u"08:00 AM – 06:30 PM"_s);
    QCOMPARE(windowText(std::nullopt), u"08:00 AM – 08:00 PM"_s);
}

// The list is a function of the clock: a slot offered at 23:10 is gone after
// midnight for the day it was chosen on, and the new day offers its window.
void tst_scheduleslots::dayTurnsWhileOpen()
{
    const Window late = window(u"08:00"_s, u"24:00"_s);
    QVERIFY(isOffered(u"23:30"_s, today, late, at(u"23:10:00"_s)));
    // The clock has moved on a day, so the chosen day is now a past one and offers nothing,
    // whatever its window.
    QVERIFY(!isOffered(u"23:30"_s, today, late, at(u"00:05:00"_s, today.addDays(1))));
    // At 00:05 the next mark is 00:30, still before the window, so the start at 08:00 decides.
    QCOMPARE(values(availableTimeSlots(today.addDays(1), late, at(u"00:05:00"_s, today.addDays(1)))).first(), u"08:00"_s);
}

QTEST_GUILESS_MAIN(tst_scheduleslots)
#include "tst_scheduleslots.moc"
