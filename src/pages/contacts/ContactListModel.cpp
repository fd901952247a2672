#include "pages/contacts/ContactListModel.h"

#include "model/DateStyles.h"
#include "model/MobileNumbers.h"

#include <QLocale>

ContactListModel::ContactListModel(QObject* parent) : QAbstractListModel(parent) {}

void ContactListModel::setRows(const QList<Contact>& all, const QList<qsizetype>& shown)
{
    beginResetModel();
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
    case Qt::AccessibleTextRole:
        return accessibleText(contact);
    case Qt::AccessibleDescriptionRole:
        return QStringLiteral("Press Delete to remove this contact");
    case IdRole:
        return contact.id;
    case NetworkRole:
        return int(MobileNetwork(contact.phoneNumber).value());
    case DateTextRole:
        return dateText(contact);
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

QString ContactListModel::dateText(const Contact& contact)
{
    if (!contact.createdAt)
        return {};
    const QLocale locale;
    return locale.toString(contact.createdAt->toLocalTime().date(), abbreviatedDateFormat(locale));
}

QString ContactListModel::accessibleText(const Contact& contact)
{
    QString text = contact.phoneNumber + QStringLiteral(", ") + MobileNetwork(contact.phoneNumber).name();
    const QString date = dateText(contact);
    if (!date.isEmpty())
        text += QStringLiteral(", added ") + date;
    return text;
}
