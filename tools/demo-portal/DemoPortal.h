#pragma once

#include "DemoPortalOptions.h"
#include "FaultPlan.h"
#include "PortalFaults.h"
#include "PortalReply.h"
#include "PortalRequest.h"
#include "PortalRouter.h"
#include "PortalState.h"

#include <QHash>
#include <QHostAddress>
#include <QJsonValue>
#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

class PortalHttpServer;

// A stateful stand-in for the portal API on loopback, with sample data.
// Tests start one in-process:
//     DemoPortal portal;
//     const quint16 port = portal.listen();
//     // requests go to portal.baseUrl(), http://127.0.0.1:<port>/api/pulse
class DemoPortal : public QObject
{
    Q_OBJECT

public:
    // The real portal's base path, kept so that paths join the same way.
    static QString apiBasePath() { return QStringLiteral("/api/pulse"); }

    explicit DemoPortal(const DemoPortalOptions& options = {}, QObject* parent = nullptr);
    ~DemoPortal() override;

    // The port it listens on, 0 when it could not listen.
    quint16 listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    // http://127.0.0.1:<port>/api/pulse
    QUrl baseUrl() const;
    // http://127.0.0.1:<port>: the payment stand-in page lives at
    // "/payhere-redirect.html" under it.
    QUrl webBaseUrl() const;

    // Every later request of that method and API path (relative, as
    // "dashboard/overview", query ignored) gets this reply instead, before
    // any token check, until cleared.
    void overrideReply(const QString& method, const QString& path, int status, const QJsonValue& body);
    void overrideRawReply(const QString& method, const QString& path, int status, const QByteArray& body,
                          const QByteArray& contentType = "application/json");
    void clearOverride(const QString& method, const QString& path);
    void clearOverrides();

    // Misbehaves on purpose from now on, as the plan says (see FaultPlan.h),
    // with draws that start again from the plan's seed. An overridden reply
    // is never faulted.
    //     portal.setFaults({.next = {PortalFault::Validation}});   // the next request
    //     portal.setFaults({.modes = {PortalFault::Slow}, .rate = 0.5, .slowDelay = 500ms});
    void setFaults(const FaultPlan& plan);
    // Answers properly again.
    void clearFaults();
    // The plan in force; its `next` shrinks as its faults are used.
    const FaultPlan& faults() const { return m_faults.plan(); }

    // The API's routes as method and pattern ("POST", "contacts"): the
    // catalogue of every endpoint the application calls.
    QList<std::pair<QString, QString>> apiRoutes() const { return m_api.routes(); }

    PortalState& state() { return m_state; }
    const PortalState& state() const { return m_state; }

    // A confirmed session token of the demo user, as after the sign-in steps.
    QString signIn();
    // Replies held back by a slow fault that have not gone out yet.
    int heldReplies() const;

    // What the payment page's buttons do; false for an unknown or settled order.
    bool completePayment(const QString& orderId, bool paid);

    // The last requests received, oldest first (at most 200 are kept, while
    // recording is on, as it is from the start).
    const QList<PortalRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    void setRecordingRequests(bool on) { m_recording = on; }

    // Answers one request; the HTTP server calls it for each request it reads.
    PortalReply handle(const PortalRequest& request);

signals:
    // fault: the name of the fault that hit the request ("500", "slow"…), or empty.
    void requestHandled(const QString& method, const QString& path, int status, const QString& fault);

private:
    PortalReply handleApi(const PortalRequest& request, const QString& path, std::optional<PortalFault>& fault);
    PortalReply faulted(PortalFault fault, const PortalRouter::Match& match, const PortalCall& call);
    PortalReply handleSite(const PortalRequest& request);
    static QString overrideKey(const QString& method, const QString& path);

    PortalState m_state;
    PortalRouter m_api;
    PortalRouter m_site;
    QHash<QString, PortalReply> m_overrides;
    PortalFaults m_faults;
    QList<PortalRequest> m_requests;
    std::unique_ptr<PortalHttpServer> m_server;
    quint16 m_port = 0;
    bool m_recording = true;
};
