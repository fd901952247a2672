#pragma once

#include "model/SenderIdRecords.h"
#include "pages/sender_ids/SenderStatus.h"

#include <QColor>
#include <QString>

#include <optional>

// What the card of one sender ID shows, worked out from the record alone.
struct SenderIdCardFacts
{
    SenderStatus status = SenderStatus::Pending;  // pending for none or an unknown text
    QString typeText;                             // the type, "—" without one
    QColor typeAccent;                            // pink only for exactly "Promotional"
    QString typeSymbol;
    QString feeText;                              // "—", "Paid · <number>", "Unpaid · <number>"
    QColor feeColor;
    std::optional<QString> payTitle;              // "Pay <amount>" for an invoice not settled
    bool showsNoc = false;                        // whenever an address is given, even empty
    bool showsDescription = false;                // present and not empty (not trimmed)

    static SenderIdCardFacts of(const SenderIdItem& item);
};
