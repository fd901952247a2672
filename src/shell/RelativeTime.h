#pragma once

#include <QDateTime>
#include <QString>

// The age of a past moment: "just now" under a minute (and for any moment in
// the future), then whole minutes ("5m ago"), hours ("3h ago") and days
// ("12d ago"), counted down, without a larger unit.
QString relativeTimeText(const QDateTime& since);
QString relativeTimeText(const QDateTime& since, const QDateTime& now);
