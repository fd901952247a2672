// The application's client goes with the application object, after the
// event loop has ended: requests still in flight must leave nothing behind
// (the sanitizer's leak check at exit fails this program otherwise).
#include "api/APIClient.h"
#include "demo-portal/DemoPortal.h"
#include "support/Pending.h"
#include "support/TestItem.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class tst_clientshutdown : public QObject
{
    Q_OBJECT

private slots:
    void requestsHeldOpenAtExit();
};

void tst_clientshutdown::requestsHeldOpenAtExit()
{
    // Both belong to the application object, as the shared client does; the
    // portal goes last and holds every reply back until then.
    auto* portal = new DemoPortal;
    QVERIFY(portal->listen() != 0);
    portal->setFaults({.modes = {PortalFault::Slow}, .rate = 1, .sessionCalls = true, .slowDelay = 1h});
    auto* api = new APIClient(portal->baseUrl(), qApp);
    portal->setParent(qApp);
    api->setSessionToken(portal->signIn());

    Pending load(api->request<TestItem>(u"me"_s, "GET"));
    Pending send(api->post<TestItem>(u"sms/send-transactional"_s, {{u"message"_s, u"Hello"_s}}));
    QTRY_COMPARE(portal->requests().size(), 2);
    QVERIFY(!load.isDone() && !send.isDone());
}

QTEST_GUILESS_MAIN(tst_clientshutdown)
#include "tst_clientshutdown.moc"
