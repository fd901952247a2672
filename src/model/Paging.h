#pragma once

#include <QtGlobal>

// Paging of a filtered list: pages are numbered from 1, and an empty list
// still has one (empty) page.
namespace Paging {

// The number of pages for `count` rows at `pageSize` rows a page; at least 1.
qsizetype totalPages(qsizetype count, qsizetype pageSize);

// `page` kept within 1…pages.
qsizetype clampPage(qsizetype page, qsizetype pages);

// The rows of one page: positions start up to but not including end, both
// within 0…count.
struct Slice
{
    qsizetype start = 0;
    qsizetype end = 0;
    friend bool operator==(const Slice&, const Slice&) = default;
};
Slice slice(qsizetype count, qsizetype page, qsizetype pageSize);

// "Showing first–last of total": the one-based positions of a page's rows.
// An empty list shows first = 0 and last = 0.
struct Shown
{
    qsizetype first = 0;
    qsizetype last = 0;
    qsizetype total = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
};
Shown shown(qsizetype count, qsizetype page, qsizetype pageSize);

} // namespace Paging
