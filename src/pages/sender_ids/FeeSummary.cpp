/*
 * Splits a sender ID request into free and payable registrations and prices each part.
 */
#include "pages/sender_ids/FeeSummary.h"

#include <algorithm>

FeeSummary FeeSummary::of(qint64 rows, const SenderIdFeeInfo& feeInfo)
{
    FeeSummary out;
    out.rows = rows;
    // For 3 rows, 5 left gives 3 free; -2 left gives 0.
    out.freeCount = std::max<qint64>(0, std::min(rows, feeInfo.freeRemaining));
    out.payableCount = rows - out.freeCount;
    out.feePerSenderId = feeInfo.feePerSenderId;
    out.grossAmount = double(rows) * feeInfo.feePerSenderId;
    out.freeAmount = double(out.freeCount) * feeInfo.feePerSenderId;
    out.totalDue = double(out.payableCount) * feeInfo.feePerSenderId;
    return out;
}
