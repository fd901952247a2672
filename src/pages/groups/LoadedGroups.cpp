/*
 * Derives everything from one list of groups and keeps `names` index for index with `groups`, so a
 * position found by the name search is also a position in the list.
 */
#include "pages/groups/LoadedGroups.h"

#include <numeric>

LoadedGroups LoadedGroups::of(QList<ContactGroup> groups)
{
    LoadedGroups out;
    out.groups = std::move(groups);
    out.names.reserve(out.groups.size(), out.groups.size() * 24);
    for (const ContactGroup& group : std::as_const(out.groups))
        out.names.append(group.name.toLower());
    out.names.squeeze();
    out.statistics = GroupFigures::Statistics::of(out.groups);
    out.shareDenominator = GroupFigures::shareDenominator(out.groups);
    return out;
}

Decoded<LoadedGroups> LoadedGroups::decodeReply(QByteArrayView text, const DecodeStop* stop)
{
    auto groups = decodeJsonArray<ContactGroup>(text, stop);
    if (!groups)
        return std::unexpected(groups.error());
    return of(std::move(*groups));
}

QList<qsizetype> LoadedGroups::shownRows(const QString& search) const
{
    return names.rowsHolding(GroupFigures::trimSpacesAndTabs(search).toLower());
}

void LoadedGroups::removeAt(qsizetype row)
{
    groups.removeAt(row);
    // Must go with the group at the same position: otherwise each later group would be found by
    // its neighbour's name.
    names.removeAt(row);
    statistics = GroupFigures::Statistics::of(groups);
    shareDenominator = GroupFigures::shareDenominator(groups);
}
