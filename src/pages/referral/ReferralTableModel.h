#pragma once

#include "model/ReferralRecords.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

// One of the referral page's activity tables as rows of ready texts: the
// commissions, the referred customers or the transfers. Numeric columns are
// trailing-aligned; a status column is drawn as a chip coloured by the
// server's status word (ChipStatusRole).
class ReferralTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The raw status word of a chip cell; invalid for other cells.
    static constexpr int ChipStatusRole = Qt::UserRole + 1;

    struct Cell
    {
        enum class Style { Plain, Muted, Name, Strong };
        QString text;
        Style style = Style::Plain;
        std::optional<QString> chipStatus;

        friend bool operator==(const Cell&, const Cell&) = default;
    };
    using Row = QList<Cell>;

    struct Table
    {
        QStringList titles;
        QSet<int> numericColumns;
        QList<Row> rows;
    };

    static Table commissions(const QList<ReferralCommission>& commissions);
    static Table referred(const QList<ReferredCustomer>& customers);
    static Table transfers(const QList<ReferralTransfer>& transfers);

    explicit ReferralTableModel(const Table& table, QObject* parent = nullptr);

    void setRows(const QList<Row>& rows);
    const Table& table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Table m_table;
};
