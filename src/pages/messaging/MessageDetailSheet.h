#pragma once

#include "model/MessagingRecords.h"
#include "ui/kit/SheetDialog.h"

#include <QColor>

class QGridLayout;
class QVBoxLayout;

// "Message Details": everything the server reported for one sent message:
// its identifiers and times, its delivery status, the network's error text,
// what it cost and how the balance moved. Read-only; it makes no request and
// shows the copy of the message it was given. Closed by its close button or
// Escape.
//
// Object names: "messageDetailSheet", "statusTile", "deliveryStatusPill",
// the fact values "fact:Ref ID", "fact:Phone Number", "fact:Sender ID",
// "fact:Sent At", "fact:Delivery Report", "fact:Status", "networkResponse"
// (its text "networkResponseText"), "pendingReportNote", "chargesBox" with
// "charge:Cost", "charge:Tax", "charge:Total charged", "balanceBefore",
// "balanceAfter"; the header's "sheetCloseButton".
class MessageDetailSheet : public SheetDialog
{
    Q_OBJECT
public:
    static constexpr int sheetWidth = 520;

    // The colours and symbol that follow the status text: a status's own, or
    // the neutral ones of "Sent" for "Sent", for a text that is no status
    // and for none.
    struct Look
    {
        QString symbol;
        QColor symbolColor;   // the status tile's symbol
        QColor tint;          // the status tile, the network block
        QColor textColor;     // the network block's symbol and texts
        QColor barColor;      // the network block's leading bar
        QString statusText;   // the "Status" fact
        bool pendingReport;   // the note that the report has not come in

        friend bool operator==(const Look&, const Look&) = default;
    };
    static Look look(const std::optional<QString>& status);

    MessageDetailSheet(const MessageLog& log, QWidget* parent);

    const MessageLog& log() const { return m_log; }

private:
    void addFact(QGridLayout* grid, int row, int column, const QString& label, const QString& value);
    QWidget* buildNetworkResponse(const Look& look, QWidget* parent);
    QWidget* buildPendingNote(QWidget* parent);
    QWidget* buildCharges(QWidget* parent);

    MessageLog m_log;
};
