#pragma once

#include "model/AnalyticsRecords.h"

#include <QWidget>

class QVBoxLayout;

// The account's sender IDs ranked by messages sent (stable: equal counts keep
// the server's order): a header row, then per sender its ID, type, a chip for
// a status other than "active", the count, its whole-percent share of all
// messages, its cost and a bar against the busiest sender. No sender IDs:
// "No sender IDs registered yet." and no table.
//
// Object names: "senderEmpty"; per row "senderRow" holding "senderId",
// "senderType", "senderStatus" (only with a chip), "senderMessages",
// "senderShare", "senderCost" and the ProgressTrack "senderBar".
class SenderPerformanceTable : public QWidget
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("No sender IDs registered yet.");
    static constexpr int messagesWidth = 90;
    static constexpr int shareWidth = 60;
    static constexpr int costWidth = 110;

    explicit SenderPerformanceTable(QWidget* parent = nullptr);

    void setSenders(const QList<AnalyticsOverview::SenderUsage>& senders);
    QList<AnalyticsOverview::SenderUsage> senders() const { return m_senders; }
    bool isEmptyState() const { return m_senders.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* headerRow();
    QWidget* row(const AnalyticsOverview::SenderUsage& sender, qint64 total, qint64 top);

    QList<AnalyticsOverview::SenderUsage> m_senders;
    QVBoxLayout* m_column;
    QWidget* m_header = nullptr;
};
