#pragma once

#include "model/SenderIdRecords.h"

// The registration fee of a request of `rows` sender IDs under the account's
// fee terms. Free registrations cover at most every row and never fewer than
// none: a negative count from the server does not raise the fee.
struct FeeSummary
{
    qint64 rows = 0;
    qint64 freeCount = 0;
    qint64 payableCount = 0;
    double feePerSenderId = 0;
    double grossAmount = 0;  // rows × fee
    double freeAmount = 0;   // freeCount × fee
    double totalDue = 0;     // payableCount × fee

    static FeeSummary of(qint64 rows, const SenderIdFeeInfo& feeInfo);

    bool isFeeDue() const { return totalDue > 0; }

    friend bool operator==(const FeeSummary&, const FeeSummary&) = default;
};
