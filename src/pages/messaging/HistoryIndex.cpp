/*
 * Splits the messages into columns of sent time, status number, charge and search text, so that
 * filters work on row numbers instead of whole messages. The constructor fills every column in one
 * pass, so row i stands for logs[i] in each of them. inRange() picks a period's rows, matching()
 * narrows them, and countStatuses() and totalSpend() summarise the rows they are given.
 */
#include "pages/messaging/HistoryIndex.h"

#include <QHash>


namespace {

// What a search looks through: the reference, number, sender and status,
// those present, joined by single spaces, lower-cased, in UTF-8. Mostly
// ASCII, lowered here without tables.
void appendSearchText(QByteArray& text, const MessageLog& log)
{
    // A flag, not a test for empty text, because `text` already holds the rows before this one.
    bool first = true;
    for (const std::optional<QString>* part : {&log.refId, &log.phoneNumber, &log.senderId, &log.status}) {
        if (!*part)
            continue;
        if (!first)
            text += ' ';
        first = false;
        const QString& value = **part;
        bool ascii = true;
        for (QChar c : value)
            ascii = ascii && c.unicode() < 0x80;
        if (!ascii) {
            text += value.toLower().toUtf8();
            continue;
        }
        // Each ASCII character takes one byte, so the room is made in one step. The write pointer
        // is taken after resize(), which may move the buffer.
        const qsizetype at = text.size();
        text.resize(at + value.size());
        char* to = text.data() + at;
        for (QChar c : value) {
            // Small letters lie 32 above their capitals: 'A' is 65 and 'a' is 97.
            const char16_t u = c.unicode();
            *to++ = char(u >= u'A' && u <= u'Z' ? u + 32 : u);
        }
    }
}

// Estimates the bytes from the character counts plus one separator per part: parts of 8 and 11
// give 21, where ASCII text takes 20. Other characters need more bytes than are counted here.
qsizetype searchTextSize(const MessageLog& log)
{
    qsizetype size = 0;
    for (const std::optional<QString>* part : {&log.refId, &log.phoneNumber, &log.senderId, &log.status})
        size += *part ? (*part)->size() + 1 : 0;
    return size;
}

} // namespace

HistoryIndex::HistoryIndex(const QList<MessageLog>& logs)
{
    const qsizetype count = logs.size();
    m_sent.reserve(count);
    m_status.reserve(count);
    m_charge.reserve(count);
    qsizetype textSize = 0;
    for (const MessageLog& log : logs)
        textSize += searchTextSize(log);
    // The extra eighth leaves room for non-ASCII text: an estimate of 800 asks for 900.
    m_texts.reserve(count, textSize + textSize / 8);

    QHash<QString, int> statusIds;
    for (const MessageLog& log : logs) {
        // A missing or invalid time still takes a place, or the later rows of this column would
        // shift.
        m_sent.append(log.createdAt && log.createdAt->isValid() ? log.createdAt->toMSecsSinceEpoch() : distantPast);
        int id = noStatus;
        if (log.status) {
            auto it = statusIds.constFind(*log.status);
            if (it == statusIds.cend()) {
                // Numbers are given by first appearance and index m_statusNames: "Sent", "Failed",
                // "Sent" become 0, 1, 0. The size is read before the name is appended, so the two
                // stay in step.
                it = statusIds.insert(*log.status, int(m_statusNames.size()));
                m_statusNames.append(*log.status);
            }
            id = *it;
        }
        m_status.append(id);
        m_charge.append(log.cost + log.levyAmount);
        appendSearchText(m_texts.text(), log);
        // Called once per message, even when it added no text, to keep text rows level with the
        // other columns.
        m_texts.endRow();
    }
    m_texts.squeeze();
}

QList<qsizetype> HistoryIndex::inRange(const std::optional<QDateTime>& start) const
{
    if (!start)
        return m_texts.rowsHolding(QString());
    QList<qsizetype> rows;
    rows.reserve(m_sent.size());
    const qint64 from = start->toMSecsSinceEpoch();
    // Walking upwards leaves the rows in the order of the messages.
    for (qsizetype i = 0; i < m_sent.size(); ++i)
        if (sentSince(i, from))
            rows.append(i);
    return rows;
}

// `period` has to be what inRange() gave for the same `start`: with a query its rows are not
// looked up, and membership is tested again from `start`.
QList<qsizetype> HistoryIndex::matching(const QList<qsizetype>& period, const std::optional<QDateTime>& start,
                                        const std::optional<QString>& status, const QString& query) const
{
    if (!status && query.isEmpty())
        return period;
    int wanted = noStatus;
    if (status) {
        // A status that no message carries ends the search at once with no rows.
        wanted = int(m_statusNames.indexOf(*status));
        if (wanted < 0)
            return {};
    }
    // The search's rows, or the period's without one, narrowed by the other
    // filters; a period that holds every message needs no check.
    const bool everyRow = period.size() == size();
    const QList<qsizetype> rows = query.isEmpty() ? period : m_texts.rowsHolding(query);
    // Without a query the rows come from the period itself and need no second test.
    const bool checkPeriod = !query.isEmpty() && !everyRow;
    if (!status && !checkPeriod)
        return rows;
    const qint64 from = start ? start->toMSecsSinceEpoch() : distantPast;
    QList<qsizetype> out;
    out.reserve(rows.size());
    for (const qsizetype row : rows) {
        if (status && m_status[row] != wanted)
            continue;
        if (checkPeriod && !sentSince(row, from))
            continue;
        out.append(row);
    }
    return out;
}

HistoryFilters::StatusCounts HistoryIndex::countStatuses(const QList<qsizetype>& rows) const
{
    // Counting by number first means one hash insertion per status, not one per message: numbers
    // 0, 1, 0 give the counts 2 and 1.
    QList<qsizetype> perStatus(m_statusNames.size(), 0);
    for (const qsizetype row : rows)
        if (m_status[row] != noStatus)
            ++perStatus[m_status[row]];
    HistoryFilters::StatusCounts counts;
    counts.total = rows.size();
    // Statuses absent from these rows are left out, and StatusCounts::count() answers 0 for them.
    for (qsizetype id = 0; id < perStatus.size(); ++id)
        if (perStatus[id] > 0)
            counts.byStatus.insert(m_statusNames[id], perStatus[id]);
    return counts;
}

double HistoryIndex::totalSpend(const QList<qsizetype>& rows) const
{
    // Adds up cost plus levy as stored per row; no rows give 0.
    double sum = 0;
    for (const qsizetype row : rows)
        sum += m_charge[row];
    return sum;
}
