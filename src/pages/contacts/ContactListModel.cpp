/*
 * Serves the filtered contacts to the view as a flat list. A row number goes through the shown
 * positions to a contact in the whole list, so a new filter replaces only the positions. Removal
 * marks are kept by contact id and outlive a reset, while date texts are kept by position and last
 * only as long as the same list.
 */
#include "pages/contacts/ContactListModel.h"

#include "model/DateStyles.h"
#include "model/MobileNumbers.h"

#include <QLocale>

ContactListModel::ContactListModel(QObject* parent) : QAbstractListModel(parent) {}

void ContactListModel::setRows(const QList<Contact>& all, const QList<qsizetype>& shown)
{
    beginResetModel();
    // Another list (a load, a removal) has other positions.
    if (!all.isSharedWith(m_all))
        m_dateTexts.clear();
    // Must follow the comparison above: once assigned, the two lists share their data and a new
    // list would look like the old one.
    m_all = all;
    m_shown = shown;
    endResetModel();
}

void ContactListModel::setRemoving(qint64 id, bool removing)
{
    if (removing == m_removing.contains(id))
        return;
    if (removing)
        m_removing.insert(id);
    else
        m_removing.remove(id);
    // Only shown rows are announced. A contact that is filtered out still has its mark recorded,
    // and its tile reads it when it comes back.
    for (int row = 0; row < m_shown.size(); ++row) {
        if (contactAt(row).id == id)
            emit dataChanged(index(row), index(row), {RemovingRole});
    }
}

int ContactListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant ContactListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Contact& contact = contactAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return contact.phoneNumber;
    case Qt::AccessibleTextRole: {
        // "0771234567, Dialog, added 3 Mar 2025"
        const QString& date = cachedDateText(m_shown[index.row()]);
        QString text = contact.phoneNumber + QStringLiteral(", ") + MobileNetwork(contact.phoneNumber).name();
        return date.isEmpty() ? text : text + QStringLiteral(", added ") + date;
    }
    case Qt::AccessibleDescriptionRole:
        return QStringLiteral("Press Delete to remove this contact");
    case IdRole:
        return contact.id;
    case NetworkRole:
        return int(MobileNetwork(contact.phoneNumber).value());
    case DateTextRole:
        return cachedDateText(m_shown[index.row()]);
    case RemovingRole:
        return m_removing.contains(contact.id);
    default:
        return {};
    }
}

Qt::ItemFlags ContactListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// The key is the position in the whole list, not the row, so a text survives filtering. The
// reference points into the hash and must be used before the next insertion or clearing.
const QString& ContactListModel::cachedDateText(qsizetype position) const
{
    auto it = m_dateTexts.find(position);
    if (it == m_dateTexts.end())
        it = m_dateTexts.insert(position, dateText(m_all[position]));
    return *it;
}

QString ContactListModel::dateText(const Contact& contact)
{
    if (!contact.createdAt)
        return {};
    const QLocale locale;
    // The day is the local one: 20:00 UTC on 3 March reads as 4 March at UTC+5:30.
    return locale.toString(contact.createdAt->toLocalTime().date(), abbreviatedDateFormat(locale));
}
