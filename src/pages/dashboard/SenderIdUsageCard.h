#pragma once

#include "model/DashboardRecords.h"
#include "ui/blocks/DashboardCard.h"

#include <QList>

class QVBoxLayout;

// "Sender ID Usage": one row per sender ID of the account, in the server's
// order: the ID, its type and status badge, its message count and a bar
// scaled to the busiest ID. Without sender IDs: "No sender IDs registered
// yet.".
//
// Object names: "senderIdUsageCard", "senderUsageRow:<sender ID>" (each with
// "senderUsageCount" and a ProgressTrack), "senderUsageEmpty".
class SenderIdUsageCard : public DashboardCard
{
    Q_OBJECT
public:
    static constexpr int minimumCardWidth = 360;

    explicit SenderIdUsageCard(QWidget* parent = nullptr);

    void setSenderIds(const QList<SenderIdUsage>& senderIds);
    const QList<SenderIdUsage>& senderIds() const { return m_senderIds; }

private:
    QList<SenderIdUsage> m_senderIds;
    QWidget* m_rows = nullptr;
};
