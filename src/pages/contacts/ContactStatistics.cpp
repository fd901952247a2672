/*
 * Counts a whole list in one pass against a month start worked out beforehand, and sizes the
 * segments that draw the counts.
 */
#include "pages/contacts/ContactStatistics.h"

#include <algorithm>

ContactStatistics ContactStatistics::of(const QList<Contact>& contacts, const QDateTime& now)
{
    ContactStatistics stats;
    stats.total = contacts.size();
    const QDateTime start = startOfMonth(now);
    for (const Contact& contact : contacts) {
        ++stats.byNetwork[MobileNetwork(contact.phoneNumber).value()];
        if (contact.createdAt && *contact.createdAt >= start)
            ++stats.addedThisMonth;
    }
    return stats;
}

QDateTime ContactStatistics::startOfMonth(const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    if (!today.isValid())
        return now;
    // Where midnight does not exist (a clock change), the day's first instant.
    return QDate(today.year(), today.month(), 1).startOfDay();
}

qreal ContactStatistics::segmentWidth(qint64 count, qint64 total, qreal barWidth)
{
    if (count <= 0)
        return 0;
    // In a 200-point bar, 10 of 100 gives 20 - 2 = 18 points, while 1 of 100 gives 0 and is raised
    // to 4. A total of 0 is divided as 1.
    return std::max(double(count) * barWidth / double(std::max<qint64>(total, 1)) - 2.0, 4.0);
}
