/*
 * Turns a message history into counts, the next send and a filtered list, and maps a status text
 * to its colours and symbol. The functions are free of shared state apart from one constant list
 * of names, so callers may use them in any order. The one internal chain is the search: filtered()
 * prepares the typed text once, then hands it to matches() for each row that passed the status
 * filter. Results are copies, so the history is left unchanged.
 */
#include "pages/messaging/ScheduleStatus.h"

#include <algorithm>

namespace ScheduleStatus {

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QList<QString>& all()
{
    static const QList<QString> statuses{QStringLiteral("Scheduled"), QStringLiteral("Processing"),
                                         QStringLiteral("Sent"), QStringLiteral("Partially Sent"),
                                         QStringLiteral("Failed")};
    return statuses;
}

Style style(const std::optional<QString>& status)
{
    const QString s = status.value_or(QString());
    if (s == u"Scheduled")
        return {QColor(0x1D, 0x4E, 0xD8), QColor(0xDB, 0xEA, 0xFE), QStringLiteral("clock")};
    if (s == u"Processing")
        return {QColor(0xB4, 0x53, 0x09), QColor(0xFE, 0xF3, 0xC7), QStringLiteral("arrow.triangle.2.circlepath")};
    if (s == u"Sent")
        return {QColor(0x15, 0x80, 0x3D), QColor(0xDC, 0xFC, 0xE7), QStringLiteral("checkmark.circle")};
    if (s == u"Partially Sent")
        return {QColor(0xC2, 0x41, 0x0C), QColor(0xFF, 0xED, 0xD5), QStringLiteral("circle.lefthalf.filled")};
    if (s == u"Failed")
        return {QColor(0xB9, 0x1C, 0x1C), QColor(0xFE, 0xE2, 0xE2), QStringLiteral("xmark.circle")};
    return {QColor(0x4B, 0x55, 0x63), QColor(0xF3, 0xF4, 0xF6), QStringLiteral("questionmark.circle")};
}

// A record without a status is counted under no text, because the optional is tested before it is
// compared.
qsizetype count(const QList<ScheduledSMS>& history, const QString& status)
{
    return std::count_if(history.cbegin(), history.cend(),
                         [&](const ScheduledSMS& row) { return row.status && *row.status == status; });
}

std::optional<ScheduledSMS> nextScheduled(const QList<ScheduledSMS>& history, const QDateTime& now)
{
    std::optional<ScheduledSMS> next;
    std::optional<QDateTime> nextAt;
    for (const ScheduledSMS& row : history) {
        // A missing status also compares unequal here, so such records are skipped.
        if (row.status != QStringLiteral("Scheduled"))
            continue;
        const std::optional<QDateTime> at = row.scheduledDate();
        if (!at || *at < now)
            continue;
        // The strict comparison keeps the earlier listed record when two moments are equal.
        if (!nextAt || *at < *nextAt) {
            next = row;
            nextAt = at;
        }
    }
    return next;
}

// For example, two spaces, "Ab c" and a tab become "ab c": the inner space stays. A search of
// blanks alone ends with from equal to to, gives an empty query and so matches every record.
QString preparedQuery(const QString& search)
{
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = search.size();
    while (from < to && isBlank(search[from]))
        ++from;
    while (to > from && isBlank(search[to - 1]))
        --to;
    return search.mid(from, to - from).toLower();
}

// The fields are lower-cased here but the query is not, so it must already come from
// preparedQuery().
bool matches(const ScheduledSMS& row, const QString& query)
{
    if (query.isEmpty())
        return true;
    for (const std::optional<QString>* field : {&row.groupName, &row.senderId, &row.msg, &row.status}) {
        if (*field && (*field)->toLower().contains(query))
            return true;
    }
    return false;
}

QList<ScheduledSMS> filtered(const QList<ScheduledSMS>& history, const QString& search,
                             const std::optional<QString>& statusFilter)
{
    const QString query = preparedQuery(search);
    QList<ScheduledSMS> rows;
    for (const ScheduledSMS& row : history) {
        if (statusFilter && row.status != *statusFilter)
            continue;
        if (matches(row, query))
            rows.append(row);
    }
    return rows;
}

} // namespace ScheduleStatus
