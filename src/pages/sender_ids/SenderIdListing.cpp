/*
 * Derives the page's figures and selections from the sender ID list with functions that keep no
 * state and leave their input unchanged. filteredSenderIds prepares the search once through
 * searchQuery and passes it to matchesQuery, while unpaidInvoices groups items by invoice id after
 * isSettledInvoice has ruled out the settled ones.
 */
#include "pages/sender_ids/SenderIdListing.h"

#include <QHash>

bool isSettledInvoice(const SenderIdInvoice& invoice)
{
    return invoice.status == QLatin1String("paid") || invoice.status == QLatin1String("cancelled");
}

QList<UnpaidInvoice> unpaidInvoices(const QList<SenderIdItem>& senderIds)
{
    QList<UnpaidInvoice> entries;
    // Holds positions in `entries`, which stay right when an append moves the elements. Items A
    // and B on invoice 7 and C on 9 give two entries: 7 with A and B, 9 with C.
    QHash<qint64, qsizetype> indexOf;
    for (const SenderIdItem& item : senderIds) {
        if (!item.invoice || isSettledInvoice(*item.invoice))
            continue;
        auto found = indexOf.constFind(item.invoice->id);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(item.invoice->id, entries.size());
            entries.append(UnpaidInvoice{*item.invoice, {}});
        }
        entries[*found].names.append(item.senderId);
    }
    return entries;
}

qsizetype countWithStatus(const QList<SenderIdItem>& senderIds, const QString& status)
{
    return std::count_if(senderIds.begin(), senderIds.end(),
                         [&status](const SenderIdItem& item) { return item.status == status; });
}

QString searchQuery(const QString& search)
{
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0;
    qsizetype end = search.size();
    while (begin < end && isBlank(search.at(begin)))
        ++begin;
    while (end > begin && isBlank(search.at(end - 1)))
        --end;
    // Blank-only text leaves begin equal to end, so the query is empty and matches every item.
    return search.mid(begin, end - begin).toLower();
}

bool matchesQuery(const SenderIdItem& item, const QString& query)
{
    if (query.isEmpty())
        return true;
    // Only the item's text is lowered here; a query with capitals would not match.
    if (item.senderId.toLower().contains(query))
        return true;
    return item.description && item.description->toLower().contains(query);
}

QList<SenderIdItem> filteredSenderIds(const QList<SenderIdItem>& senderIds, const SenderIdFilter& filter)
{
    const QString query = searchQuery(filter.search);
    QList<SenderIdItem> out;
    for (const SenderIdItem& item : senderIds) {
        if (filter.status && item.status != filter.status)
            continue;
        // With a type filter set, an item without a type is left out.
        if (filter.type && item.type != filter.type)
            continue;
        if (matchesQuery(item, query))
            out.append(item);
    }
    return out;
}
