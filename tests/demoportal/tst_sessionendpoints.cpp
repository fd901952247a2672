/*
 * Takes the demo portal through a two-step sign-in up to logout, then through the ways a call is
 * refused: bad credentials, an absent or unknown token, and an account that is not approved. Most
 * clients are built from the portal's base URL and start without a session, while lockedAccount()
 * takes a signed-in one from its own portal. A counter in the onUnauthorized hook separates
 * refusals that end a session from those that do not. Within signInSteps() the order matters, as
 * each call relies on the session state left by the one before.
 */
#include "model/AccountRecords.h"
#include "model/ActionReplies.h"
#include "model/DashboardRecords.h"
#include "support/EndpointFamilyTest.h"
#include "support/ReplyChecks.h"
#include "support/SignedInPortal.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The sign-in and session calls, and the errors every page meets: no token,
// a locked account, a body that breaks a rule.
class tst_sessionendpoints : public EndpointFamilyTest
{
    Q_OBJECT

private slots:
    void signInSteps();
    void refusedSignIn_data();
    void refusedSignIn();
    void withoutToken_data();
    void withoutToken();
    void lockedAccount_data();
    void lockedAccount();
    // Each test signs in with a client of its own.
};

void tst_sessionendpoints::signInSteps()
{
    // A fresh client is needed because the one from portal().api() is already signed in.
    APIClient api(portal().demo().baseUrl());
    int unauthorized = 0;
    api.onUnauthorized = [&] { ++unauthorized; };

    const auto login = QCoro::waitFor(api.post<LoginResponse>(u"login"_s, {{u"username"_s, u"demo"_s},
                                                                           {u"password"_s, u"demo1234"_s}}));
    QVERIFY_REPLY(login);
    QVERIFY(!login->token.isEmpty());
    // The login hands out a token although the code is still to come, so a token alone does not
    // mean that the sign-in is complete.
    QCOMPARE(login->otpRequired, std::optional(true));
    QCOMPARE(login->resetRequired, std::optional(false));
    // The test sets no other token later: verify-otp raises the rights of this one, and the me
    // call that was refused with it then succeeds.
    api.setSessionToken(login->token);

    // Before the code is confirmed the token opens nothing else.
    QCOMPARE(QCoro::waitFor(api.request<AuthUser>(u"me"_s, "GET")).error().kind(), APIError::Kind::Unauthorized);
    QCOMPARE(unauthorized, 1);

    const auto resent = QCoro::waitFor(api.post<MessageResponse>(u"resend-otp"_s, {}));
    QVERIFY_REPLY(resent);
    QVERIFY(resent->message.has_value());

    // A wrong code is a successful call whose status is false, not an error. Callers must read
    // status, as checking the reply alone would let a wrong code pass. The right code is still
    // accepted afterwards.
    const auto wrong = QCoro::waitFor(api.post<OtpResponse>(u"verify-otp"_s, {{u"otp"_s, u"000000"_s}}));
    QVERIFY_REPLY(wrong);
    QCOMPARE(wrong->status, false);
    QVERIFY(wrong->message.has_value());
    const auto verified = QCoro::waitFor(api.post<OtpResponse>(u"verify-otp"_s, {{u"otp"_s, u"123456"_s}}));
    QVERIFY_REPLY(verified);
    QCOMPARE(verified->status, true);

    const auto me = QCoro::waitFor(api.request<AuthUser>(u"me"_s, "GET"));
    QVERIFY_REPLY(me);
    QCOMPARE(me->id, qint64(10234));
    QCOMPARE(me->name, std::optional(u"Nuwan Perera"_s));
    QCOMPARE(me->username, std::optional(u"demo"_s));
    QVERIFY(me->email.has_value());

    const auto status = QCoro::waitFor(api.request<std::optional<AccountStatus>>(u"account-status"_s, "GET"));
    QVERIFY_REPLY(status);
    QVERIFY(status->has_value());
    QCOMPARE((*status)->status, std::optional(u"approved"_s));
    QVERIFY((*status)->companyName.has_value());
    QVERIFY(!(*status)->rejectionReason.has_value());

    const auto logout = QCoro::waitFor(api.post<std::optional<MessageResponse>>(u"logout"_s, {}));
    QVERIFY_REPLY(logout);
    QVERIFY(logout->has_value() && (*logout)->message.has_value());
    QCOMPARE(QCoro::waitFor(api.request<AuthUser>(u"me"_s, "GET")).error().kind(), APIError::Kind::Unauthorized);
    // The count goes from 1 to 2, so the calls between the two refused me requests, the wrong code
    // included, did not run the hook.
    QCOMPARE(unauthorized, 2);
}

void tst_sessionendpoints::refusedSignIn_data()
{
    QTest::addColumn<StringMap>("body");
    QTest::addColumn<APIError::Kind>("kind");
    // An empty field means that the refusal is not tied to one input, and the test then skips the
    // field error check.
    QTest::addColumn<QString>("field");

    QTest::newRow("wrong password") << StringMap{{u"username"_s, u"demo"_s}, {u"password"_s, u"demo12345"_s}}
                                    << APIError::Kind::Unauthorized << QString();
    // The password is the one that works in signInSteps(), which leaves the blank user name as the
    // only reason for the refusal.
    QTest::newRow("no user name") << StringMap{{u"username"_s, u""_s}, {u"password"_s, u"demo1234"_s}}
                                  << APIError::Kind::Validation << u"username"_s;
}

void tst_sessionendpoints::refusedSignIn()
{
    QFETCH(StringMap, body);
    QFETCH(APIError::Kind, kind);
    QFETCH(QString, field);

    APIClient api(portal().demo().baseUrl());
    int unauthorized = 0;
    api.onUnauthorized = [&] { ++unauthorized; };

    const auto login = QCoro::waitFor(api.post<LoginResponse>(u"login"_s, body));
    QVERIFY(!login);
    QCOMPARE(login.error().kind(), kind);
    QVERIFY(login.error().message().has_value());
    if (!field.isEmpty())
        QVERIFY2(!login.error().fieldErrors().value(field).isEmpty(), qPrintable(describe(login.error())));
    // A refused sign-in is not a session that ended.
    QCOMPARE(unauthorized, 0);
}

void tst_sessionendpoints::withoutToken_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<StringMap>("query");
    QTest::addColumn<std::optional<QString>>("token");
    // The number of times the hook is expected to run for the row: 1 where the refusal counts as
    // an ended session, 0 where it does not.
    QTest::addColumn<int>("hooks");

    // The two values cover a client with no token at all and one whose token the portal did not
    // issue. Both must lead to the same kind of error.
    const std::optional<QString> none;
    const std::optional<QString> unknown(u"0123456789abcdef"_s);
    QTest::newRow("me") << u"me"_s << QByteArray("GET") << StringMap{} << none << 1;
    QTest::newRow("chart, unknown token") << u"dashboard/chart"_s << QByteArray("GET") << StringMap{{u"days"_s, u"7"_s}}
                                          << unknown << 1;
    QTest::newRow("delete contact") << u"contacts/1001"_s << QByteArray("DELETE") << StringMap{} << none << 1;
    QTest::newRow("commissions") << u"referral/commissions"_s << QByteArray("GET") << StringMap{{u"page"_s, u"2"_s}}
                                 << unknown << 1;
    QTest::newRow("logout") << u"logout"_s << QByteArray("POST") << StringMap{} << none << 1;
    // The code step refuses without ending a session.
    QTest::newRow("verify-otp") << u"verify-otp"_s << QByteArray("POST") << StringMap{} << none << 0;
}

void tst_sessionendpoints::withoutToken()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, method);
    QFETCH(StringMap, query);
    QFETCH(std::optional<QString>, token);
    QFETCH(int, hooks);

    APIClient api(portal().demo().baseUrl());
    int unauthorized = 0;
    api.onUnauthorized = [&] { ++unauthorized; };
    api.setSessionToken(token);

    // Only POST rows carry a body, and the logout row gets the same one. The code is the one
    // signInSteps() succeeds with, so verify-otp is refused here for the lack of a token and not
    // for a wrong code.
    const std::optional<RequestBody> body =
        method == "POST" ? std::optional<RequestBody>(QJsonObject{{u"otp"_s, u"123456"_s}}) : std::nullopt;
    // One reply type serves all rows, since each call is expected to fail before a reply is
    // decoded.
    const auto reply = QCoro::waitFor(api.request<std::optional<MessageResponse>>(path, method, query, body));
    QVERIFY(!reply);
    QCOMPARE(reply.error().kind(), APIError::Kind::Unauthorized);
    QVERIFY(reply.error().message().has_value());
    QCOMPARE(unauthorized, hooks);
}

void tst_sessionendpoints::lockedAccount_data()
{
    QTest::addColumn<DemoApproval>("approval");
    // The expected text is checked in two places: in the account-status reply and in the error of
    // the refused dashboard call.
    QTest::addColumn<QString>("status");

    QTest::newRow("pending") << DemoApproval::Pending << u"pending"_s;
    QTest::newRow("rejected") << DemoApproval::Rejected << u"rejected"_s;
}

void tst_sessionendpoints::lockedAccount()
{
    QFETCH(DemoApproval, approval);
    QFETCH(QString, status);

    // The approval is handed over when the portal is built, so each row needs a portal of its own.
    DemoPortalOptions options;
    options.approval = approval;
    SignedInPortal portal(options);
    APIClient& api = portal.api();

    // The session itself works, so that the locked screen can explain.
    QVERIFY_REPLY(QCoro::waitFor(api.request<AuthUser>(u"me"_s, "GET")));
    const auto account = QCoro::waitFor(api.request<std::optional<AccountStatus>>(u"account-status"_s, "GET"));
    QVERIFY_REPLY(account);
    QVERIFY(account->has_value());
    QCOMPARE((*account)->status, std::optional(status));
    // Compares two truth values, so it checks both directions: a rejected account must give a
    // reason and a pending one must not.
    QCOMPARE((*account)->rejectionReason.has_value(), approval == DemoApproval::Rejected);

    const auto overview = QCoro::waitFor(api.request<DashboardOverview>(u"dashboard/overview"_s, "GET"));
    QVERIFY(!overview);
    // The kind differs from Unauthorized because the session is still valid. The error carries the
    // account's status, so a page can tell pending from rejected without another request.
    QCOMPARE(overview.error().kind(), APIError::Kind::AccountLocked);
    QCOMPARE(overview.error().accountStatus(), status);
    QVERIFY(overview.error().message().has_value());
}

// No window is needed, only the event loop on which the awaited replies arrive.
QTEST_GUILESS_MAIN(tst_sessionendpoints)
#include "tst_sessionendpoints.moc"
