#pragma once

#include "model/ContactRecords.h"
#include "model/MobileNumbers.h"

#include <QDateTime>
#include <QList>

#include <array>

// The figures above the contacts grid, always from the whole list: a search
// or a network filter never changes them.
struct ContactStatistics
{
    qint64 total = 0;
    // Created on or after the first instant of the current month (local
    // time); a contact without a date never counts, one in the future does.
    qint64 addedThisMonth = 0;
    // By MobileNetwork::Case; a number no prefix matches counts as Other.
    std::array<qint64, 5> byNetwork{};

    qint64 count(MobileNetwork network) const { return byNetwork[network.value()]; }

    static ContactStatistics of(const QList<Contact>& contacts, const QDateTime& now);

    // The first instant of the calendar month holding `now`, in local time.
    static QDateTime startOfMonth(const QDateTime& now);

    // A network's segment in the breakdown bar of `barWidth` points: its
    // share of the bar less 2 points for the gap after it, at least 4 points
    // so that a small share stays visible; 0 (no segment, no gap) without
    // contacts. Segments that together overflow the bar are cut by it.
    static qreal segmentWidth(qint64 count, qint64 total, qreal barWidth);

    friend bool operator==(const ContactStatistics&, const ContactStatistics&) = default;
};
