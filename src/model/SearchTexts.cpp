#include "model/SearchTexts.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <numeric>
#include <vector>

void SearchTexts::squeeze()
{
    m_text.squeeze();
    m_starts.squeeze();
    m_everyRow.resize(size());
    std::iota(m_everyRow.begin(), m_everyRow.end(), qsizetype(0));
}

namespace {

// A text past this many bytes is searched in pieces, on the window's thread
// and the pool's threads together: a million sub-users hold some 60 MB of
// search text, more than one thread reads in a frame.
constexpr qsizetype bytesPerPiece = 4 << 20;

// Runs work(piece) for every piece, on this thread and on the pool's threads
// that are free. Each piece is taken by whichever thread comes first, so this
// thread never waits for a task the pool has not started, only for pieces
// already under way.
void searchInPieces(int pieces, const std::function<void(int)>& work)
{
    if (pieces <= 1) {
        work(0);
        return;
    }
    struct Shared
    {
        explicit Shared(int pieces) : left(pieces) {}
        std::atomic<int> next{0};
        std::latch left;
    };
    auto shared = std::make_shared<Shared>(pieces);
    // A task that starts after the last piece was taken does nothing, and
    // never calls `work` (whose captures may be gone by then).
    auto take = [shared, pieces](const std::function<void(int)>& run) {
        for (int piece; (piece = shared->next.fetch_add(1)) < pieces;) {
            run(piece);
            shared->left.count_down();
        }
    };
    for (int i = 1; i < pieces; ++i)
        QThreadPool::globalInstance()->start([take, work] { take(work); });
    take(work);
    shared->left.wait();
}

} // namespace

template<class Found>
void SearchTexts::scan(QByteArrayView needle, qsizetype row, qsizetype end, Found found) const
{
    // One pass over the text; each hit marks its row, and the search goes on
    // from the next row. A hit that runs into the next row's text is no hit:
    // the search goes on from the byte after it.
    const qsizetype length = needle.size();
    const char* text = m_text.constData();
    const qsizetype stop = m_starts[end];
    qsizetype from = m_starts[row];
    while (row < end) {
        const void* hit = memmem(text + from, size_t(stop - from), needle.data(), size_t(length));
        if (!hit)
            break;
        const qsizetype at = static_cast<const char*>(hit) - text;
        while (m_starts[row + 1] <= at)
            ++row;
        if (at + length <= m_starts[row + 1]) {
            found(row);
            from = m_starts[++row];
        } else {
            from = at + 1;
        }
    }
}

int SearchTexts::piecesToSearch() const
{
    const qsizetype wanted = m_text.size() / bytesPerPiece;
    return int(std::clamp<qsizetype>(wanted, 1, QThreadPool::globalInstance()->maxThreadCount() + 1));
}

std::pair<qsizetype, qsizetype> SearchTexts::rowsOfPiece(int piece, int pieces) const
{
    return {size() * piece / pieces, size() * (piece + 1) / pieces};
}

QList<bool> SearchTexts::rowsContaining(QStringView query) const
{
    QList<bool> found(size(), query.isEmpty());
    if (query.isEmpty() || query.contains(QChar(fieldSeparator)))
        return found;
    const QByteArray needle = query.toUtf8();
    // Each piece writes only its own rows' flags.
    bool* flags = found.data();
    const int pieces = piecesToSearch();
    searchInPieces(pieces, [&](int piece) {
        const auto [first, end] = rowsOfPiece(piece, pieces);
        scan(needle, first, end, [flags](qsizetype row) { flags[row] = true; });
    });
    return found;
}

QList<qsizetype> SearchTexts::rowsHolding(QStringView query) const
{
    if (query.isEmpty()) {
        if (m_everyRow.size() == size())
            return m_everyRow;
        QList<qsizetype> every(size());
        std::iota(every.begin(), every.end(), qsizetype(0));
        return every;
    }
    if (query.contains(QChar(fieldSeparator)))
        return {};
    const QByteArray needle = query.toUtf8();
    const int pieces = piecesToSearch();
    std::vector<QList<qsizetype>> found(static_cast<size_t>(pieces));
    searchInPieces(pieces, [&](int piece) {
        const auto [first, end] = rowsOfPiece(piece, pieces);
        QList<qsizetype>& rows = found[size_t(piece)];
        // Room for every row, taken by the memory only as it is written.
        rows.reserve(end - first);
        scan(needle, first, end, [&rows](qsizetype row) { rows.append(row); });
    });
    if (pieces == 1)
        return found.front();
    qsizetype total = 0;
    for (const QList<qsizetype>& piece : found)
        total += piece.size();
    QList<qsizetype> rows;
    rows.reserve(total);
    for (const QList<qsizetype>& piece : found)
        rows.append(piece);
    return rows;
}

void SearchTexts::removeAt(qsizetype row)
{
    const qsizetype start = m_starts[row];
    const qsizetype length = m_starts[row + 1] - start;
    m_text.remove(start, length);
    m_starts.removeAt(row + 1);
    // Still 0, 1, 2, ... one shorter.
    if (!m_everyRow.isEmpty())
        m_everyRow.removeLast();
    for (qsizetype i = row + 1; i < m_starts.size(); ++i)
        m_starts[i] -= length;
}
