/*
 * Turns a list of users, or the JSON reply holding them, into one value with counters and
 * lower-cased search texts, which shownRows() then searches without touching the records.
 */
#include "pages/admin/LoadedUsers.h"

LoadedUsers LoadedUsers::of(QList<SystemUser> users)
{
    LoadedUsers out;
    out.users = std::move(users);
    // Read from out.users, since the parameter has been moved from.
    out.counts = UserCounts::of(out.users);
    out.m_texts.reserve(out.users.size(), out.users.size() * 64);
    for (const SystemUser& user : std::as_const(out.users)) {
        for (const QString* field : {&user.name, &user.username, &user.email, &user.phone, &user.status})
            out.m_texts.appendField(field->toLower());
        // One row per user, in list order, so a row number is also a position in `users`.
        out.m_texts.endRow();
    }
    out.m_texts.squeeze();
    return out;
}

Decoded<LoadedUsers> LoadedUsers::decodeReply(QByteArrayView text, const DecodeStop* stop)
{
    // Before the users: the text may go as they are read.
    const size_t digest = qHash(text);
    auto users = decodeJsonArray<SystemUser>(text, stop);
    if (!users)
        return std::unexpected(users.error());
    LoadedUsers out = of(std::move(*users));
    out.digest = digest;
    return out;
}

QList<qsizetype> LoadedUsers::shownRows(const QString& search) const
{
    return m_texts.rowsHolding(trimSpacesAndTabs(search).toLower());
}
