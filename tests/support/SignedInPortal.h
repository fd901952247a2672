#pragma once

#include "api/APIClient.h"
#include "demo-portal/DemoPortal.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <memory>

// The demo portal in this process on loopback, with its sample data, and a
// client on its address carrying a confirmed session of the demo user: what
// page and store tests run against.
//
//   SignedInPortal portal;
//   QVERIFY(portal.isListening());
//   portal.demo().overrideReply("GET", "billing", 500, QJsonObject{{"message", "Down"}});
//   BillingPage page(portal.api());
//   ...
//   QCOMPARE(portal.requestCount(u"GET", u"billing"), 1);
//
// Unless the options bring their own clock, the portal's clock stands still
// at startTime() and moves only by advance(), so sample data, delivery
// reports and commission holds are the same on every run.
//
// Destroying it ends the client's requests first (as Cancelled), then stops
// the portal: pages built on api() go before it.
class SignedInPortal
{
public:
    explicit SignedInPortal(DemoPortalOptions options = {});
    ~SignedInPortal();
    SignedInPortal(const SignedInPortal&) = delete;
    SignedInPortal& operator=(const SignedInPortal&) = delete;

    // False when the portal found no free port; nothing else works then.
    bool isListening() const { return m_listening; }

    DemoPortal& demo() { return *m_portal; }
    APIClient& api() { return *m_api; }
    // The session token the client carries.
    const QString& token() const { return m_token; }

    // Requests of that method to that API path (relative, as "schedule",
    // query ignored) among those the portal still keeps.
    int requestCount(QStringView method, QStringView path) const;

    // Nothing left on its way: no reply held back by the portal, no request
    // of the client in flight. A test waits for it after closing a page
    // mid-request, before it checks that nothing touched the page.
    bool isQuiet() const;

    // What the standing clock reads; both change only through advance().
    QDateTime now() const { return m_now; }
    void advance(std::chrono::seconds by);

    // 7 March 2025, 14:10 local time, a Friday.
    static QDateTime startTime();

private:
    QDateTime m_now;
    std::unique_ptr<DemoPortal> m_portal;
    std::unique_ptr<APIClient> m_api;
    QString m_token;
    bool m_listening = false;
};
