#pragma once

#include "model/ReferralRecords.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

// One of the referral page's activity tables: the commissions, the referred
// customers or the transfers. A row's texts are made when it is shown (a
// server may put hundreds of thousands of commissions on one page), and the
// last rows made are kept for the next paint. Numeric columns are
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
        qsizetype count = 0;
        // The cells of row i; the records stay in the list it holds.
        std::function<Row(qsizetype)> row;
    };

    static Table commissions(const QList<ReferralCommission>& commissions);
    static Table referred(const QList<ReferredCustomer>& customers);
    static Table transfers(const QList<ReferralTransfer>& transfers);

    explicit ReferralTableModel(const Table& table, QObject* parent = nullptr);

    // Another list of the same table.
    void setTable(const Table& table);
    const Table& table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Row& rowAt(int row) const;

    Table m_table;
    mutable QCache<int, Row> m_rows;
};
