/*
 * A read-only table model driven by a Table: titles, numeric columns, a row count and a function
 * that makes the cells of one row. The three static functions build such a Table from a list of
 * records, which the row function captures. Views ask data(), which gets the row from rowAt();
 * that calls the function only for rows not in the m_rows cache. setTable() swaps the whole
 * description and drops the cache.
 */
#include "pages/referral/ReferralTableModel.h"

#include "pages/referral/ReferralTexts.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"

#include <QBrush>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <memory>

using Cell = ReferralTableModel::Cell;
using Style = Cell::Style;

namespace {
const QString dash = QStringLiteral("\u2014");
}

// The numbers {3, 4, 5} are column positions in the titles: Amount, Rate and Commission. The date
// cache sits behind a shared pointer because copies of the Table copy the function too; they then
// share one cache, and the const lambda can still add to it.
ReferralTableModel::Table ReferralTableModel::commissions(const QList<ReferralCommission>& commissions)
{
    return {{QStringLiteral("Date"), QStringLiteral("Customer"), QStringLiteral("Type"), QStringLiteral("Amount"),
             QStringLiteral("Rate"), QStringLiteral("Commission"), QStringLiteral("Status")},
            {3, 4, 5},
            commissions.size(),
            [commissions, dates = std::make_shared<ReferralTexts::TableDates>()](qsizetype i) {
                const ReferralCommission& c = commissions.at(i);
                // Cells must follow the order of the titles, as data() finds them by column
                // number. The commission keeps four decimals, since a small one such as 0.0125
                // would shrink to 0.01 with two.
                return Row{
                    {dates->text(c.date), Style::Muted, {}},
                    {c.customer.value_or(dash), Style::Name, {}},
                    {ReferralTexts::commissionTypeLabel(c.type), Style::Plain, {}},
                    {formatAmount(c.transactionAmount), Style::Plain, {}},
                    {ReferralTexts::ratePercent(c.rate), Style::Plain, {}},
                    {QLocale().toString(c.amount, 'f', 4), Style::Strong, {}},
                    {ReferralTexts::commissionStatusText(c, *dates), Style::Plain, c.status},
                };
            }};
}

ReferralTableModel::Table ReferralTableModel::referred(const QList<ReferredCustomer>& customers)
{
    return {{QStringLiteral("Company"), QStringLiteral("Package"), QStringLiteral("Joined"), QStringLiteral("Status"),
             QStringLiteral("You earned")},
            {4},
            customers.size(),
            [customers, dates = std::make_shared<ReferralTexts::TableDates>()](qsizetype i) {
                const ReferredCustomer& c = customers.at(i);
                // chipStatus is set even when the customer has no status, so the dash in that
                // column still answers ChipStatusRole with a valid value.
                return Row{
                    {c.companyName.value_or(dash), Style::Name, {}},
                    {c.package.value_or(dash), Style::Plain, {}},
                    {dates->text(c.joined), Style::Muted, {}},
                    {c.status ? ReferralTexts::capitalizedWords(*c.status) : dash, Style::Plain,
                     c.status.value_or(QString())},
                    {formatLKR(c.earned, 2), Style::Strong, {}},
                };
            }};
}

// No cell here sets chipStatus, so this table has no chips.
ReferralTableModel::Table ReferralTableModel::transfers(const QList<ReferralTransfer>& transfers)
{
    return {{QStringLiteral("Date"), QStringLiteral("Amount"), QStringLiteral("SMS balance before"),
             QStringLiteral("After")},
            {1, 2, 3},
            transfers.size(),
            [transfers, dates = std::make_shared<ReferralTexts::TableDates>()](qsizetype i) {
                const ReferralTransfer& t = transfers.at(i);
                return Row{
                    {dates->text(t.createdAt), Style::Muted, {}},
                    {formatLKR(t.amount, 2), Style::Strong, {}},
                    {formatAmount(t.smsBalanceBefore), Style::Plain, {}},
                    {formatAmount(t.smsBalanceAfter), Style::Plain, {}},
                };
            }};
}

// Every row is inserted at the default cost of 1, so the cache holds up to 256 rows and drops the
// least recently used one first.
ReferralTableModel::ReferralTableModel(const Table& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_rows(256)
{
}

void ReferralTableModel::setTable(const Table& table)
{
    beginResetModel();
    m_table = table;
    // The cache is keyed by row number alone. Left in place, it would give the old table's rows
    // under the new one, so it is emptied before endResetModel() lets the views ask again.
    m_rows.clear();
    endResetModel();
}

// The cache owns the row, and a later insert may delete it. Use the reference at once and don't
// hold it across another rowAt() call.
const ReferralTableModel::Row& ReferralTableModel::rowAt(int row) const
{
    if (const Row* cached = m_rows.object(row))
        return *cached;
    auto* made = new Row(m_table.row(row));
    m_rows.insert(row, made);
    return *made;
}

int ReferralTableModel::rowCount(const QModelIndex& parent) const
{
    // A table view counts its rows in an int.
    return parent.isValid() ? 0 : int(std::min<qsizetype>(m_table.count, std::numeric_limits<int>::max()));
}

int ReferralTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.titles.size());
}

QVariant ReferralTableModel::data(const QModelIndex& index, int role) const
{
    // The row function reads its list with at(), which needs an index in range, so rows past the
    // end are turned away before rowAt() is called.
    if (!index.isValid() || index.row() >= m_table.count)
        return {};
    const Row& row = rowAt(index.row());
    if (index.column() >= row.size())
        return {};
    const Cell& cell = row.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cell.text;
    case Qt::FontRole:
        // Plain and Muted share the regular weight and differ only in colour; Plain and Strong
        // share a colour below and differ only in weight.
        switch (cell.style) {
        case Style::Name:
            return uiFont(12.5, QFont::Medium);
        case Style::Strong:
            return uiFont(12.5, QFont::DemiBold);
        default:
            return uiFont(12.5);
        }
    case Qt::ForegroundRole:
        switch (cell.style) {
        case Style::Muted:
            return QBrush(Palette::slate500);
        case Style::Name:
            return QBrush(QColor(0x33, 0x41, 0x55));
        default:
            return QBrush(Palette::slate800);
        }
    case Qt::TextAlignmentRole:
        // Trailing rather than right, so that the columns mirror in a right-to-left layout.
        return int((m_table.numericColumns.contains(index.column()) ? Qt::AlignTrailing : Qt::AlignLeading)
                   | Qt::AlignVCenter);
    case ChipStatusRole:
        // An invalid variant tells a cell without a chip from one whose status word is empty.
        return cell.chipStatus ? QVariant(*cell.chipStatus) : QVariant();
    default:
        return {};
    }
}

QVariant ReferralTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column headers have content; a vertical header gets no row numbers from here.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_table.titles.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_table.titles.at(section);
    if (role == Qt::TextAlignmentRole)
        return int(m_table.numericColumns.contains(section) ? Qt::AlignTrailing : Qt::AlignLeading);
    return {};
}
