#pragma once

#include "model/JsonElements.h"
#include "model/SearchTexts.h"
#include "model/SubUserRecords.h"
#include "pages/admin/SystemUserFigures.h"

// The sub-users with what the page derives from all of them, made once per
// list (on the thread pool for a reply): the lower-cased fields a search
// looks through and the counters. It answers as filteredUsers() and
// UserCounts::of() do over the list. The seat limit bounds the list, but the
// server alone decides its length.
struct LoadedUsers
{
    QList<SystemUser> users;
    UserCounts counts;
    // Of the reply's text; 0 for a list made otherwise.
    size_t digest = 0;

    static LoadedUsers of(QList<SystemUser> users);
    static Decoded<LoadedUsers> decodeReply(QByteArrayView text, const DecodeStop* stop);

    // The positions in `users` of those a search finds, in order (all for an
    // empty one): positions, not copies, so that a keystroke copies no record.
    QList<qsizetype> shownRows(const QString& search) const;

private:
    SearchTexts m_texts;  // name, username, e-mail, phone, status
};
