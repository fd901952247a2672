#include "model/SearchTexts.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <numeric>
#include <string_view>
#include <vector>

void SearchTexts::squeeze()
{
    m_answers.clear();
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

// A search among some rows goes in pieces of this many rows, and asks for
// the rows this far ahead from memory.
constexpr qsizetype rowsPerPiece = 8192;
constexpr qsizetype lookAhead = 8;

// How many answers are kept. A search among an earlier answer's rows, one
// row at a time, costs about what one pass over the whole text in pieces
// does when that answer holds every row; it is made when it holds at most
// half of them (measured over the history's texts, where it is then about
// half as long or less).
constexpr qsizetype keptAnswers = 8;
constexpr qsizetype narrowingShare = 2;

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

// Runs search(piece, rows) for every piece and joins the rows each found,
// piece after piece.
template<class Search>
QList<qsizetype> joinPieces(int pieces, Search search)
{
    std::vector<QList<qsizetype>> found(static_cast<size_t>(pieces));
    searchInPieces(pieces, [&](int piece) { search(piece, found[size_t(piece)]); });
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

// The first and the end of piece `piece` of `pieces` over `count` things.
std::pair<qsizetype, qsizetype> pieceOf(qsizetype count, int piece, int pieces)
{
    return {count * piece / pieces, count * (piece + 1) / pieces};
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

int SearchTexts::piecesFor(qsizetype bytes)
{
    const qsizetype wanted = bytes / bytesPerPiece;
    return int(std::clamp<qsizetype>(wanted, 1, QThreadPool::globalInstance()->maxThreadCount() + 1));
}

QList<qsizetype> SearchTexts::searchAll(QByteArrayView needle) const
{
    const int pieces = piecesFor(m_text.size());
    return joinPieces(pieces, [&](int piece, QList<qsizetype>& rows) {
        const auto [first, end] = pieceOf(size(), piece, pieces);
        // Room for every row, taken by the memory only as it is written.
        rows.reserve(end - first);
        scan(needle, first, end, [&rows](qsizetype row) { rows.append(row); });
    });
}

QList<qsizetype> SearchTexts::searchAmong(QByteArrayView needle, const QList<qsizetype>& among) const
{
    // Row by row: a row's text is short, and memmem's setting up for each
    // would cost more than the search.
    const std::string_view wanted(needle.data(), size_t(needle.size()));
    const int pieces = int(std::clamp<qsizetype>(among.size() / rowsPerPiece, 1,
                                                 QThreadPool::globalInstance()->maxThreadCount() + 1));
    return joinPieces(pieces, [&](int piece, QList<qsizetype>& rows) {
        const auto [first, end] = pieceOf(among.size(), piece, pieces);
        rows.reserve(end - first);
        const char* text = m_text.constData();
        const qsizetype* starts = m_starts.constData();
        const qsizetype* wantedRows = among.constData();
        for (qsizetype i = first; i < end; ++i) {
            // A few rows far apart in a long text wait on memory more than
            // they are read: their starts, then their texts, are asked for
            // some rows ahead.
            if (i + 2 * lookAhead < end)
                __builtin_prefetch(starts + wantedRows[i + 2 * lookAhead]);
            if (i + lookAhead < end)
                __builtin_prefetch(text + starts[wantedRows[i + lookAhead]]);
            const qsizetype row = wantedRows[i];
            const std::string_view own(text + starts[row], size_t(starts[row + 1] - starts[row]));
            if (own.find(wanted) != std::string_view::npos)
                rows.append(row);
        }
    });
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
    for (qsizetype i = m_answers.size(); i-- > 0;) {
        if (m_answers[i].needle == query) {
            m_answers.append(m_answers.takeAt(i));
            return m_answers.last().rows;
        }
    }
    // Each row that holds this needle holds every earlier needle inside it:
    // the narrowest such answer is where to look, when it is narrow enough
    // that its rows one by one cost less than the whole text.
    const Answer* narrowest = nullptr;
    for (const Answer& answer : std::as_const(m_answers)) {
        if (query.contains(answer.needle) && (!narrowest || answer.rows.size() < narrowest->rows.size()))
            narrowest = &answer;
    }
    const QByteArray needle = query.toUtf8();
    const QList<qsizetype> rows = narrowest && narrowest->rows.size() <= size() / narrowingShare
        ? searchAmong(needle, narrowest->rows)
        : searchAll(needle);
    remember(query, rows);
    return rows;
}

void SearchTexts::remember(QStringView needle, const QList<qsizetype>& rows) const
{
    m_answers.append({needle.toString(), rows});
    // A few answers, holding together at most twice as many positions as
    // there are rows; the newest always.
    qsizetype held = 0;
    for (const Answer& answer : std::as_const(m_answers))
        held += answer.rows.size();
    while (m_answers.size() > 1 && (m_answers.size() > keptAnswers || held > 2 * size())) {
        held -= m_answers.first().rows.size();
        m_answers.removeFirst();
    }
}

void SearchTexts::removeAt(qsizetype row)
{
    m_answers.clear();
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
