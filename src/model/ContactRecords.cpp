#include "model/ContactRecords.h"

#include "model/FlexibleValues.h"
#include "model/ServerDates.h"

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

Decoded<ContactGroupDetail> ContactGroupDetail::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    ContactGroupDetail out;
    out.id = r->lenient<qint64>("id");
    out.name = r->lenient<QString>("name");
    const auto members = r->lenient<QList<FlexibleString>>("members");
    out.members.reserve(members.size());
    for (const FlexibleString& member : members)
        out.members.append(member.value);
    return r->finish(std::move(out));
}
