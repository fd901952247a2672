#include "model/DateStyles.h"

#include <QRegularExpression>

QString abbreviatedDateFormat(const QLocale& locale)
{
    // Qt has no abbreviated style: take the long one without its weekday
    // (and the separators around it) and shorten the month name.
    static const QRegularExpression weekday(QStringLiteral("[,\\s]*dddd[,.\\s]*"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.replace(weekday, QString());
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

QString abbreviatedDateTimeText(const QDateTime& moment, const QLocale& locale)
{
    const QDateTime local = moment.toLocalTime();
    return locale.toString(local, abbreviatedDateFormat(locale)) + QStringLiteral(", ")
        + locale.toString(local.time(), QLocale::ShortFormat);
}

QString timeWithSecondsFormat(const QLocale& locale)
{
    // The zone is a run of "t" standing on its own between spaces.
    static const QRegularExpression zone(QStringLiteral("(^|\\s+)t+(?=\\s|$)"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.replace(zone, QString());
    return format.trimmed();
}

QString abbreviatedDateTimeWithSecondsText(const QDateTime& moment, const QLocale& locale)
{
    const QDateTime local = moment.toLocalTime();
    return locale.toString(local, abbreviatedDateFormat(locale)) + QStringLiteral(", ")
        + locale.toString(local.time(), timeWithSecondsFormat(locale));
}
