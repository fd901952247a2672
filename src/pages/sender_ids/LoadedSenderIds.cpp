/*
 * Prepares a list of sender IDs for filtering by building lookups that run parallel to it. Row n
 * of the search texts, the status numbers and the type numbers all describe items[n], so of() must
 * add exactly one of each per item, and a changed list needs a new of(). shownRows() searches the
 * texts first, then narrows the hits by comparing numbers.
 */
#include "pages/sender_ids/LoadedSenderIds.h"

namespace {

// The number of `text` among `names`, adding it when new; -1 for none.
int codeOf(const std::optional<QString>& text, QStringList& names)
{
    // Numbers follow first appearance: "active", "pending", "active" become 0, 1, 0.
    if (!text)
        return -1;
    const qsizetype at = names.indexOf(*text);
    if (at >= 0)
        return int(at);
    names.append(*text);
    return int(names.size() - 1);
}

// The number a filter's value has, or -2 when no item has it.
int wantedCode(const std::optional<QString>& text, const QStringList& names)
{
    if (!text)
        return -1;
    const qsizetype at = names.indexOf(*text);
    // Stored numbers start at -1, so -2 equals none of them and an unknown filter value lets no
    // row through.
    return at < 0 ? -2 : int(at);
}

} // namespace

LoadedSenderIds LoadedSenderIds::of(QList<SenderIdItem> items)
{
    LoadedSenderIds out;
    out.items = std::move(items);
    out.m_texts.reserve(out.items.size(), out.items.size() * 40);
    out.m_status.reserve(out.items.size());
    out.m_type.reserve(out.items.size());
    for (const SenderIdItem& item : std::as_const(out.items)) {
        out.m_texts.appendField(item.senderId.toLower());
        if (item.description)
            out.m_texts.appendField(item.description->toLower());
        // Closed even without a description, or later rows would slip out of step with the items.
        out.m_texts.endRow();
        out.m_status.append(codeOf(item.status, out.m_statusNames));
        out.m_type.append(codeOf(item.type, out.m_typeNames));
        if (item.status)
            ++out.m_perStatus[*item.status];
    }
    out.m_texts.squeeze();
    // Reads out.items, since the parameter was moved from above.
    out.m_unpaid = unpaidInvoices(out.items);
    return out;
}

Decoded<LoadedSenderIds> LoadedSenderIds::decodeReply(QByteArrayView text, const DecodeStop* stop)
{
    // Before the items: the text may go as they are read.
    const size_t digest = qHash(text);
    auto items = decodeJsonArray<SenderIdItem>(text, stop);
    if (!items)
        return std::unexpected(items.error());
    LoadedSenderIds out = of(std::move(*items));
    out.digest = digest;
    return out;
}

QList<qsizetype> LoadedSenderIds::shownRows(const SenderIdFilter& filter) const
{
    const QList<qsizetype> found = m_texts.rowsHolding(searchQuery(filter.search));
    if (!filter.status && !filter.type)
        return found;
    // Looked up once before the loop. The -1 for an unset filter is not compared, because the loop
    // tests only the filters that are set.
    const int status = wantedCode(filter.status, m_statusNames);
    const int type = wantedCode(filter.type, m_typeNames);
    QList<qsizetype> out;
    out.reserve(found.size());
    for (const qsizetype row : found) {
        if (filter.status && m_status[row] != status)
            continue;
        if (filter.type && m_type[row] != type)
            continue;
        out.append(row);
    }
    return out;
}
