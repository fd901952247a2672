#pragma once

#include "model/MessagingRecords.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of one page of the message history as a table of nine columns:
// reference, phone number, sender, delivery status, cost, tax, balance
// before and after, and when it was sent. Missing values read "—"; the
// status column hands its text to the delegate, which draws the pill.
class HistoryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { RefId, Phone, Sender, Status, Cost, Tax, PrevBalance, AfterBalance, SentAt, ColumnCount };

    // The status text as received (a null QVariant when absent).
    static constexpr int StatusRole = Qt::UserRole + 1;

    explicit HistoryTableModel(QObject* parent = nullptr);

    void setRows(const QList<MessageLog>& rows);
    const QList<MessageLog>& rows() const { return m_rows; }
    const MessageLog& log(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of one cell as shown.
    static QString text(const MessageLog& log, int column);

private:
    QList<MessageLog> m_rows;
};
