#pragma once

#include "model/JsonElements.h"
#include "model/SearchTexts.h"
#include "model/SenderIdRecords.h"
#include "pages/sender_ids/SenderIdListing.h"

#include <QHash>

// The account's sender IDs with what the page derives from all of them,
// made once per list (on the thread pool for a reply): the lower-cased names
// and descriptions a search looks through, each one's status and type as a
// small number, the counts per status and the unpaid invoices. It answers as
// SenderIdListing's functions do over the list, without a walk over records
// on a keystroke.
struct LoadedSenderIds
{
    QList<SenderIdItem> items;
    // Of the reply's text; 0 for a list made otherwise.
    size_t digest = 0;

    static LoadedSenderIds of(QList<SenderIdItem> items);
    static Decoded<LoadedSenderIds> decodeReply(QByteArrayView text, const DecodeStop* stop);

    // The positions in `items` of those the filter lets through, in order:
    // positions, not copies, so that a keystroke copies no record.
    QList<qsizetype> shownRows(const SenderIdFilter& filter) const;
    qsizetype count(const QString& status) const { return m_perStatus.value(status); }
    const QList<UnpaidInvoice>& unpaid() const { return m_unpaid; }

private:
    SearchTexts m_texts;       // name, then description
    QList<int> m_status;       // into m_statusNames; -1 for none
    QList<int> m_type;         // into m_typeNames; -1 for none
    QStringList m_statusNames;
    QStringList m_typeNames;
    QHash<QString, qsizetype> m_perStatus;
    QList<UnpaidInvoice> m_unpaid;
};
