/*
 * Reads saved numbers and contact groups from JSON. A group's detail can come from a parsed value
 * through decode, or from the raw reply through decodeReply, which splits off the members, gives
 * the rest to decode and then reads the numbers one at a time, so that a long list can be stopped
 * midway.
 */
#include "model/ContactRecords.h"

#include "model/FlexibleValues.h"
#include "model/ServerDates.h"
#include "model/SharedTexts.h"

Decoded<Contact> Contact::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    Contact out;
    out.id = r->lenient<qint64>("id");
    out.phoneNumber = r->lenient<FlexibleString>("phoneNumber").value;
    out.createdAt = decodeServerDate(*r, "createdAt");
    return r->finish(std::move(out));
}

Decoded<ContactGroup> ContactGroup::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    ContactGroup out;
    out.id = r->lenient<qint64>("id");
    out.name = r->lenient<QString>("name");
    out.status = r->lenient<std::optional<QString>>("status");
    out.count = r->lenient<qint64>("count");
    out.createdAt = decodeServerDate(*r, "createdAt");
    return r->finish(std::move(out));
}

void ContactGroup::shareTexts(SharedTexts& texts)
{
    // Only status is shared; the name keeps its own copy.
    texts.share(status);
}

Decoded<ContactGroupDetail> ContactGroupDetail::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    ContactGroupDetail out;
    out.id = r->lenient<qint64>("id");
    out.name = r->lenient<QString>("name");
    // Elements are read as flexible text, so a number sent without quotes still arrives as its
    // digits.
    const auto members = r->lenient<QList<FlexibleString>>("members");
    out.members.reserve(members.size());
    for (const FlexibleString& member : members)
        out.members.append(member.value);
    return r->finish(std::move(out));
}

Decoded<ContactGroupDetail> ContactGroupDetail::decodeReply(QByteArrayView text, const DecodeStop* stop)
{
    auto split = JsonElements::splitObject(text, QStringLiteral("members"));
    if (!split)
        return std::unexpected(split.error());
    auto out = decode(split->rest);
    // Without a split-off list, or when the other fields failed, the result of decode is final.
    if (!out || !split->list)
        return out;
    // Lenient: a list that does not read gives no members.
    QStringList members;
    // Numbers gather in a local list, so a failure midway leaves nothing half-filled: if the third
    // element fails, the first two are dropped as well.
    const auto failure = readJsonArray<FlexibleString>(*split->list, stop, [&](FlexibleString&& member, qsizetype) {
        members.append(std::move(member.value));
    });
    // A stop is the one list failure passed on; otherwise a cancelled read would look like a group
    // without members.
    if (failure && JsonElements::isStopped(*failure))
        return std::unexpected(*failure);
    if (!failure)
        out->members = std::move(members);
    return out;
}
