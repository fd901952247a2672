/*
 * Decides which requests get a fault and builds the replies that stand in for an endpoint's own.
 * setPlan() stores the plan and seeds the generator, and take() then consumes both: planned faults
 * first, random draws after. Since each call can change that state, the order of requests decides
 * which of them are hit. The reply builders are static and independent of the plan.
 */
#include "PortalFaults.h"

#include <algorithm>

namespace {

// One row of the lookup table. The route is the method, a space and the pattern, and must match
// the registered pattern character for character.
struct MainField
{
    const char* route;      // method and pattern
    const char* field;
    const char* label;      // as the message names it
};

// The field a form of each route is mostly about, where a page shows the
// error next to it.
constexpr MainField mainFields[] = {
    {"POST login", "username", "username"},
    {"POST verify-otp", "otp", "one-time code"},
    {"POST sms/send-transactional", "phone_number", "phone number"},
    {"POST sms/send-promotional", "phone_number", "phone number"},
    {"POST schedule", "sch_time", "scheduled time"},
    {"POST contacts", "phone_number", "phone number"},
    {"POST contacts/bulk", "contact_file", "contact file"},
    {"POST contact-groups", "name", "name"},
    {"POST contact-groups/bulk", "name", "name"},
    {"POST sender-ids", "sender_ids", "sender ID"},
    {"POST sender-id-fees/invoices/{id}/slip", "slip", "slip"},
    {"POST billing/recharge/web-checkout", "amount", "amount"},
    {"POST billing/recharge/slip", "slip", "slip"},
    {"POST referral/transfer", "amount", "amount"},
    {"POST system-users", "name", "name"},
    {"PUT system-users/{id}", "name", "name"},
    {"POST system-users/{id}/permissions", "sections", "sections"},
    {"GET dashboard/chart", "days", "number of days"},
    {"GET dashboard/delivery-status", "days", "number of days"},
    {"GET analytics/overview", "days", "number of days"},
    {"GET notifications", "limit", "limit"},
    {"GET referral/commissions", "page", "page"},
};

// Used for a route without a row in the table, so that a 422 still names some field.
constexpr MainField fallbackField{"", "input", "input"};

// Takes the route's pattern, not the requested path: "PUT" with "system-users/{id}" finds "name",
// while "system-users/12" would end at the fallback. The returned reference stays valid because
// both the table and the fallback live as long as the program.
const MainField& mainFieldOf(const QString& method, const QString& pattern)
{
    const QString route = method + QLatin1Char(' ') + pattern;
    const auto found = std::find_if(std::begin(mainFields), std::end(mainFields),
                                     [&route](const MainField& each) { return route == QLatin1String(each.route); });
    return found == std::end(mainFields) ? fallbackField : *found;
}

} // namespace

void PortalFaults::setPlan(const FaultPlan& plan)
{
    m_plan = plan;
    // A rate outside 0 to 1 is pulled to the nearer end, so 1.5 acts as 1.
    m_plan.rate = std::clamp(m_plan.rate, 0.0, 1.0);
    m_random.seed(plan.seed);
}

// The two exemptions come first, so a request they let through neither uses up a planned fault nor
// advances the generator. A planned fault is returned whatever the rate and the modes are.
std::optional<PortalFault> PortalFaults::take(const QString& method, const QString& path)
{
    if (!m_plan.sessionCalls && isSignInCall(path))
        return std::nullopt;
    if (m_plan.writesOnly && method != QLatin1String("POST") && method != QLatin1String("PUT")
        && method != QLatin1String("DELETE"))
        return std::nullopt;
    if (!m_plan.next.isEmpty())
        return m_plan.next.takeFirst();
    // Must precede the draw of a mode, which needs at least one entry to pick from.
    if (m_plan.modes.isEmpty())
        return std::nullopt;
    // generateDouble() is below 1: a rate of 1 always faults, 0 never.
    if (m_random.generateDouble() >= m_plan.rate)
        return std::nullopt;
    // bounded() excludes its upper end, so three modes give index 0, 1 or 2. A mode listed twice
    // is twice as likely to be picked.
    return m_plan.modes.at(qsizetype(m_random.bounded(quint32(m_plan.modes.size()))));
}

bool PortalFaults::isSignInCall(const QString& path)
{
    static const QStringList calls{QStringLiteral("login"), QStringLiteral("verify-otp"),
                                   QStringLiteral("resend-otp"), QStringLiteral("me"),
                                   QStringLiteral("account-status"), QStringLiteral("logout")};
    return calls.contains(path);
}

PortalReply PortalFaults::serverError()
{
    PortalReply reply;
    reply.status = 500;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>Server Error</title></head>\n"
                 "<body><h1>500 | Server Error</h1></body>\n</html>\n";
    return reply;
}

// Status and media type keep their JSON defaults and the announced length matches the body, so the
// damage shows only when the client parses it.
PortalReply PortalFaults::garbage()
{
    PortalReply reply;
    reply.body = R"({"success":true,"data":[{"id":1,"name":"Lanka Spi)";
    return reply;
}

// For "POST" and "schedule" this gives an error on sch_time reading "The scheduled time is not
// valid."
PortalReply PortalFaults::invalid(const QString& method, const QString& pattern)
{
    const MainField& main = mainFieldOf(method, pattern);
    return PortalReply::invalidField(QLatin1String(main.field),
                                     QStringLiteral("The %1 is not valid.").arg(QLatin1String(main.label)));
}
