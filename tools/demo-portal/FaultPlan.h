#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <chrono>
#include <optional>

// A way the demo portal misbehaves on purpose, so that a page can be seen
// coping with a portal that fails. The comment gives the mode's name on the
// command line.
enum class PortalFault {
    ServerError,    // "500": status 500 with an HTML body; nothing happens
    Garbage,        // "garbage": 200 with a body that is not JSON; nothing happens
    Null,           // "null": 200 with a JSON null body; nothing happens
    Truncated,      // "truncated": the real reply (the action has happened), sent with a
                    // Content-Length larger than its body, then the connection is closed
    Slow,           // "slow": the real reply, sent after FaultPlan::slowDelay
    Unauthorized,   // "401": the session's token is forgotten (later requests are 401 too), then 401
    Validation,     // "422": a field error on the endpoint's main field; nothing happens
};

// "500", "garbage", "null", "truncated", "slow", "401", "422".
QString faultName(PortalFault fault);
std::optional<PortalFault> faultFromName(QStringView name);
// Every mode's name, in the order of the enum.
QStringList faultNames();

// Which requests misbehave, and how. Faults hit only API requests the portal
// would otherwise answer: a known endpoint, asked with a token it accepts and
// not overridden. The sign-in calls (login, verify-otp, resend-otp, me,
// account-status, logout) are spared unless sessionCalls is set; the payment
// stand-in page and its demo endpoints are never hit.
//
//   // The next send fails halfway: the portal sends it, the client never hears.
//   portal.setFaults({.next = {PortalFault::Truncated}});
//   // A third of the requests fail with 500 or garbage, the same ones every run.
//   portal.setFaults({.modes = {PortalFault::ServerError, PortalFault::Garbage}, .rate = 0.3, .seed = 7});
struct FaultPlan
{
    // The faults of the next requests that faults may hit, one each, in
    // order, before any random draw.
    QList<PortalFault> next{};
    // After those, each such request gets, with the chance `rate` (0: never,
    // 1: always), one of `modes`, picked evenly.
    QList<PortalFault> modes{};
    double rate = 0.3;
    // Seeds the draws: the same seed and the same requests give the same faults.
    quint32 seed = 1;
    // Also fault the sign-in calls.
    bool sessionCalls = false;
    // Fault only the requests that change something (POST, PUT, DELETE):
    // the pages load, and every write can be seen misbehaving.
    bool writesOnly = false;
    // How long a "slow" reply is held back.
    std::chrono::milliseconds slowDelay{4000};
};
