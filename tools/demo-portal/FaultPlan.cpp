/*
 * Turns fault modes into their command-line names and back through one table, so both directions
 * and the name list agree.
 */
#include "FaultPlan.h"

#include <array>
#include <utility>

namespace {

// Rows follow the enum's order, which faultNames() passes on; a mode without a row would get an
// empty name.
constexpr std::array<std::pair<PortalFault, const char*>, 7> names{{
    {PortalFault::ServerError, "500"},
    {PortalFault::Garbage, "garbage"},
    {PortalFault::Null, "null"},
    {PortalFault::Truncated, "truncated"},
    {PortalFault::Slow, "slow"},
    {PortalFault::Unauthorized, "401"},
    {PortalFault::Validation, "422"},
}};

} // namespace

QString faultName(PortalFault fault)
{
    for (const auto& [each, name] : names) {
        if (each == fault)
            return QLatin1String(name);
    }
    return {};
}

// The match is exact and case-sensitive: "Slow" gives none.
std::optional<PortalFault> faultFromName(QStringView name)
{
    for (const auto& [fault, each] : names) {
        if (name == QLatin1String(each))
            return fault;
    }
    return std::nullopt;
}

QStringList faultNames()
{
    QStringList list;
    for (const auto& [fault, name] : names)
        list.append(QLatin1String(name));
    return list;
}
