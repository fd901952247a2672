/*
 * Serves one page of recharge transactions to a table view, read-only and without computing
 * anything in advance. Every request for a cell goes through data(), which picks the row and then
 * answers by role, taking the displayed text from the static cellText(). The stored list changes
 * only in setRows(), inside a model reset, so views never see it half replaced. The column enum
 * ties the texts, fonts, colours, alignment and header titles together.
 */
#include "pages/billing/BillingHistoryTableModel.h"

#include "model/DateStyles.h"
#include "pages/billing/BillingFigures.h"
#include "ui/blocks/CardTableView.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ToolTips.h"

namespace {

const QString emDash = QStringLiteral("\u2014");

// Only a missing amount becomes a dash; a balance of zero is still formatted as a number.
QString amountOrDash(const std::optional<double>& amount)
{
    return amount ? formatAmount(*amount) : emDash;
}

// Reference and description treat an empty text like a missing one.
QString textOrDash(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? *text : emDash;
}

} // namespace

BillingHistoryTableModel::BillingHistoryTableModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void BillingHistoryTableModel::setRows(const QList<BalanceTransactionRow>& rows)
{
    // The swap has to sit between these two calls: they tell attached views to drop their indexes
    // and read the row count again.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QString BillingHistoryTableModel::cellText(const BalanceTransactionRow& row, int column)
{
    switch (column) {
    case Date:
        if (const auto date = row.date())
            return abbreviatedDateTimeText(*date);
        // Reached when the row yields no date.
        return emDash;
    case Invoice:
        // An empty invoice number shows as an empty cell.
        return row.invoiceNumber ? *row.invoiceNumber : emDash;
    case Amount:
        // The one amount that carries an explicit sign; the two balances use the plain format.
        return BillingFigures::signedAmountText(row.amount);
    case BalanceBefore:
        return amountOrDash(row.balanceBefore);
    case BalanceAfter:
        return amountOrDash(row.balanceAfter);
    case Reference:
        return textOrDash(row.referenceId);
    case Description:
        return textOrDash(row.description);
    default:
        return {};
    }
}

int BillingHistoryTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a view is asking for the children of a cell, and a flat table has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BillingHistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BillingHistoryTableModel::data(const QModelIndex& index, int role) const
{
    // An index kept from a longer page may point past the current rows, so the row is checked
    // before at() is called.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const BalanceTransactionRow& row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    // Screen readers get the same text as the screen, including the dash for a missing value.
    case Qt::AccessibleTextRole:
        return cellText(row, column);
    case Qt::FontRole:
        switch (column) {
        case Invoice:
        case BalanceAfter:
            return uiFont(13, QFont::DemiBold);
        case Amount:
            return uiFont(13, QFont::Bold);
        default:
            return uiFont(13);
        }
    case Qt::ForegroundRole:
        switch (column) {
        case Date:
        case BalanceAfter:
            return Palette::slate800;
        case Invoice:
            return Palette::indigo600;
        case Amount:
            return QColor(0x05, 0x96, 0x69);
        default:
            return Palette::slate500;
        }
    case Qt::TextAlignmentRole:
        switch (column) {
        case Amount:
        case BalanceBefore:
        case BalanceAfter:
            // The flags are cast to int because a QVariant holds a plain integer here. Leading and
            // trailing, unlike left and right, swap sides in a right-to-left layout.
            return int(Qt::AlignTrailing | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeading | Qt::AlignVCenter);
        }
    case CardTableView::ElideModeRole:
        // Cutting a reference in the middle keeps both its beginning and its end readable; other
        // columns lose their end.
        return column == Reference ? int(Qt::ElideMiddle) : int(Qt::ElideRight);
    case Qt::ToolTipRole:
        // Only the two free-text columns have a tooltip, and only when there is text; a cell
        // showing the dash gets none.
        if (column == Description && row.description && !row.description->isEmpty())
            return plainToolTip(*row.description);
        if (column == Reference && row.referenceId && !row.referenceId->isEmpty())
            return plainToolTip(*row.referenceId);
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags BillingHistoryTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Reference && index.row() < m_rows.size()) {
        const std::optional<QString>& reference = m_rows.at(index.row()).referenceId;
        // The editable flag lets the view open an editor for selecting text. No setData() is
        // overridden here, and the inherited one refuses every change, so the row cannot be
        // altered this way.
        if (reference && !reference->isEmpty())
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant BillingHistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Indexed by column number, so the order and the number of titles must follow the Column enum.
    static const char* const titles[] = {"Date", "Invoice", "Amount (LKR)", "Balance Before",
                                         "Balance After", "Reference", "Description"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}
