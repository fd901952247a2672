/*
 * Maps each row through `m_shown` to a position in the full lists of numbers and ids. With
 * `m_shown` holding 2 and 5, row 1 is the number at 5 and its `PositionRole` is 2. Ticks are held
 * by id and survive setRows(), so a new filter does not lose them.
 */
#include "pages/groups/NumberTileModel.h"

#include "model/MobileNumbers.h"

NumberTileModel::NumberTileModel(bool checkable, QObject* parent) : QAbstractListModel(parent), m_checkable(checkable) {}

void NumberTileModel::setRows(const QStringList& numbers, const QList<qint64>& ids, const QList<qsizetype>& shown)
{
    // idAt() uses one position for both lists, so a shorter id list would be read past its end.
    Q_ASSERT(ids.isEmpty() || ids.size() == numbers.size());
    beginResetModel();
    m_numbers = numbers;
    m_ids = ids;
    m_shown = shown;
    endResetModel();
}

void NumberTileModel::setChecked(const QSet<qint64>& checked)
{
    m_checked = checked;
    // Without rows there is no last index to name in the signal. Each shown row is reported, since
    // the sets are not compared.
    if (!m_shown.isEmpty())
        emit dataChanged(index(0), index(int(m_shown.size()) - 1), {CheckedRole, Qt::AccessibleTextRole});
}

int NumberTileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant NumberTileModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return numberAt(row);
    case Qt::AccessibleTextRole: {
        const QString number = numberAt(row);
        QString text = number + QStringLiteral(", ") + MobileNetwork(number).name();
        if (m_checkable)
            text += m_checked.contains(idAt(row)) ? QStringLiteral(", selected") : QStringLiteral(", not selected");
        return text;
    }
    case PositionRole:
        return row + 1;
    case IdRole:
        return idAt(row);
    case CheckableRole:
        return m_checkable;
    case CheckedRole:
        return m_checkable && m_checked.contains(idAt(row));
    default:
        return {};
    }
}

Qt::ItemFlags NumberTileModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
