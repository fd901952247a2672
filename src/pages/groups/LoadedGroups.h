#pragma once

#include "model/ContactRecords.h"
#include "model/JsonElements.h"
#include "model/SearchTexts.h"
#include "pages/groups/GroupFigures.h"

// The account's groups with what the page derives from all of them: the
// lower-cased names a search looks through, the statistics and the share's
// denominator. A reply is made ready on the thread pool.
struct LoadedGroups
{
    QList<ContactGroup> groups;
    SearchTexts names;
    GroupFigures::Statistics statistics;
    qint64 shareDenominator = 1;

    static LoadedGroups of(QList<ContactGroup> groups);
    static Decoded<LoadedGroups> decodeReply(QByteArrayView text, const DecodeStop* stop);

    // The positions in `groups` of those whose name holds the search
    // (trimmed, any case), in order; all for an empty search. Positions, not
    // copies: a keystroke over a million groups copies none of them.
    QList<qsizetype> shownRows(const QString& search) const;
    // Takes out the group at `row`, and counts again.
    void removeAt(qsizetype row);
};
