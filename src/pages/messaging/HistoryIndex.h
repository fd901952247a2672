#pragma once

#include "model/MessagingRecords.h"
#include "model/SearchTexts.h"
#include "pages/messaging/HistoryFilters.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

// The message history laid out for filtering on every keystroke over lists
// of a million messages: when each was sent, its status as a small number,
// and all search texts one after another (SearchTexts). Made once per list
// received (on the thread pool, with the list); filters answer with
// positions into that list, in its order, so narrowing it copies no message.
class HistoryIndex
{
public:
    // What a message without a date counts as: sent before any period starts.
    static constexpr qint64 distantPast = std::numeric_limits<qint64>::min();

    HistoryIndex() = default;
    explicit HistoryIndex(const QList<MessageLog>& logs);

    qsizetype size() const { return m_sent.size(); }
    // The text a search looks through for that row: its reference, number,
    // sender and status, those present, lower-cased, joined by spaces.
    QString searchText(qsizetype row) const { return m_texts.textOf(row); }

    // Positions of the messages sent at or after `start` (all without one).
    QList<qsizetype> inRange(const std::optional<QDateTime>& start) const;

    // The positions among `period` (what inRange(start) gave) whose message
    // has exactly `status` (letter case counts; any status without one) and
    // whose search text contains `query` literally (any text for an empty
    // query). The index keeps its last few searches' answers: a status or a
    // period with the same search, or a query one character longer, is
    // answered without reading all the texts again.
    QList<qsizetype> matching(const QList<qsizetype>& period, const std::optional<QDateTime>& start,
                              const std::optional<QString>& status, const QString& query) const;

    // Per status text, over those positions.
    HistoryFilters::StatusCounts countStatuses(const QList<qsizetype>& rows) const;
    // Cost plus tax over those positions.
    double totalSpend(const QList<qsizetype>& rows) const;

private:
    static constexpr int noStatus = -1;

    bool sentSince(qsizetype row, qint64 start) const { return m_sent[row] != distantPast && m_sent[row] >= start; }

    QList<qint64> m_sent;       // milliseconds since 1970, or distantPast
    QList<int> m_status;        // index into m_statusNames, or noStatus
    QStringList m_statusNames;  // every status text met, in order met
    QList<double> m_charge;     // cost plus tax
    SearchTexts m_texts;
};
