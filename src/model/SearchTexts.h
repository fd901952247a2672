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
//
// The answers to the last few needles are kept until the text changes: a
// filter that changes beside the search, or a character deleted, asks again
// for a needle already answered; and a needle that holds an earlier one (a
// character typed) is found only among the rows that earlier one found, when
// those are few. Searches are made from one thread at a time.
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
    QByteArray& text()
    {
        m_answers.clear();
        return m_text;
    }
    void endRow()
    {
        m_answers.clear();
        m_starts.append(m_text.size());
    }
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

    // The positions of the rows whose text holds `needle` (a hit never
    // spans two rows or fields), in order; for an empty needle a shared copy
    // of every row's position, made once.
    QList<qsizetype> rowsHolding(QStringView needle) const;

private:
    struct Answer
    {
        QString needle;
        QList<qsizetype> rows;
    };

    // Calls `found(row)` for each row from `row` to before `end` whose text
    // holds `needle`, in order.
    template<class Found>
    void scan(QByteArrayView needle, qsizetype row, qsizetype end, Found found) const;
    // Searches the whole text.
    QList<qsizetype> searchAll(QByteArrayView needle) const;
    // Searches only the texts of `rows` (ascending).
    QList<qsizetype> searchAmong(QByteArrayView needle, const QList<qsizetype>& rows) const;
    // How many pieces a search through `bytes` of text goes in: one for a
    // short text, one per thread that can help for a long one.
    static int piecesFor(qsizetype bytes);
    // Keeps an answer, dropping the oldest ones beyond what is kept.
    void remember(QStringView needle, const QList<qsizetype>& rows) const;

    QByteArray m_text;
    QList<qsizetype> m_starts;
    QList<qsizetype> m_everyRow;  // 0, 1, 2, ... while it has size() rows
    mutable QList<Answer> m_answers;  // the most recently asked last
};
