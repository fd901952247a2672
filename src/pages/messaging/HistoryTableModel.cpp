/*
 * Holds one page of messages and answers the view's questions about them by role. setRows replaces
 * the page as a whole; data then picks the message by row and gives its text, font, colour or way
 * of shortening by column. The delegate draws from these same answers, and reads the bare status
 * through StatusRole to paint the pill.
 */
#include "pages/messaging/HistoryTableModel.h"

#include "model/DateStyles.h"
#include "ui/blocks/CardTableView.h"
#include "ui/blocks/DeliveryStatusPill.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"

#include <QBrush>

namespace {

const QString dash = QStringLiteral("—");

QString orDash(const std::optional<QString>& text)
{
    return text ? *text : dash;
}

// Only a missing amount becomes a dash; a balance of zero is still written as an amount.
QString amountOrDash(const std::optional<double>& amount)
{
    return amount ? formatAmount(*amount) : dash;
}

} // namespace

HistoryTableModel::HistoryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void HistoryTableModel::setRows(const QList<MessageLog>& rows)
{
    // The swap has to happen between these two calls. Attached views then drop their indexes into
    // the old rows instead of using them on a page that may be shorter.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no rows beneath it, so only the invalid root index has a count. The same goes for
    // the columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString HistoryTableModel::text(const MessageLog& log, int column)
{
    switch (column) {
    case RefId:
        return orDash(log.refId);
    case Phone:
        return orDash(log.phoneNumber);
    case Sender:
        return orDash(log.senderId);
    case Status:
        // The pill's own wording, so what is read aloud agrees with what is drawn. It is asked for
        // a missing status as well, so there is no dash here.
        return DeliveryStatusPill::look(log.status).text;
    case Cost:
        return formatAmount(log.cost);
    case Tax:
        return formatAmount(log.levyAmount);
    case PrevBalance:
        return amountOrDash(log.prevBalance);
    case AfterBalance:
        return amountOrDash(log.afterBalance);
    case SentAt:
        return log.createdAt ? abbreviatedDateTimeText(*log.createdAt) : dash;
    default:
        return {};
    }
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const
{
    // Guards the lookup by row below; a column that is not known simply gets an empty text.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const MessageLog& log = m_rows[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(log, column);
    case StatusRole:
        // The status as it was received, unlike the display text. It is left invalid when there is
        // none or when another column is asked, and the delegate relies on that.
        return column == Status && log.status ? QVariant(*log.status) : QVariant();
    case Qt::FontRole:
        // The delegate measures and draws amounts with this font, so the bolder balance after
        // sending gets its proper width.
        return uiFont(13, column == RefId || column == AfterBalance ? QFont::DemiBold : QFont::Normal);
    case Qt::ForegroundRole:
        switch (column) {
        case RefId:
            return QBrush(Palette::indigo600);
        case Phone:
            return QBrush(Palette::slate900);
        case Tax:
        case PrevBalance:
        case SentAt:
            return QBrush(Palette::slate500);
        default:
            return QBrush(Palette::slate800);
        }
    case CardTableView::ElideModeRole:
        // A long reference keeps its start and its end.
        return int(column == RefId ? Qt::ElideMiddle : Qt::ElideRight);
    default:
        return {};
    }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Looked up by position, so the titles must keep the order of the columns, and a new column
    // needs its title here or the lookup would run past the end.
    static const char* const titles[] = {"Ref ID", "Phone Number", "Sender ID", "Delivery Status", "Cost",
                                         "Tax", "Prev Balance", "After Balance", "Sent At"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}
