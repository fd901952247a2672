#include "model/SearchTexts.h"

#include <cstring>

QList<bool> SearchTexts::rowsContaining(QStringView query) const
{
    QList<bool> found(size(), query.isEmpty());
    if (query.isEmpty() || query.contains(QChar(fieldSeparator)))
        return found;
    // One pass over the whole text; each hit marks its row, and the search
    // goes on from the next row. A hit that runs into the next row's text
    // is no hit: the search goes on from the byte after it.
    const QByteArray needle = query.toUtf8();
    const qsizetype length = needle.size();
    const char* text = m_text.constData();
    qsizetype row = 0;
    qsizetype from = 0;
    while (row < size()) {
        const void* hit = memmem(text + from, size_t(m_text.size() - from), needle.constData(), size_t(length));
        if (!hit)
            break;
        const qsizetype at = static_cast<const char*>(hit) - text;
        while (m_starts[row + 1] <= at)
            ++row;
        if (at + length <= m_starts[row + 1]) {
            found[row] = true;
            from = m_starts[++row];
        } else {
            from = at + 1;
        }
    }
    return found;
}

void SearchTexts::removeAt(qsizetype row)
{
    const qsizetype start = m_starts[row];
    const qsizetype length = m_starts[row + 1] - start;
    m_text.remove(start, length);
    m_starts.removeAt(row + 1);
    for (qsizetype i = row + 1; i < m_starts.size(); ++i)
        m_starts[i] -= length;
}
