/*
 * Ties the demo portal together: it fills the sample state, collects the routes and answers the
 * requests the HTTP server passes to handle. Paths under the API base go through handleApi, where
 * a fixed override comes first, then route matching, the session and approval checks, and finally
 * a planned fault or the real handler. Other paths go to the site routes, which have no session.
 * Handlers all work on the one m_state, whose due schedules and reports are brought up to date
 * before each request is answered.
 */
#include "DemoPortal.h"

#include "AdminEndpoints.h"
#include "AnalyticsEndpoints.h"
#include "BillingEndpoints.h"
#include "ContactEndpoints.h"
#include "DashboardEndpoints.h"
#include "MessagingEndpoints.h"
#include "PaymentPage.h"
#include "PortalHttpServer.h"
#include "PublicSmsApi.h"
#include "ReferralEndpoints.h"
#include "SampleData.h"
#include "SenderIdEndpoints.h"
#include "SessionEndpoints.h"
#include "ShellEndpoints.h"

#include <QJsonObject>

namespace {

// Oldest requests are dropped beyond this number, so a long run does not grow the list without
// end.
constexpr qsizetype maxRecordedRequests = 200;

// Call it for an account that is not approved: any value other than Pending is told it was
// rejected.
PortalReply lockedReply(DemoApproval approval)
{
    const bool pending = approval == DemoApproval::Pending;
    return PortalReply::json(
        QJsonObject{
            {QStringLiteral("message"), pending ? QStringLiteral("Your account is awaiting approval.")
                                                : QStringLiteral("Your account registration was rejected.")},
            {QStringLiteral("account_status"), pending ? QStringLiteral("pending") : QStringLiteral("rejected")},
        },
        403);
}

// No route matched: a known path asked with another method, or no such path.
PortalReply unrouted(const PortalRouter::Match& match)
{
    return match.pathKnown ? PortalReply::message(QStringLiteral("Method not allowed."), 405) : PortalReply::notFound();
}

} // namespace

// API routes are stored without the base path, which handle strips before matching. Site routes
// are matched against the whole path, hence the second router.
DemoPortal::DemoPortal(const DemoPortalOptions& options, QObject* parent)
    : QObject(parent)
    , m_state(options)
{
    SampleData::fill(m_state, options);

    SessionEndpoints::addRoutes(m_api);
    AdminEndpoints::addRoutes(m_api);
    BillingEndpoints::addRoutes(m_api);
    ContactEndpoints::addRoutes(m_api);
    DashboardEndpoints::addRoutes(m_api);
    AnalyticsEndpoints::addRoutes(m_api);
    ShellEndpoints::addRoutes(m_api);
    ReferralEndpoints::addRoutes(m_api);
    SenderIdEndpoints::addRoutes(m_api);
    MessagingEndpoints::addRoutes(m_api);
    PaymentPage::addRoutes(m_site);
    PublicSmsApi::addRoutes(m_site);
}

// Defined here, where PortalHttpServer is a complete type, as deleting it through the unique_ptr
// requires.
DemoPortal::~DemoPortal() = default;

quint16 DemoPortal::listen(const QHostAddress& address, quint16 port)
{
    m_server = std::make_unique<PortalHttpServer>([this](const PortalRequest& r) { return handle(r); });
    // The port is the one the server reports, which can differ from the one asked for. webBaseUrl
    // reads m_port, so the address in the state has to be set after this line.
    m_port = m_server->listen(address, port);
    m_state.webBaseUrl = webBaseUrl().toString();
    return m_port;
}

QUrl DemoPortal::baseUrl() const
{
    QUrl url = webBaseUrl();
    url.setPath(apiBasePath());
    return url;
}

// The host is the loopback address whatever address listen was given, and the port means something
// only once listen has run.
QUrl DemoPortal::webBaseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    return url;
}

// Keys look like "GET billing". The path is given without the API base and must match exactly;
// only the method's case is evened out.
QString DemoPortal::overrideKey(const QString& method, const QString& path)
{
    return method.toUpper() + QLatin1Char(' ') + path;
}

void DemoPortal::overrideReply(const QString& method, const QString& path, int status, const QJsonValue& body)
{
    m_overrides.insert(overrideKey(method, path), PortalReply::json(body, status));
}

// Sends the bytes as given, so a test can return a body that is not JSON. Like overrideReply, it
// replaces an earlier override for the same key.
void DemoPortal::overrideRawReply(const QString& method, const QString& path, int status, const QByteArray& body,
                                  const QByteArray& contentType)
{
    PortalReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    m_overrides.insert(overrideKey(method, path), reply);
}

void DemoPortal::clearOverride(const QString& method, const QString& path)
{
    m_overrides.remove(overrideKey(method, path));
}

void DemoPortal::clearOverrides()
{
    m_overrides.clear();
}

void DemoPortal::setFaults(const FaultPlan& plan)
{
    m_faults.setPlan(plan);
}

void DemoPortal::clearFaults()
{
    m_faults.setPlan(FaultPlan{});
}

// Creates a session directly, without the sign-in routes. The token works as the bearer token that
// handleApi looks up.
QString DemoPortal::signIn()
{
    const QString token = m_state.newToken();
    m_state.sessions.insert(token, DemoSession{token, true});
    return token;
}

// Before listen there is no server, and so nothing held.
int DemoPortal::heldReplies() const
{
    return m_server ? m_server->heldReplies() : 0;
}

bool DemoPortal::completePayment(const QString& orderId, bool paid)
{
    return m_state.settleOrder(orderId, paid);
}

PortalReply DemoPortal::handle(const PortalRequest& request)
{
    if (m_recording) {
        m_requests.append(request);
        // The 201st request pushes out the first, leaving the latest 200.
        if (m_requests.size() > maxRecordedRequests)
            m_requests.removeFirst();
    }
    // No timer is involved here: due work is caught up when a request arrives, before a handler
    // reads the state.
    m_state.runSchedules();
    m_state.settleReports();

    // Drops the leading slash, which request paths lack, and adds a closing one, so a path that
    // merely begins with the same letters is not taken for the API.
    const QString apiPrefix = apiBasePath().mid(1) + QLatin1Char('/');
    std::optional<PortalFault> fault;
    const PortalReply reply = request.path.startsWith(apiPrefix)
        ? handleApi(request, request.path.mid(apiPrefix.size()), fault)
        : handleSite(request);
    // The fault is handed back by handleApi just for this signal; its name is empty for a normal
    // reply.
    emit requestHandled(request.method, request.path, reply.status, fault ? faultName(*fault) : QString());
    return reply;
}

PortalReply DemoPortal::handleApi(const PortalRequest& request, const QString& path,
                                  std::optional<PortalFault>& fault)
{
    // Overrides win over everything else: they answer without a token, also for paths with no
    // route, and use up no fault.
    const auto overridden = m_overrides.constFind(overrideKey(request.method, path));
    if (overridden != m_overrides.constEnd())
        return *overridden;

    const PortalRouter::Match match = m_api.match(request.method, path);
    if (!match.handler)
        return unrouted(match);

    DemoSession* session = nullptr;
    if (match.access != PortalAccess::Public) {
        // session points into m_state.sessions, so it holds only as long as that entry stays in
        // place.
        const auto found = m_state.sessions.find(request.bearerToken());
        if (found == m_state.sessions.end())
            return PortalReply::unauthorized();
        session = &*found;
        // Token routes accept a session whose code is still unconfirmed; the levels above need it
        // verified. Account routes also need the approved account tested next.
        if (match.access != PortalAccess::Token && !session->verified)
            return PortalReply::unauthorized(QStringLiteral("Please confirm the one-time code first."));
        if (match.access == PortalAccess::Account && m_state.account.approval != DemoApproval::Approved)
            return lockedReply(m_state.account.approval);
    }
    const PortalCall call{request, match.args, session};
    // Taken after the access checks, so a refused request never uses up a planned fault.
    fault = m_faults.take(request.method, path);
    return fault ? faulted(*fault, match, call) : match.handler(m_state, call);
}

PortalReply DemoPortal::faulted(PortalFault fault, const PortalRouter::Match& match, const PortalCall& call)
{
    switch (fault) {
    case PortalFault::ServerError:
        return PortalFaults::serverError();
    case PortalFault::Garbage:
        return PortalFaults::garbage();
    case PortalFault::Null:
        return PortalReply::json(QJsonValue::Null);
    case PortalFault::Validation:
        return PortalFaults::invalid(call.request.method, match.pattern);
    case PortalFault::Unauthorized:
        // The session is really removed, so later calls with this token fail too. call.session
        // must not be used after this.
        m_state.sessions.remove(call.request.bearerToken());
        return PortalReply::unauthorized();
    case PortalFault::Truncated: {
        // The handler runs in full and its changes to the state remain; only the reply is cut. A
        // slow reply works the same way, with a delay.
        PortalReply reply = match.handler(m_state, call);
        reply.cutShort = true;
        return reply;
    }
    case PortalFault::Slow: {
        PortalReply reply = match.handler(m_state, call);
        reply.delay = m_faults.plan().slowDelay;
        return reply;
    }
    }
    return match.handler(m_state, call);
}

// Overrides, faults and session checks do not apply here, and handlers get a null session.
PortalReply DemoPortal::handleSite(const PortalRequest& request)
{
    const PortalRouter::Match match = m_site.match(request.method, request.path);
    if (!match.handler)
        return unrouted(match);
    return match.handler(m_state, PortalCall{request, match.args, nullptr});
}
