#pragma once

#include <QSet>
#include <QString>

#include <optional>

// One copy of each text that repeats across the records of a long list (a
// status, a sender's name, an error): a million messages then hold a few
// statuses, not a million. Texts past the first `limit` distinct ones are
// left as they are, so a field that is new in every record costs nothing.
class SharedTexts
{
public:
    explicit SharedTexts(qsizetype limit = 4096) : m_limit(limit) {}

    void share(QString& text)
    {
        const auto it = m_texts.constFind(text);
        if (it != m_texts.cend())
            text = *it;
        else if (m_texts.size() < m_limit)
            m_texts.insert(text);
    }

    void share(std::optional<QString>& text)
    {
        if (text)
            share(*text);
    }

private:
    QSet<QString> m_texts;
    qsizetype m_limit;
};
