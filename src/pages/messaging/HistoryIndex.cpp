#include "pages/messaging/HistoryIndex.h"

#include <QHash>

#include <cstring>

HistoryIndex::HistoryIndex(const QList<MessageLog>& logs)
{
    const qsizetype count = logs.size();
    m_sent.reserve(count);
    m_status.reserve(count);
    m_charge.reserve(count);
    m_starts.reserve(count + 1);
    qsizetype textSize = 0;
    for (const MessageLog& log : logs)
        textSize += log.searchText.size();
    m_text.reserve(textSize + textSize / 8);

    QHash<QString, int> statusIds;
    for (const MessageLog& log : logs) {
        m_sent.append(log.createdAt && log.createdAt->isValid() ? log.createdAt->toMSecsSinceEpoch() : distantPast);
        int id = noStatus;
        if (log.status) {
            auto it = statusIds.constFind(*log.status);
            if (it == statusIds.cend()) {
                it = statusIds.insert(*log.status, int(m_statusNames.size()));
                m_statusNames.append(*log.status);
            }
            id = *it;
        }
        m_status.append(id);
        m_charge.append(log.cost + log.levyAmount);
        m_starts.append(m_text.size());
        m_text += log.searchText.toUtf8();
    }
    m_starts.append(m_text.size());
}

QList<qsizetype> HistoryIndex::inRange(const std::optional<QDateTime>& start) const
{
    QList<qsizetype> rows;
    rows.reserve(m_sent.size());
    const qint64 from = start ? start->toMSecsSinceEpoch() : distantPast;
    for (qsizetype i = 0; i < m_sent.size(); ++i)
        if (!start || (m_sent[i] != distantPast && m_sent[i] >= from))
            rows.append(i);
    return rows;
}

QList<bool> HistoryIndex::rowsContaining(const QString& query) const
{
    QList<bool> found(size(), false);
    // One pass over the whole text; each hit marks its row, and the search
    // goes on from the next row. A hit that runs into the next row's text
    // is no hit: the search goes on from the byte after it. In UTF-8 a
    // needle matches only where a character starts, so matching bytes is
    // matching text.
    const QByteArray needle = query.toUtf8();
    const qsizetype length = needle.size();
    const char* text = m_text.constData();
    qsizetype row = 0;
    qsizetype from = 0;
    while (row < size()) {
        const void* hit = memmem(text + from, size_t(m_text.size() - from), needle.constData(), size_t(length));
        if (!hit)
            break;
        const qsizetype at = static_cast<const char*>(hit) - text;
        while (m_starts[row + 1] <= at)
            ++row;
        if (at + length <= m_starts[row + 1]) {
            found[row] = true;
            from = m_starts[++row];
        } else {
            from = at + 1;
        }
    }
    return found;
}

QList<qsizetype> HistoryIndex::matching(const QList<qsizetype>& rows, const std::optional<QString>& status,
                                        const QString& query) const
{
    if (!status && query.isEmpty())
        return rows;
    int wanted = noStatus;
    if (status) {
        wanted = int(m_statusNames.indexOf(*status));
        if (wanted < 0)
            return {};
    }
    const QList<bool> found = query.isEmpty() ? QList<bool>() : rowsContaining(query);
    QList<qsizetype> out;
    out.reserve(rows.size());
    for (const qsizetype row : rows) {
        if (status && m_status[row] != wanted)
            continue;
        if (!query.isEmpty() && !found[row])
            continue;
        out.append(row);
    }
    return out;
}

HistoryFilters::StatusCounts HistoryIndex::countStatuses(const QList<qsizetype>& rows) const
{
    QList<qsizetype> perStatus(m_statusNames.size(), 0);
    for (const qsizetype row : rows)
        if (m_status[row] != noStatus)
            ++perStatus[m_status[row]];
    HistoryFilters::StatusCounts counts;
    counts.total = rows.size();
    for (qsizetype id = 0; id < perStatus.size(); ++id)
        if (perStatus[id] > 0)
            counts.byStatus.insert(m_statusNames[id], perStatus[id]);
    return counts;
}

double HistoryIndex::totalSpend(const QList<qsizetype>& rows) const
{
    double sum = 0;
    for (const qsizetype row : rows)
        sum += m_charge[row];
    return sum;
}
