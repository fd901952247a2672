/*
 * Turns a row count, page number and page size into page totals and row ranges. shown() takes its
 * range from slice(), where a page past the end gives an empty slice.
 */
#include "model/Paging.h"

#include <algorithm>

namespace Paging {

qsizetype totalPages(qsizetype count, qsizetype pageSize)
{
    if (count <= 0 || pageSize <= 0)
        return 1;
    // Rounds up without a sum that could overflow: 21 rows at 10 give 20 / 10 + 1 = 3.
    return (count - 1) / pageSize + 1;
}

qsizetype clampPage(qsizetype page, qsizetype pages)
{
    return std::clamp<qsizetype>(page, 1, std::max<qsizetype>(pages, 1));
}

Slice slice(qsizetype count, qsizetype page, qsizetype pageSize)
{
    count = std::max<qsizetype>(count, 0);
    if (pageSize <= 0)
        return {0, 0};
    page = std::max<qsizetype>(page, 1);
    // (page - 1) * pageSize without overflow for any page number.
    const qsizetype start = page - 1 >= (count + pageSize - 1) / pageSize ? count : (page - 1) * pageSize;
    return {start, std::min(count, start + std::min(pageSize, count - start))};
}

Shown shown(qsizetype count, qsizetype page, qsizetype pageSize)
{
    const Slice rows = slice(count, page, pageSize);
    if (rows.start == rows.end)
        return {0, 0, std::max<qsizetype>(count, 0)};
    return {rows.start + 1, rows.end, count};
}

} // namespace Paging
