/*
 * Turns the elapsed seconds into the largest fitting unit of minutes, hours or days, dropping the
 * remainder.
 */
#include "shell/RelativeTime.h"

QString relativeTimeText(const QDateTime& since)
{
    return relativeTimeText(since, QDateTime::currentDateTime());
}

QString relativeTimeText(const QDateTime& since, const QDateTime& now)
{
    // An invalid moment has no age to measure.
    if (!since.isValid() || !now.isValid())
        return QStringLiteral("just now");
    // Whole seconds, the fraction dropped towards zero.
    const qint64 seconds = since.msecsTo(now) / 1000;
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral("m ago");
    // 7199 seconds still read "1h ago": 7199 / 3600 = 1.
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    return QString::number(seconds / 86400) + QStringLiteral("d ago");
}
