/*
 * Turns a list of contacts into parallel columns, one entry per contact in the list's order, so
 * that searching and counting need not touch the records again. The constructor fills the columns;
 * filtering and the statistics only read them, and a removal takes the same row out of each.
 * Decoding a reply builds the index from the very list it returns, so a position in one is the
 * same position in the other.
 */
#include "pages/contacts/ContactIndex.h"

#include "pages/contacts/ContactFilter.h"

ContactIndex::ContactIndex(const QList<Contact>& contacts)
{
    m_network.reserve(contacts.size());
    m_added.reserve(contacts.size());
    qsizetype bytes = 0;
    for (const Contact& contact : contacts)
        bytes += contact.phoneNumber.size();
    m_numbers.reserve(contacts.size(), bytes + bytes / 8);
    for (const Contact& contact : contacts) {
        const MobileNetwork network(contact.phoneNumber);
        m_network.append(quint8(network.value()));
        ++m_byNetwork[network.value()];
        // An invalid date is stored like a missing one, so the statistics have a single value to
        // skip.
        m_added.append(contact.createdAt && contact.createdAt->isValid() ? contact.createdAt->toMSecsSinceEpoch()
                                                                         : noDate);
        m_numbers.append(contact.phoneNumber);
    }
    m_numbers.squeeze();
}

QList<qsizetype> ContactIndex::filter(QStringView search, std::optional<MobileNetwork> network) const
{
    const QString key = ContactFilter::searchKey(search);
    const QList<qsizetype> found = m_numbers.rowsHolding(key);
    if (!network)
        return found;
    QList<qsizetype> shown;
    shown.reserve(found.size());
    for (const qsizetype row : found) {
        if (m_network[row] == network->value())
            shown.append(row);
    }
    return shown;
}

ContactStatistics ContactIndex::statistics(const QDateTime& now) const
{
    ContactStatistics stats;
    stats.total = size();
    stats.byNetwork = m_byNetwork;
    // A contact without a date never counts; one in the future does.
    const qint64 start = ContactStatistics::startOfMonth(now).toMSecsSinceEpoch();
    for (const qint64 added : m_added) {
        if (added != noDate && added >= start)
            ++stats.addedThisMonth;
    }
    return stats;
}

void ContactIndex::removeAt(qsizetype row)
{
    // The count goes down first: once the row is removed, its network can no longer be looked up.
    --m_byNetwork[m_network[row]];
    m_network.removeAt(row);
    m_added.removeAt(row);
    m_numbers.removeAt(row);
}

Decoded<LoadedContacts> LoadedContacts::decodeReply(QByteArrayView text, const DecodeStop* stop)
{
    auto contacts = decodeJsonArray<Contact>(text, stop);
    if (!contacts)
        return std::unexpected(contacts.error());
    LoadedContacts out;
    out.contacts = std::move(*contacts);
    // Built from the list in its final place, as the decoded one has just been moved from.
    out.index = ContactIndex(out.contacts);
    return out;
}
