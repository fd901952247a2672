#pragma once

#include "model/BillingRecords.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of one page of the recharge history, as the card table shows
// them: Date, Invoice, Amount (LKR), Balance Before, Balance After,
// Reference, Description. Texts from the server are plain text; the
// description's tooltip is escaped.
class BillingHistoryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Date, Invoice, Amount, BalanceBefore, BalanceAfter, Reference, Description, ColumnCount };

    explicit BillingHistoryTableModel(QObject* parent = nullptr);

    void setRows(const QList<BalanceTransactionRow>& rows);
    const QList<BalanceTransactionRow>& rows() const { return m_rows; }

    // The text of one cell ("—" where the row has nothing to show).
    static QString cellText(const BalanceTransactionRow& row, int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A reference can be selected and copied: the table opens it read-only.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<BalanceTransactionRow> m_rows;
};
