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
