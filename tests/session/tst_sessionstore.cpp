/*
 * Tests SessionStore as the state machine behind sign-in: restoring a stored token, password and
 * code steps, biometric enrolment and sign-out. The store talks to a fake portal and a fake
 * sensor, and each test compares the phase, the token in memory, the token file and often the
 * exact list of requests. QCoro::waitFor() runs a store call to its end, while Pending keeps one
 * running so that another can overlap it. Several tests use such overlaps to check that a late
 * reply cannot bring back a session that has ended.
 */
#include "SessionFixture.h"
#include "model/ActionReplies.h"
#include "support/Pending.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reply = FakePortal::Reply;

// Test tables keep their values by meta type, so addColumn() and QFETCH() need these types known.
// The declarations must come before the first use, since a template specialisation may not follow
// its own instantiation.
Q_DECLARE_METATYPE(std::optional<FakePortal::Reply>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(BiometryType)
Q_DECLARE_METATYPE(std::optional<APIError::Kind>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<BiometricError>)


class tst_sessionstore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void start_data();
    void start();
    void startSendsStoredToken();
    void login_data();
    void login();
    void loginSendsCredentialsAsTyped();
    void verifyOtp_data();
    void verifyOtp();
    void quittingOnCodeScreenAsksForCodeAgain();
    void verificationAfterSignOutIsDropped();
    void verificationStartedDuringSignOutIsDropped();
    void userLoadedAfterSignOutIsDropped();
    void unauthorizedOnAnotherPathSignsOut();
    void unauthorizedHookHoldsStoreWeakly();
    void signOut_data();
    void signOut();
    void signOutDropsTheTokenAtOnce();
    void enableBiometricUnlock_data();
    void enableBiometricUnlock();
    void enabledUnlockSkipsOfferAndLocksNextLaunch();
    void enrolmentAfterSessionEndedIsDropped();
    void loadWithoutOfferNeverAsksDevice();
    void checkStatusMovesOnWhenApproved();
    void settersNotifyOnRealChangeOnly();
    void removesObsoleteBaseAddressSetting();
};

// No fonts are installed, unlike in the view tests: nothing here creates a widget.
void tst_sessionstore::initTestCase()
{
    QCoreApplication::setOrganizationName(u"PellixSMS Tests"_s);
    QCoreApplication::setApplicationName(u"tst_sessionstore"_s);
}

// Each row gives the state before start() and what must hold after it. An empty "me" or
// "accountStatus" means that no reply is set up for that path, and "requests" is the exact list in
// order, so an additional request fails the row as well.
void tst_sessionstore::start_data()
{
    QTest::addColumn<std::optional<QByteArray>>("tokenFile");
    QTest::addColumn<bool>("unlockEnabled");
    QTest::addColumn<BiometryType>("sensor");
    QTest::addColumn<std::optional<Reply>>("me");
    QTest::addColumn<std::optional<Reply>>("accountStatus");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<bool>("tokenFileAfter");

    using T = std::optional<QByteArray>;
    using R = std::optional<Reply>;
    const auto fingerprint = BiometryType::fingerprint;
    const auto none = BiometryType::none;
    const R me = Reply::json(200, annJson);
    const R active = Reply::json(200, R"({"status":"active","company_name":"Ann Traders"})");
    const QStringList both{u"GET me"_s, u"GET account-status"_s};
    const QStringList meOnly{u"GET me"_s};
    const QString rejected = u"Your account registration was rejected."_s;

    QTest::newRow("no token file") << T() << false << fingerprint << R() << R() << Phase::signedOut()
                                   << QStringList() << false;
    // An empty file counts as no token, yet it is left in place; the rows where "me" fails do
    // remove theirs.
    QTest::newRow("empty token file") << T("") << false << fingerprint << R() << R() << Phase::signedOut()
                                      << QStringList() << true;
    QTest::newRow("token not UTF-8") << T("\xff\xfe\xfd") << false << fingerprint << R() << R()
                                     << Phase::signedOut() << QStringList() << true;
    // The unlock setting is looked at before the portal is asked, so the phase is biometricLocked
    // and the request list stays empty.
    QTest::newRow("token, unlock on: locked, nothing asked")
        << T("tok") << true << fingerprint << R() << R() << Phase::biometricLocked() << QStringList() << true;
    // The offer appears when a sensor is present and unlock is not enabled yet. The next row
    // differs only in the sensor and goes straight to signedIn.
    QTest::newRow("token, sensor: offer") << T("tok") << false << fingerprint << me << active
                                          << Phase::biometricSetup(ann()) << both << true;
    QTest::newRow("token, no sensor: signed in")
        << T("tok") << false << none << me << active << Phase::signedIn(ann()) << both << true;
    // The stored token is not trimmed: one space is not empty, so it is used like any other token.
    QTest::newRow("a space is a token") << T(" ") << false << none << me << active << Phase::signedIn(ann())
                                        << both << true;
    QTest::newRow("pending") << T("tok") << false << fingerprint << me << R(Reply::json(200, R"({"status":"pending"})"))
                             << Phase::locked(u"pending"_s, SessionStore::pendingMessage) << both << true;
    // A null reason adds nothing to the text. An empty string, two rows further down, still adds "
    // Reason: " with nothing behind it, so null and empty must be kept apart.
    QTest::newRow("rejected, null reason")
        << T("tok") << false << fingerprint << me
        << R(Reply::json(200, R"({"status":"rejected","rejection_reason":null})"))
        << Phase::locked(u"rejected"_s, rejected) << both << true;
    QTest::newRow("rejected with reason")
        << T("tok") << false << fingerprint << me
        << R(Reply::json(200, R"({"status":"rejected","rejection_reason":"No NIC copy"})"))
        << Phase::locked(u"rejected"_s, rejected + u" Reason: No NIC copy"_s) << both << true;
    QTest::newRow("rejected, empty reason")
        << T("tok") << false << fingerprint << me
        << R(Reply::json(200, R"({"status":"rejected","rejection_reason":""})"))
        << Phase::locked(u"rejected"_s, rejected + u" Reason: "_s) << both << true;
    // The status is compared with its case, so "Pending" is just another value that does not lock
    // the account.
    QTest::newRow("Pending in other case is no lock")
        << T("tok") << false << none << me << R(Reply::json(200, R"({"status":"Pending"})"))
        << Phase::signedIn(ann()) << both << true;
    // In this row and the next the user is already loaded, so a status reply that is null or fails
    // does not stop the sign-in.
    QTest::newRow("null status reply") << T("tok") << false << none << me << R(Reply::json(200, "null"))
                                       << Phase::signedIn(ann()) << both << true;
    QTest::newRow("status fails: no lock") << T("tok") << false << none << me << R(Reply::json(500, "{}"))
                                           << Phase::signedIn(ann()) << both << true;
    // A 403 that names an account status locks the account and does not end the session. The
    // reply's message is shown as it is, "account-status" is not asked, and the token file stays.
    QTest::newRow("403 on me: locked, token kept")
        << T("tok") << false << fingerprint
        << R(Reply::json(403, R"({"account_status":"rejected","message":"Registration rejected: duplicate"})"))
        << R() << Phase::locked(u"rejected"_s, u"Registration rejected: duplicate"_s) << meOnly << true;
    QTest::newRow("403 on me without message")
        << T("tok") << false << fingerprint << R(Reply::json(403, R"({"account_status":"pending"})")) << R()
        << Phase::locked(u"pending"_s, u"Your account is awaiting approval."_s) << meOnly << true;
    // Without an account status a 403 is handled like the failures below: signed out and the file
    // removed.
    QTest::newRow("403 on me without status: signed out")
        << T("tok") << false << fingerprint << R(Reply::json(403, R"({"message":"Forbidden"})")) << R()
        << Phase::signedOut() << meOnly << false;
    QTest::newRow("500 on me") << T("tok") << false << fingerprint << R(Reply::json(500, "{}")) << R()
                               << Phase::signedOut() << meOnly << false;
    QTest::newRow("401 on me") << T("tok") << false << fingerprint << R(Reply::json(401, "{}")) << R()
                               << Phase::signedOut() << meOnly << false;
    // A 200 whose body cannot be read as a user has the same outcome as an error status.
    QTest::newRow("me unreadable") << T("tok") << false << fingerprint << R(Reply::json(200, R"({"id":"7"})"))
                                   << R() << Phase::signedOut() << meOnly << false;
    // The connection closes partway through the body, so even a loss of network while loading the
    // user removes the token file.
    QTest::newRow("network failure on me")
        << T("tok") << false << fingerprint << R(Reply::closeMidBody(200, annJson)) << R() << Phase::signedOut()
        << meOnly << false;
}

void tst_sessionstore::start()
{
    QFETCH(std::optional<QByteArray>, tokenFile);
    QFETCH(bool, unlockEnabled);
    QFETCH(BiometryType, sensor);
    QFETCH(std::optional<Reply>, me);
    QFETCH(std::optional<Reply>, accountStatus);
    QFETCH(Phase, phase);
    QFETCH(QStringList, requests);
    QFETCH(bool, tokenFileAfter);

    // The store already exists when the file and the setting are written. That works because
    // start() is what reads them, so everything up to that call is preparation.
    Session s;
    if (tokenFile)
        Session::writeTokenFile(*tokenFile);
    if (unlockEnabled)
        QSettings().setValue(SessionStore::biometricUnlockKey, true);
    s.biometrics.type = sensor;
    if (me)
        s.portal.route("GET", "me", *me);
    if (accountStatus)
        s.portal.route("GET", "account-status", *accountStatus);

    // Runs an event loop until start() has finished, which is why the checks below can be plain
    // comparisons.
    QCoro::waitFor(s.store->start());
    QCOMPARE(s.store->phase(), phase);
    QCOMPARE(s.requests(), requests);
    QCOMPARE(Session::tokenFileExists(), tokenFileAfter);
    QVERIFY(!s.store->resetRequired());
    // Only the signed-out rows are checked for the token in memory; in the others the client may
    // still hold one.
    if (phase == Phase::signedOut())
        QVERIFY(!s.api.sessionToken());
}

void tst_sessionstore::startSendsStoredToken()
{
    Session s;
    saveSessionToken(u"stored-token"_s);
    // Without a delay the reply could arrive before the restoring phase is checked.
    s.portal.route("GET", "me", Reply::json(200, annJson).after(50ms));
    s.portal.route("GET", "account-status", Reply::json(200, "null"));

    // The task runs on while the test continues, so the phase during the restore can be seen.
    Pending<bool> started(ended(s.store->start()));
    QCOMPARE(s.store->phase(), Phase::restoring());
    QTRY_VERIFY(started.isDone());
    QCOMPARE(s.last("me").header("Authorization"), QByteArray("Bearer stored-token"));
    QCOMPARE(s.last("account-status").header("Authorization"), QByteArray("Bearer stored-token"));
}

// "error" is what login() returns and "phase" is where the store ends up; the two are separate, as
// the row with a failing "me" shows. "tokenFile" and "tokenInMemory" are separate too, because a
// token waiting for its code is kept in memory only.
void tst_sessionstore::login_data()
{
    QTest::addColumn<Reply>("login");
    QTest::addColumn<std::optional<Reply>>("me");
    QTest::addColumn<std::optional<APIError::Kind>>("error");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("resetRequired");
    QTest::addColumn<bool>("tokenFile");
    QTest::addColumn<bool>("tokenInMemory");

    using R = std::optional<Reply>;
    using E = std::optional<APIError::Kind>;
    const R me = Reply::json(200, annJson);

    // A missing or null code flag counts as "code required"; only an explicit false skips the code
    // screen.
    QTest::newRow("code flag absent: code screen, token in memory only")
        << Reply::json(200, R"({"token":"tok"})") << R() << E() << Phase::awaitingOtp() << false << false << true;
    QTest::newRow("code flag null") << Reply::json(200, R"({"token":"tok","otp_required":null})") << R() << E()
                                    << Phase::awaitingOtp() << false << false << true;
    QTest::newRow("code required, reset asked")
        << Reply::json(200, R"({"token":"tok","otp_required":true,"reset_required":true})") << R() << E()
        << Phase::awaitingOtp() << true << false << true;
    // With no code to wait for, the token goes to the file at once and the user is loaded as in
    // start().
    QTest::newRow("no code: signed in, token on file")
        << Reply::json(200, R"({"token":"tok","otp_required":false,"reset_required":false})") << me << E()
        << Phase::signedIn(ann()) << false << true << true;
    // login() reports no error, because the password itself was accepted. Loading the user then
    // fails and signs out, which drops the token and also clears the reset flag that the reply had
    // set.
    QTest::newRow("no code, me fails: signed out, token dropped")
        << Reply::json(200, R"({"token":"tok","otp_required":false,"reset_required":true})")
        << R(Reply::json(500, "{}")) << E() << Phase::signedOut() << false << false << false;
    // A 401 on this path means wrong credentials, not an expired session, so it is returned to the
    // caller without the sign-out that a 401 elsewhere causes.
    QTest::newRow("401: refused, no hook") << Reply::json(401, R"({"message":"Bad credentials"})") << R()
                                           << E(APIError::Kind::Unauthorized) << Phase::signedOut() << false
                                           << false << false;
    QTest::newRow("422 with errors") << Reply::json(422, R"({"errors":{"username":["Required"]}})") << R()
                                     << E(APIError::Kind::Validation) << Phase::signedOut() << false << false
                                     << false;
    // The token is the one part a login reply cannot lack: without it the result is a decoding
    // error even with status 200.
    QTest::newRow("reply without token") << Reply::json(200, R"({"otp_required":false})") << R()
                                         << E(APIError::Kind::Decoding) << Phase::signedOut() << false << false
                                         << false;
}

void tst_sessionstore::login()
{
    QFETCH(Reply, login);
    QFETCH(std::optional<Reply>, me);
    QFETCH(std::optional<APIError::Kind>, error);
    QFETCH(Phase, phase);
    QFETCH(bool, resetRequired);
    QFETCH(bool, tokenFile);
    QFETCH(bool, tokenInMemory);

    Session s;
    // Without a sensor a completed sign-in ends in signedIn and not in the biometric offer.
    s.biometrics.type = BiometryType::none;
    s.portal.route("POST", "login", login);
    if (me)
        s.portal.route("GET", "me", *me);
    s.portal.route("GET", "account-status", Reply::json(200, "null"));
    // No token file has been written, so this moves the store from restoring to signedOut, where a
    // refused login must leave it.
    QCoro::waitFor(s.store->start());

    const APIResult<void> result = QCoro::waitFor(s.store->login(u"ann"_s, u"secret"_s));
    // Both sides are optionals: success becomes nullopt and matches the rows that expect no error.
    QCOMPARE(result ? std::nullopt : std::optional(result.error().kind()), error);
    QCOMPARE(s.store->phase(), phase);
    QCOMPARE(s.store->resetRequired(), resetRequired);
    QCOMPARE(Session::tokenFileExists(), tokenFile);
    QCOMPARE(s.api.sessionToken(), tokenInMemory ? std::optional(u"tok"_s) : std::nullopt);
    if (tokenFile)
        QCOMPARE(loadSessionToken(), std::optional(u"tok"_s));
    // A refused login never ends a session.
    if (error)
        QCOMPARE(s.store->generation(), quint64(0));
}

// Trimming the user name is the view's job. The store passes on what it gets, so the spaces around
// the password must arrive unchanged.
void tst_sessionstore::loginSendsCredentialsAsTyped()
{
    Session s;
    s.portal.route("POST", "login", Reply::json(200, R"({"token":"tok"})"));
    QCoro::waitFor(s.store->login(u"ann"_s, u" pass word "_s));
    const QJsonObject body = bodyOf(s.last("login"));
    QCOMPARE(body, (QJsonObject{{u"username"_s, u"ann"_s}, {u"password"_s, u" pass word "_s}}));
    // Signing in is what obtains the token, so there is none to send yet.
    QVERIFY(!s.last("login").hasHeader("Authorization"));
}

// "error" holds the text that verifyOtp() returns. In the refused rows the phase must stay
// awaitingOtp with no token file, so the user can try again and a restart does not skip the code.
void tst_sessionstore::verifyOtp_data()
{
    QTest::addColumn<Reply>("verify");
    QTest::addColumn<std::optional<Reply>>("me");
    QTest::addColumn<std::optional<QString>>("error");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("tokenFile");

    using R = std::optional<Reply>;
    using E = std::optional<QString>;
    const R me = Reply::json(200, annJson);

    QTest::newRow("accepted: signed in, token now on file")
        << Reply::json(200, R"({"status":true})") << me << E() << Phase::signedIn(ann()) << true;
    // The code was accepted, so there is no error and the token is written; the 403 on "me" then
    // locks the account without removing the file.
    QTest::newRow("accepted, account pending: token kept")
        << Reply::json(200, R"({"status":true,"message":"ok"})") << R(Reply::json(403, R"({"account_status":"pending"})"))
        << E() << Phase::locked(u"pending"_s, u"Your account is awaiting approval."_s) << true;
    QTest::newRow("refused with message") << Reply::json(200, R"({"status":false,"message":"Code expired"})") << R()
                                          << E(u"Code expired"_s) << Phase::awaitingOtp() << false;
    // A missing message gives the default text, but an empty one, in the next row, is passed on as
    // an empty string.
    QTest::newRow("refused without message") << Reply::json(200, R"({"status":false})") << R()
                                             << E(u"Invalid OTP. Try again."_s) << Phase::awaitingOtp() << false;
    QTest::newRow("refused with empty message") << Reply::json(200, R"({"status":false,"message":""})") << R()
                                                << E(u""_s) << Phase::awaitingOtp() << false;
    // As with the login, a 401 here refuses the code and does not end the session; the token stays
    // in memory for the next attempt.
    QTest::newRow("401: no hook, still waiting for the code")
        << Reply::json(401, R"({"message":"Wrong code"})") << R() << E(u"Wrong code"_s) << Phase::awaitingOtp()
        << false;
    QTest::newRow("server error") << Reply::json(500, "{}") << R() << E(u"The server returned an error (500)."_s)
                                  << Phase::awaitingOtp() << false;
}

void tst_sessionstore::verifyOtp()
{
    QFETCH(Reply, verify);
    QFETCH(std::optional<Reply>, me);
    QFETCH(std::optional<QString>, error);
    QFETCH(Phase, phase);
    QFETCH(bool, tokenFile);

    Session s;
    s.biometrics.type = BiometryType::none;
    s.awaitCode();
    // Set after awaitCode(), which has already completed the password step.
    s.portal.route("POST", "verify-otp", verify);
    if (me)
        s.portal.route("GET", "me", *me);
    s.portal.route("GET", "account-status", Reply::json(200, "null"));

    const APIResult<void> result = QCoro::waitFor(s.store->verifyOtp(u"123456"_s));
    QCOMPARE(result ? std::nullopt : std::optional(result.error().text()), error);
    QCOMPARE(s.store->phase(), phase);
    QCOMPARE(Session::tokenFileExists(), tokenFile);
    if (tokenFile)
        QCOMPARE(loadSessionToken(), std::optional(u"tok"_s));
    // Holds for every row: accepted or refused, the session that is waiting keeps its token.
    QCOMPARE(s.api.sessionToken(), std::optional(u"tok"_s));
    // No row ends the session, so the generation stays at its starting value.
    QCOMPARE(s.store->generation(), quint64(0));

    const FakePortal::Request& sent = s.last("verify-otp");
    QCOMPARE(bodyOf(sent), (QJsonObject{{u"otp"_s, u"123456"_s}}));
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok"));
}

// Quitting before the code is entered must not leave a usable session behind. The token was never
// written to a file, so the next launch finds none.
void tst_sessionstore::quittingOnCodeScreenAsksForCodeAgain()
{
    auto s = std::make_unique<Session>();
    s->awaitCode();
    QVERIFY(!Session::tokenFileExists());

    // The next launch: a new client and store on the same folders.
    APIClient api(s->portal.baseURL());
    SessionStore relaunched(api, s->biometrics);
    QCoro::waitFor(relaunched.start());
    QCOMPARE(relaunched.phase(), Phase::signedOut());
    // The new store has asked nothing: the one entry is the first store's sign-in.
    QCOMPARE(s->requests(), QStringList{u"POST login"_s});
}

// The verification starts first and the sign-out overtakes it. The code is accepted after 200 ms,
// but by then the session is over, so the result is a cancellation and nothing is stored.
void tst_sessionstore::verificationAfterSignOutIsDropped()
{
    Session s;
    s.awaitCode();
    s.portal.route("POST", "verify-otp", Reply::json(200, R"({"status":true})").after(200ms));
    s.portal.route("POST", "logout", Reply::json(200, "{}"));
    s.portal.route("GET", "me", Reply::json(200, annJson));

    // The countdown runs out while the code is on its way.
    Pending<APIResult<void>> verified(s.store->verifyOtp(u"123456"_s));
    // The logout reply has no delay, so this returns while the verification is still open.
    QCoro::waitFor(s.store->logout());
    QCOMPARE(s.store->phase(), Phase::signedOut());
    QTRY_VERIFY(verified.isDone());

    QVERIFY(!verified.result());
    QVERIFY(verified.result().error().isCancelled());
    QCOMPARE(s.store->phase(), Phase::signedOut());
    QVERIFY(!Session::tokenFileExists());
    QVERIFY(!s.api.sessionToken());
    // A "GET me" would show that the store had carried on with the accepted code.
    QVERIFY(!s.requests().contains(u"GET me"_s));
}

// The reverse order: the sign-out starts first and the code is accepted while it is still running.
// The logout reply takes 150 ms and "me" would take 300 ms, so a user load started here would end
// after the sign-out and could bring the session back.
void tst_sessionstore::verificationStartedDuringSignOutIsDropped()
{
    Session s;
    s.awaitCode();
    s.portal.route("POST", "logout", Reply::json(200, "{}").after(150ms));
    s.portal.route("POST", "verify-otp", Reply::json(200, R"({"status":true})"));
    s.portal.route("GET", "me", Reply::json(200, annJson).after(300ms));
    s.portal.route("GET", "account-status", Reply::json(200, "null"));

    // The screen still shows while the countdown's sign-out is on its way.
    Pending<bool> signedOut(ended(s.store->logout()));
    Pending<APIResult<void>> verified(s.store->verifyOtp(u"123456"_s));
    // Both tasks must have ended before the final state is checked, and the test does not depend
    // on which ends first.
    QTRY_VERIFY(signedOut.isDone());
    QTRY_VERIFY(verified.isDone());
    QCOMPARE(s.store->phase(), Phase::signedOut());
    QVERIFY(!Session::tokenFileExists());
    QVERIFY(!s.api.sessionToken());
}

// start() is waiting for "me" when the sign-out runs. The user that arrives after 200 ms belongs
// to the ended session, so it must not be taken over.
void tst_sessionstore::userLoadedAfterSignOutIsDropped()
{
    Session s;
    saveSessionToken(u"tok"_s);
    s.portal.route("GET", "me", Reply::json(200, annJson).after(200ms));
    s.portal.route("GET", "account-status", Reply::json(200, "null"));
    s.portal.route("POST", "logout", Reply::json(200, "{}"));

    Pending<bool> started(ended(s.store->start()));
    QCoro::waitFor(s.store->logout());
    QTRY_VERIFY(started.isDone());
    QCOMPARE(s.store->phase(), Phase::signedOut());
    // The store stops as soon as "me" returns and does not go on to the second request.
    QVERIFY(!s.requests().contains(u"GET account-status"_s));
    QVERIFY(!Session::tokenFileExists());
}

void tst_sessionstore::unauthorizedOnAnotherPathSignsOut()
{
    Session s;
    s.signIn();
    // Set so that the check below shows the sign-out clearing it; otherwise it would be false from
    // the start.
    s.store->setResetRequired(true);
    s.portal.route("GET", "dashboard/overview", Reply::json(401, R"({"message":"Expired"})"));
    // Created after signIn(), so it counts only the change caused by the 401.
    QSignalSpy phases(s.store.get(), &SessionStore::phaseChanged);

    // This request goes through the client and not through the store. The client's onUnauthorized
    // hook is what tells the store to end the session.
    const auto result = QCoro::waitFor(s.api.request<std::optional<MessageResponse>>(u"dashboard/overview"_s, "GET"));
    QVERIFY(!result);
    QCOMPARE(result.error().kind(), APIError::Kind::Unauthorized);
    QCOMPARE(s.store->phase(), Phase::signedOut());
    // One change in all: the store goes straight to signedOut with no phase in between.
    QCOMPARE(phases.size(), 1);
    QVERIFY(!s.store->resetRequired());
    QVERIFY(!Session::tokenFileExists());
    QVERIFY(!s.api.sessionToken());
    // An ended session raises the generation from 0 to 1, whereas a refused login or code leaves
    // it at 0.
    QCOMPARE(s.store->generation(), quint64(1));
}

// The client outlives the store here and still has its hook set. A 401 must then pass without
// reaching into the destroyed store, and the caller still gets the error.
void tst_sessionstore::unauthorizedHookHoldsStoreWeakly()
{
    Session s;
    s.signIn();
    s.store.reset();
    s.portal.route("GET", "me", Reply::json(401, "{}"));
    QVERIFY(s.api.onUnauthorized);
    const auto result = QCoro::waitFor(s.api.request<AuthUser>(u"me"_s, "GET"));
    QCOMPARE(result.error().kind(), APIError::Kind::Unauthorized);
    // The store is gone; the file it would have removed stays.
    QVERIFY(Session::tokenFileExists());
}

// Signing out on this device does not depend on the portal's answer: all rows share the same
// expected result, so the table holds replies only.
void tst_sessionstore::signOut_data()
{
    QTest::addColumn<Reply>("logout");
    QTest::newRow("ok") << Reply::json(200, R"({"message":"Logged out"})");
    QTest::newRow("null reply") << Reply::json(200, "null");
    QTest::newRow("server error") << Reply::json(500, "{}");
    QTest::newRow("401") << Reply::json(401, "{}");
    QTest::newRow("no network") << Reply::closeMidBody(200, "{}");
}

void tst_sessionstore::signOut()
{
    QFETCH(Reply, logout);

    Session s;
    s.signIn();
    // Unlock is a setting of the device and not part of the session, so it must still be on after
    // the sign-out.
    QSettings().setValue(SessionStore::biometricUnlockKey, true);
    s.store->setResetRequired(true);
    s.portal.route("POST", "logout", logout);

    QCoro::waitFor(s.store->logout());
    QCOMPARE(s.store->phase(), Phase::signedOut());
    QVERIFY(!s.store->resetRequired());
    QVERIFY(!Session::tokenFileExists());
    QVERIFY(!s.api.sessionToken());
    QVERIFY(SessionStore::isBiometricUnlockEnabled());
    // The request still carried the session's token.
    const FakePortal::Request& sent = s.last("logout");
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok"));
    QCOMPARE(sent.body, QByteArray("{}"));
}

// A portal that drips its "logout" reply keeps the request open for ever;
// the token is gone from the start all the same.
void tst_sessionstore::signOutDropsTheTokenAtOnce()
{
    Session s;
    s.signIn();
    s.portal.route("POST", "logout", Reply::drip(200, 50ms));

    Pending<bool> signedOut(ended(s.store->logout()));
    // Checked right after the call, without running the event loop: the file and the token in
    // memory must be gone before logout() first waits for the portal.
    QVERIFY(!Session::tokenFileExists());
    QVERIFY(!s.api.sessionToken());
    QCOMPARE(loadSessionToken(), std::optional<QString>());
    QTRY_VERIFY(s.requests().contains(u"POST logout"_s));
    // The token is already dropped, so the request must have taken its copy before that.
    QCOMPARE(s.last("logout").header("Authorization"), QByteArray("Bearer tok"));
    // The dripping reply has no end, which shows that the checks above did not wait for it.
    QVERIFY(!signedOut.isDone());

    // Closing the window ends the request.
    s.store.reset();
    // Destroying the store must let the waiting task finish instead of leaving it suspended, and
    // the connection to the portal must close with it.
    QTRY_VERIFY(signedOut.isDone());
    QTRY_COMPARE(s.portal.openConnections(), 0);
}

// An empty answer stands for a recognised finger. Any error leaves the user on the offer with
// unlock still off, so it can be tried again or skipped.
void tst_sessionstore::enableBiometricUnlock_data()
{
    QTest::addColumn<std::optional<BiometricError>>("sensorAnswer");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("enabled");

    using E = std::optional<BiometricError>;
    QTest::newRow("recognised") << E() << Phase::signedIn(ann()) << true;
    QTest::newRow("not recognised") << E(BiometricError(BiometricError::Code::authenticationFailed))
                                    << Phase::biometricSetup(ann()) << false;
    QTest::newRow("cancelled") << E(BiometricError(BiometricError::Code::userCancel)) << Phase::biometricSetup(ann())
                               << false;
}

void tst_sessionstore::enableBiometricUnlock()
{
    QFETCH(std::optional<BiometricError>, sensorAnswer);
    QFETCH(Phase, phase);
    QFETCH(bool, enabled);

    Session s;
    // Setting the phase directly skips the sign-in, so no portal replies are needed.
    s.store->setPhase(Phase::biometricSetup(ann()));
    s.biometrics.result = sensorAnswer;
    const std::optional<BiometricError> error = QCoro::waitFor(s.store->enableBiometricUnlock(ann()));
    // The sensor's error comes back unchanged, which lets the caller tell a cancellation from a
    // failed attempt.
    QCOMPARE(error, sensorAnswer);
    QCOMPARE(s.store->phase(), phase);
    QCOMPARE(SessionStore::isBiometricUnlockEnabled(), enabled);
    // Exactly one prompt is expected, with the sensor's name in its text.
    QCOMPARE(s.biometrics.reasons, QStringList{u"Set up Fingerprint to unlock PellixSMS"_s});
}

// Goes through two sign-ins and a restart on the same settings. The first sign-in offers unlock,
// the second skips the offer because unlock is on, and start() then finds a token file and locks.
void tst_sessionstore::enabledUnlockSkipsOfferAndLocksNextLaunch()
{
    Session s;
    s.portal.route("POST", "login", Reply::json(200, R"({"token":"tok","otp_required":false})"));
    s.portal.route("GET", "me", Reply::json(200, annJson));
    s.portal.route("GET", "account-status", Reply::json(200, "null"));
    s.portal.route("POST", "logout", Reply::json(200, "{}"));
    s.store->setPhase(Phase::signedOut());

    QVERIFY(QCoro::waitFor(s.store->login(u"ann"_s, u"secret"_s)));
    QCOMPARE(s.store->phase(), Phase::biometricSetup(ann()));
    // The result is the error, if there is one, so the negation means that the enrolment
    // succeeded.
    QVERIFY(!QCoro::waitFor(s.store->enableBiometricUnlock(ann())));
    QCoro::waitFor(s.store->logout());

    // The first sign-in has already asked the sensor, so the count is kept and compared rather
    // than expected to be zero.
    const int asked = s.biometrics.availabilityChecks;
    QVERIFY(QCoro::waitFor(s.store->login(u"ann"_s, u"secret"_s)));
    QCOMPARE(s.store->phase(), Phase::signedIn(ann()));
    QCOMPARE(s.biometrics.availabilityChecks, asked);

    // Calling start() again on the same store stands for the next launch, with the file and the
    // setting as the sign-in left them.
    QCoro::waitFor(s.store->start());
    QCOMPARE(s.store->phase(), Phase::biometricLocked());
}

// The session ends while the sensor prompt is open. The finger is then recognised, but the result
// belongs to a session that no longer exists, so it is reported as a cancellation and unlock stays
// off.
void tst_sessionstore::enrolmentAfterSessionEndedIsDropped()
{
    Session s;
    s.store->setPhase(Phase::biometricSetup(ann()));
    // Keeps the prompt open until release(), so that the session can end in between.
    s.biometrics.hold = true;
    Pending<std::optional<BiometricError>> enrolment(s.store->enableBiometricUnlock(ann()));
    // The session may end only once the prompt is really waiting; otherwise the overlap would not
    // be tested.
    QTRY_COMPARE(s.biometrics.waiting, 1);

    s.store->handleUnauthorized();
    // An empty error means "recognised": the case in which unlock would be switched on if the
    // ended session were not noticed.
    s.biometrics.release(std::nullopt);
    QTRY_VERIFY(enrolment.isDone());
    QVERIFY(enrolment.result());
    QVERIFY(isBiometricCancellation(*enrolment.result()));
    QCOMPARE(s.store->phase(), Phase::signedOut());
    QVERIFY(!SessionStore::isBiometricUnlockEnabled());
}

// The argument says whether unlock may be offered. With false the store must not even ask whether
// a sensor is available, as the count of zero shows.
void tst_sessionstore::loadWithoutOfferNeverAsksDevice()
{
    Session s;
    saveSessionToken(u"tok"_s);
    s.portal.route("GET", "me", Reply::json(200, annJson));
    s.portal.route("GET", "account-status", Reply::json(200, "null"));
    s.store->setPhase(Phase::biometricLocked());

    QCoro::waitFor(s.store->loadCurrentUser(false));
    QCOMPARE(s.store->phase(), Phase::signedIn(ann()));
    QCOMPARE(s.biometrics.availabilityChecks, 0);
}

// A pending account keeps its token, so the status can be asked again without a new sign-in.
// "approved" is neither pending nor rejected, so the lock is lifted.
void tst_sessionstore::checkStatusMovesOnWhenApproved()
{
    Session s;
    saveSessionToken(u"tok"_s);
    s.portal.route("GET", "me", Reply::json(200, annJson));
    s.portal.route("GET", "account-status", Reply::json(200, R"({"status":"pending"})"));
    QCoro::waitFor(s.store->start());
    QCOMPARE(s.store->phase().kind(), Phase::Kind::locked);

    // Replaces the earlier reply for the same path, as if the account had been approved in the
    // meantime.
    s.portal.route("GET", "account-status", Reply::json(200, R"({"status":"approved"})"));
    QCoro::waitFor(s.store->loadCurrentUser(true));
    QCOMPARE(s.store->phase(), Phase::biometricSetup(ann()));
}

// Setters must stay silent when the new value equals the current one. The comparison covers the
// contents too: the same kind of phase with another user or another message is a change.
void tst_sessionstore::settersNotifyOnRealChangeOnly()
{
    Session s;
    QSignalSpy phases(s.store.get(), &SessionStore::phaseChanged);
    QSignalSpy resets(s.store.get(), &SessionStore::resetRequiredChanged);

    // The store already starts in this phase, so there is no signal.
    s.store->setPhase(Phase::restoring());
    s.store->setPhase(Phase::signedIn(ann()));
    s.store->setPhase(Phase::signedIn(ann()));
    AuthUser other = ann();
    other.email = u"ann@example.com"_s;
    s.store->setPhase(Phase::signedIn(other));
    s.store->setPhase(Phase::biometricSetup(other));
    s.store->setPhase(Phase::locked(u"pending"_s, u"a"_s));
    s.store->setPhase(Phase::locked(u"pending"_s, u"a"_s));
    s.store->setPhase(Phase::locked(u"pending"_s, u"b"_s));
    // The five are: signed in, the changed e-mail address, the setup offer, locked with "a" and
    // locked with "b". The initial phase and the two repeats add nothing.
    QCOMPARE(phases.size(), 5);

    s.store->setResetRequired(false);
    s.store->setResetRequired(true);
    s.store->setResetRequired(true);
    // Only the step from false to true counts; the first call sets the value it already had and
    // the last repeats it.
    QCOMPARE(resets.size(), 1);
}

// Built from its parts and not from a Session, because the settings have to be written before the
// store is constructed: the constructor does the removal.
void tst_sessionstore::removesObsoleteBaseAddressSetting()
{
    // Comes first so that it is in place before any setting is written, and last to go.
    TempSettings settings;
    QSettings().setValue(SessionStore::obsoleteBaseURLKey, u"https://elsewhere.example/api"_s);
    QSettings().setValue(SessionStore::biometricUnlockKey, true);
    FakePortal portal;
    APIClient api(portal.baseURL());
    FakeBiometricService biometrics;
    SessionStore store(api, biometrics);
    QVERIFY(!QSettings().contains(SessionStore::obsoleteBaseURLKey));
    // The removal must be limited to the one key and leave the other settings alone.
    QVERIFY(QSettings().contains(SessionStore::biometricUnlockKey));
    QCOMPARE(store.phase(), Phase::restoring());
}

// Creates a QCoreApplication, which is enough for the event loop and the network and needs no
// display.
QTEST_GUILESS_MAIN(tst_sessionstore)
#include "tst_sessionstore.moc"
