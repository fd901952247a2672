#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The search texts of many rows one after another in one UTF-8 string, so
// that a search is one pass over contiguous text (memmem, which the C
// library does fast) rather than a walk over records: a keystroke over a
// million rows stays within a frame. In UTF-8 a needle matches only where a
// character starts, so matching bytes is matching text.
//
// A row may hold several fields (a name, an e-mail); a hit never spans two
// of them, as it never spans two rows: they are kept apart by the unit
// separator U+001F, and a needle holding that character finds nothing.
class SearchTexts
{
public:
    static constexpr char fieldSeparator = '\x1F';

    SearchTexts() { m_starts.append(0); }

    void reserve(qsizetype rows, qsizetype bytes)
    {
        m_starts.reserve(rows + 1);
        m_text.reserve(bytes);
    }
    // The next row's text is what was appended to text() since the last call.
    QByteArray& text() { return m_text; }
    void endRow() { m_starts.append(m_text.size()); }
    void append(QStringView text)
    {
        m_text += text.toUtf8();
        endRow();
    }
    // One more field of the row under way.
    void appendField(QStringView text)
    {
        if (m_text.size() > m_starts.last())
            m_text += fieldSeparator;
        m_text += text.toUtf8();
    }
    // The list is complete: gives back spare room, and lays out the
    // positions of every row that an empty search answers with.
    void squeeze();

    qsizetype size() const { return m_starts.size() - 1; }
    QString textOf(qsizetype row) const
    {
        return QString::fromUtf8(m_text.sliced(m_starts[row], m_starts[row + 1] - m_starts[row]));
    }

    // Takes out one row's text.
    void removeAt(qsizetype row);

    // One flag per row: its text holds `needle` (which never spans two rows);
    // every row for an empty needle.
    QList<bool> rowsContaining(QStringView needle) const;
    // The same as the rows' positions, in order; for an empty needle a
    // shared copy of every row's position, made once.
    QList<qsizetype> rowsHolding(QStringView needle) const;

private:
    // Calls `found(row)` for each row from `row` to before `end` whose text
    // holds `needle`, in order.
    template<class Found>
    void scan(QByteArrayView needle, qsizetype row, qsizetype end, Found found) const;
    // How many pieces a search over the whole text goes in: one for a short
    // text, one per thread that can help for a long one.
    int piecesToSearch() const;
    std::pair<qsizetype, qsizetype> rowsOfPiece(int piece, int pieces) const;

    QByteArray m_text;
    QList<qsizetype> m_starts;
    QList<qsizetype> m_everyRow;  // 0, 1, 2, ... while it has size() rows
};
