/*
 * Sets fault plans on a demo portal and checks what the real client reports for each, and what the
 * portal did meanwhile. A plan either queues faults for the next requests or applies modes at a
 * given rate, optionally limited to writes or extended to the session calls. Each test has a
 * portal of its own, because a plan and a lost session would carry over to other requests. Results
 * are reduced to an Outcome, the error kind or nothing, so that success and failure are compared
 * in one step.
 */
#include "model/AccountRecords.h"
#include "model/ActionReplies.h"
#include "model/MessagingRecords.h"
#include "support/Pending.h"
#include "support/ReplyChecks.h"
#include "support/SignedInPortal.h"

#include <QTest>

#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// What the client reports: an error of that kind, or none.
using Outcome = std::optional<APIError::Kind>;

// An empty Outcome stands for a decoded reply. The error is read only when the result has failed.
template<class T>
Outcome outcomeOf(const APIResult<T>& result)
{
    return result ? Outcome() : Outcome(result.error().kind());
}

// For failure messages.
template<class T>
QByteArray seen(const APIResult<T>& result)
{
    return result ? QByteArray("a decoded reply") : failureOf(result);
}

// A macro, so that a failed check returns from the test itself and is reported at the place it is
// used. The message tells what came back instead, which a bare comparison of two optionals would
// not.
#define QCOMPARE_OUTCOME(result, expected) QVERIFY2(outcomeOf(result) == (expected), seen(result).constData())

const StringMap newContact{{u"phone_number"_s, u"0779876543"_s}};

} // namespace

// The demo portal's fault modes as the real client meets them.
class tst_demofaults : public QObject
{
    Q_OBJECT

private slots:
    void clientReport_data();
    void clientReport();
    void signInCallsSpared_data();
    void signInCallsSpared();
    void writesOnlySparesTheLoads();
    void rates_data();
    void rates();
};

// Each row pairs a fault with what both sides should show: the client's error and its text, and on
// the portal whether the contact was stored and the session survived.
void tst_demofaults::clientReport_data()
{
    QTest::addColumn<PortalFault>("fault");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text");          // empty: the transport's own words
    QTest::addColumn<bool>("applied");          // the contact was added all the same
    QTest::addColumn<bool>("signedOut");        // the next request is refused too
    QTest::addColumn<bool>("heldBack");         // a later request's reply comes first

    const QString unexpected = u"Unexpected response from the server."_s;
    QTest::newRow("500") << PortalFault::ServerError << Outcome(APIError::Kind::Server)
                         << u"The server returned an error (500)."_s << false << false << false;
    QTest::newRow("garbage") << PortalFault::Garbage << Outcome(APIError::Kind::Decoding) << unexpected << false
                             << false << false;
    // A bare null is valid JSON but no SMSActionResult, so it ends as a decoding error with the
    // same text as garbage.
    QTest::newRow("null") << PortalFault::Null << Outcome(APIError::Kind::Decoding) << unexpected << false << false
                          << false;
    // The portal has done the work before the reply breaks off, so the client sees a network error
    // although the contact exists.
    QTest::newRow("truncated") << PortalFault::Truncated << Outcome(APIError::Kind::Network) << QString() << true
                               << false << false;
    // No error at all: the reply is only late, which is why the contact counts as added and the
    // later request overtakes it.
    QTest::newRow("slow") << PortalFault::Slow << Outcome() << QString() << true << false << true;
    // The session itself goes, not just this one reply, so the next request is refused as well.
    QTest::newRow("401") << PortalFault::Unauthorized << Outcome(APIError::Kind::Unauthorized)
                         << u"Unauthenticated."_s << false << true << false;
    QTest::newRow("422") << PortalFault::Validation << Outcome(APIError::Kind::Validation)
                         << u"The phone number is not valid."_s << false << false << false;
}

void tst_demofaults::clientReport()
{
    QFETCH(PortalFault, fault);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);
    QFETCH(bool, applied);
    QFETCH(bool, signedOut);
    QFETCH(bool, heldBack);

    SignedInPortal portal;
    QVERIFY(portal.isListening());
    // A fault under next is used up by one request, so only the contact post meets it. The delay
    // of 2 s matters to the slow row alone and leaves the second request time to finish first.
    portal.demo().setFaults({.next = {fault}, .slowDelay = 2s});
    const qsizetype contactsBefore = portal.demo().state().contacts.size();

    // Pending lets the test go on while the request is still under way, so two can be open at
    // once.
    Pending added(portal.api().post<SMSActionResult>(u"contacts"_s, newContact));
    // Once the portal has taken the fault, a second request goes out.
    QTRY_COMPARE(portal.requestCount(u"POST", u"contacts"), 1);
    Pending later(portal.api().request<SendMeta>(u"sms/send-meta"_s, "GET"));
    // Checks the overtaking itself: the second reply is in while the first is still outstanding.
    if (heldBack) {
        QTRY_VERIFY(later.isDone());
        QVERIFY(!added.isDone());
    }
    // Both must be done before their results are read below.
    QTRY_VERIFY(added.isDone() && later.isDone());

    QCOMPARE_OUTCOME(added.result(), outcome);
    if (!added.result()) {
        const APIError& error = added.result().error();
        QVERIFY(!error.text().isEmpty());
        if (!text.isEmpty())
            QCOMPARE(error.text(), text);
        if (fault == PortalFault::Validation)
            QCOMPARE(error.fieldErrors().keys(), QStringList{u"phone_number"_s});
    }
    // Sent once, whatever became of the reply.
    QCOMPARE(portal.requestCount(u"POST", u"contacts"), 1);
    // With applied set, the state must hold exactly one more contact even if the client was told
    // of a failure.
    QCOMPARE(portal.demo().state().contacts.size(), contactsBefore + (applied ? 1 : 0));

    QCOMPARE_OUTCOME(later.result(), signedOut ? Outcome(APIError::Kind::Unauthorized) : Outcome());
    QCOMPARE(portal.demo().state().sessions.contains(portal.token()), !signedOut);
    // The single queued fault has been taken, so nothing remains for later requests.
    QVERIFY(portal.demo().faults().next.isEmpty());
}

void tst_demofaults::signInCallsSpared_data()
{
    QTest::addColumn<bool>("sessionCalls");

    QTest::newRow("spared") << false;
    QTest::newRow("faulted too") << true;
}

// With writesOnly the pages load and every write misbehaves.
void tst_demofaults::writesOnlySparesTheLoads()
{
    SignedInPortal portal;
    QVERIFY(portal.isListening());
    // A rate of 1 takes chance out of it, leaving the kind of request as the only thing that
    // decides.
    portal.demo().setFaults({.modes = {PortalFault::ServerError}, .rate = 1, .writesOnly = true});
    APIClient& api = portal.api();
    QCOMPARE_OUTCOME(QCoro::waitFor(api.request<SendMeta>(u"sms/send-meta"_s, "GET")), Outcome());
    const Outcome serverError(APIError::Kind::Server);
    QCOMPARE_OUTCOME(QCoro::waitFor(api.post<SMSActionResult>(u"contacts"_s, {{u"phone_number"_s, u"0771234567"_s}})),
                     serverError);
    // DELETE counts as a write just as POST does.
    QCOMPARE_OUTCOME(QCoro::waitFor(api.request<SMSActionResult>(u"contacts/1"_s, "DELETE")), serverError);
}

void tst_demofaults::signInCallsSpared()
{
    QFETCH(bool, sessionCalls);

    SignedInPortal portal;
    QVERIFY(portal.isListening());
    // The two rows differ only in sessionCalls, which decides whether me and login fall under the
    // plan.
    portal.demo().setFaults({.modes = {PortalFault::ServerError}, .rate = 1, .sessionCalls = sessionCalls});
    APIClient& api = portal.api();

    const Outcome serverError(APIError::Kind::Server);
    const auto me = QCoro::waitFor(api.request<AuthUser>(u"me"_s, "GET"));
    QCOMPARE_OUTCOME(me, sessionCalls ? serverError : Outcome());
    const auto login = QCoro::waitFor(
        api.post<LoginResponse>(u"login"_s, {{u"username"_s, u"demo"_s}, {u"password"_s, u"demo1234"_s}}));
    QCOMPARE_OUTCOME(login, sessionCalls ? serverError : Outcome());
    // Fails in both rows, which proves the plan is active even where the session calls got
    // through.
    const auto meta = QCoro::waitFor(api.request<SendMeta>(u"sms/send-meta"_s, "GET"));
    QCOMPARE_OUTCOME(meta, serverError);

    // The payment stand-in page and its demo gateway work as ever.
    PortalRequest request;
    // handle() is called directly, without the network, and the request carries no token.
    request.method = u"GET"_s;
    request.path = u"payhere-redirect.html"_s;
    const PortalReply page = portal.demo().handle(request);
    QCOMPARE(page.status, 200);
    QVERIFY(page.contentType.startsWith("text/html"));

    // The order is put straight into the state, since ordinary API calls fail under this plan.
    portal.demo().state().openOrder(u"RCH900001"_s, DemoOrder::Kind::Recharge, 1000);
    request.method = u"POST"_s;
    request.path = u"demo/payhere/checkout"_s;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = R"({"order_id":"RCH900001","outcome":"paid"})";
    QCOMPARE(portal.demo().handle(request).status, 200);
    // The status shows that the checkout took effect and did not merely answer 200.
    QCOMPARE(portal.demo().state().findOrder(u"RCH900001"_s)->status, u"paid"_s);
}

void tst_demofaults::rates_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("answered");     // some requests are answered
    QTest::addColumn<bool>("faulted");      // some get each of the two modes

    QTest::newRow("never") << 0.0 << true << false;
    QTest::newRow("sometimes") << 0.5 << true << true;
    QTest::newRow("always") << 1.0 << false << true;
}

// A rate of 0 never faults, 1 always; the same seed gives the same faults.
void tst_demofaults::rates()
{
    QFETCH(double, rate);
    QFETCH(bool, answered);
    QFETCH(bool, faulted);

    SignedInPortal portal;
    QVERIFY(portal.isListening());
    // Per request: "." answered, "S" server error, "D" decoding error.
    const auto run = [&portal, rate] {
        // Setting the plan inside the lambda restarts the draws from seed 42, which makes two runs
        // comparable.
        portal.demo().setFaults({.modes = {PortalFault::ServerError, PortalFault::Null}, .rate = rate, .seed = 42});
        QString seen;
        for (int i = 0; i < 20; ++i) {
            const Outcome outcome =
                outcomeOf(QCoro::waitFor(portal.api().request<SendMeta>(u"sms/send-meta"_s, "GET")));
            // One mark per request gives a string such as ".SD.", which shows order as well as
            // number. Other error kinds become "?" and fail the check after the run.
            seen += !outcome                                 ? u'.'
                  : *outcome == APIError::Kind::Server   ? u'S'
                  : *outcome == APIError::Kind::Decoding ? u'D'
                                                          : u'?';
        }
        return seen;
    };

    // From here on seen names this string and hides the helper function that QCOMPARE_OUTCOME
    // calls, so the macro cannot be used below.
    const QString seen = run();
    QVERIFY2(!seen.contains(u'?'), qPrintable(seen));
    QCOMPARE(seen.contains(u'.'), answered);
    // A rate above 0 has to bring up both modes, not just one. The fixed seed keeps this from
    // changing between runs.
    QCOMPARE(seen.contains(u'S') && seen.contains(u'D'), faulted);
    // Setting the plan again starts its draws again.
    QCOMPARE(run(), seen);
}

QTEST_GUILESS_MAIN(tst_demofaults)
#include "tst_demofaults.moc"
