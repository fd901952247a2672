#pragma once

#include "model/AnalyticsRecords.h"
#include "pages/analytics/AnalyticsCard.h"

class PlainLabel;
class VisibleTilesView;

// "Most Messaged Numbers": every recipient the server sends, in its order,
// two to a row: the position in the list (1 to 3 on teal), the number as
// sent (selectable), its network, its count and a bar against the largest
// count anywhere in the list. None: "No messages sent yet.". Only the cells
// in view exist (VisibleTilesView): the server decides how many it sends.
//
// Object names: "topRecipientsCard", "recipientsEmpty", the list
// "topRecipientsRows"; per cell
// "recipientCell" holding "recipientPosition", "recipientNumber",
// "recipientCount", the NetworkBadge "recipientNetwork" and the ProgressTrack
// "recipientBar".
class TopRecipientsCard : public AnalyticsCard
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("No messages sent yet.");
    static QColor tint();

    explicit TopRecipientsCard(QWidget* parent = nullptr);

    void setRecipients(const QList<AnalyticsOverview::Recipient>& recipients);
    QList<AnalyticsOverview::Recipient> recipients() const { return m_recipients; }
    VisibleTilesView* list() const { return m_list; }

private:
    void rebuild();
    static QWidget* cell(int position, const AnalyticsOverview::Recipient& recipient, qint64 top, QWidget* parent);

    QList<AnalyticsOverview::Recipient> m_recipients;
    qint64 m_top = 0;
    PlainLabel* m_empty;
    VisibleTilesView* m_list;
};
