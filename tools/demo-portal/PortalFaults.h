#pragma once

#include "FaultPlan.h"
#include "PortalReply.h"

#include <QRandomGenerator>
#include <QString>

#include <optional>

// Follows a FaultPlan: decides which requests misbehave, and makes the
// replies of the faults that answer in place of the endpoint.
class PortalFaults
{
public:
    // Replaces the plan; the draws start again from its seed.
    void setPlan(const FaultPlan& plan);
    // What is left of the plan: `next` shrinks as its faults are taken.
    const FaultPlan& plan() const { return m_plan; }

    // The fault of a request that faults may hit, with that method to that
    // API path (relative, as "contacts/12"), or none. Takes the next planned
    // fault, else draws.
    std::optional<PortalFault> take(const QString& method, const QString& path);

    // login, verify-otp, resend-otp, me, account-status and logout.
    static bool isSignInCall(const QString& path);

    // The "500" reply: an HTML error page, as a web server shows one.
    static PortalReply serverError();
    // The "garbage" reply: 200 with JSON that breaks off.
    static PortalReply garbage();
    // The "422" reply of a route (method and pattern, as "POST",
    // "sms/send-transactional"): an error on its main field ("phone_number"
    // for sends, "name" for groups…; "input" for a route without one).
    static PortalReply invalid(const QString& method, const QString& pattern);

private:
    FaultPlan m_plan;
    QRandomGenerator m_random{1};
};
