#pragma once

#include "model/SenderIdRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the sender IDs page derives from its list: the unpaid fee invoices,
// the counts per status, and the list as filtered and searched.

// "paid" and "cancelled", exactly, are settled; a missing status is not.
bool isSettledInvoice(const SenderIdInvoice& invoice);

// One fee invoice still to be paid, with the sender IDs it covers.
struct UnpaidInvoice
{
    SenderIdInvoice invoice;  // as the first sender ID carrying it had it
    QStringList names;        // in list order

    friend bool operator==(const UnpaidInvoice&, const UnpaidInvoice&) = default;
};

// One entry per unpaid invoice id, in the order the invoices are first met.
QList<UnpaidInvoice> unpaidInvoices(const QList<SenderIdItem>& senderIds);

// Sender IDs whose status is exactly `status`.
qsizetype countWithStatus(const QList<SenderIdItem>& senderIds, const QString& status);

// The filters of the list; none means all.
struct SenderIdFilter
{
    QString search;                    // as typed
    std::optional<QString> status;     // a raw status
    std::optional<QString> type;       // "Transactional" or "Promotional"

    friend bool operator==(const SenderIdFilter&, const SenderIdFilter&) = default;
};

// The search as matched: spaces and tabs trimmed from both ends (line breaks
// stay), lower case.
QString searchQuery(const QString& search);

// Whether the name or the description contains the prepared query.
bool matchesQuery(const SenderIdItem& item, const QString& query);

// The sender IDs that pass the status, the type and the search, in list order.
QList<SenderIdItem> filteredSenderIds(const QList<SenderIdItem>& senderIds, const SenderIdFilter& filter);
