/*
 * Brings up the portal, then a client on its address, then a session for that client. The order
 * matters, since the base address and the token both come from the portal.
 */
#include "support/SignedInPortal.h"

#include <QNetworkReply>

SignedInPortal::SignedInPortal(DemoPortalOptions options)
    : m_now(startTime())
{
    // The lambda reads m_now at each call, so advance() takes effect at once. It holds `this`, and
    // m_now is declared before m_portal so that it outlives it.
    if (!options.clock)
        options.clock = [this] { return m_now; };
    m_portal = std::make_unique<DemoPortal>(options);
    m_listening = m_portal->listen() != 0;
    m_api = std::make_unique<APIClient>(m_portal->baseUrl());
    m_token = m_portal->signIn();
    m_api->setSessionToken(m_token);
}

SignedInPortal::~SignedInPortal()
{
    m_api.reset();
    m_portal.reset();
}

void SignedInPortal::advance(std::chrono::seconds by)
{
    m_now = m_now.addSecs(by.count());
}

int SignedInPortal::requestCount(QStringView method, QStringView path) const
{
    const QString prefix = DemoPortal::apiBasePath().mid(1) + u'/';
    int count = 0;
    // Equal size, prefix and ending together mean the whole path matches: "billing" does not count
    // "billing/x".
    for (const PortalRequest& request : m_portal->requests())
        count += request.method == method && request.path.size() == prefix.size() + path.size()
              && request.path.startsWith(prefix) && request.path.endsWith(path);
    return count;
}

QDateTime SignedInPortal::startTime()
{
    return QDateTime(QDate(2025, 3, 7), QTime(14, 10));
}

bool SignedInPortal::isQuiet() const
{
    return m_portal->heldReplies() == 0 && m_api->findChildren<QNetworkReply*>().isEmpty();
}
