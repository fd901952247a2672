#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The abbreviated date style of a locale: day, abbreviated month name and
// year in the locale's order, without the weekday ("MMM d, yyyy" in en_US,
// "d MMM yyyy" in en_GB).
QString abbreviatedDateFormat(const QLocale& locale = QLocale());

// A moment in the abbreviated date style and the locale's short time style,
// in local time: what lists and tables show, and what their search matches.
QString abbreviatedDateTimeText(const QDateTime& moment, const QLocale& locale = QLocale());

// The locale's time style with seconds: its long time format without the
// time zone ("h:mm:ss AP" in en_US, "HH:mm:ss" in en_GB).
QString timeWithSecondsFormat(const QLocale& locale = QLocale());

// A moment in the abbreviated date style and the time style with seconds, in
// local time: what detail views show.
QString abbreviatedDateTimeWithSecondsText(const QDateTime& moment, const QLocale& locale = QLocale());
