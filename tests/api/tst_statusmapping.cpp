/*
 * Checks what a caller of APIClient::request gets back for a given HTTP reply, or for a connection
 * that breaks off. Each row of mapsReply_data pairs a scripted FakePortal reply with the type to
 * ask for; mapsReply sends a request through the client and turns the result into one string with
 * the describe overloads. Comparing that string checks the error's kind, its extra data and its
 * text together. The other tests take the flattening of field errors alone, the order in which the
 * hook and the caller run, and some errors built without a request.
 */
#include "api/APIClient.h"
#include "support/FakePortal.h"
#include "support/TestItem.h"

#include <QJsonDocument>
#include <QTest>

namespace {

using Item = TestItem;

// The type to decode into is a template argument of request, fixed at compile time, so a row can
// carry only this tag and mapsReply switches on it.
enum class Want { Record, OptionalRecord, List };

// Kind first, then the data kept with that kind, then the text. A kind without a case would end in
// the empty string, which no row expects.
QString describe(const APIError& e)
{
    switch (e.kind()) {
    case APIError::Kind::Unauthorized: return QStringLiteral("Unauthorized: ") + e.text();
    case APIError::Kind::AccountLocked: return QStringLiteral("AccountLocked[%1]: %2").arg(e.accountStatus(), e.text());
    // The number is filled in before the text, so a "%1" inside the server's message is not taken
    // for a placeholder.
    case APIError::Kind::Server: return QStringLiteral("Server(%1): %2").arg(e.status()).arg(e.text());
    case APIError::Kind::Validation: {
        QStringList fields;
        for (auto it = e.fieldErrors().cbegin(); it != e.fieldErrors().cend(); ++it)
            fields << it.key() + u'=' + it.value();
        return QStringLiteral("Validation{%1}: %2").arg(fields.join(u','), e.text());
    }
    case APIError::Kind::Decoding: return QStringLiteral("Decoding: ") + e.text();
    case APIError::Kind::Network: return QStringLiteral("Network: ") + e.text();
    case APIError::Kind::InvalidURL: return QStringLiteral("InvalidURL: ") + e.text();
    case APIError::Kind::Cancelled: return QStringLiteral("Cancelled: ") + e.text();
    }
    return {};
}

// `value` words a decoded result and is called for nothing else, so the lambdas passed in need no
// failure branch; errors go to the overload above.
template<class T>
QString describe(const APIResult<T>& result, auto&& value)
{
    return result ? value(*result) : describe(result.error());
}

} // namespace

Q_DECLARE_METATYPE(Want)

class tst_statusmapping : public QObject
{
    Q_OBJECT

private slots:
    void mapsReply_data();
    void mapsReply();
    void flattensValidationErrors_data();
    void flattensValidationErrors();
    void hookRunsBeforeTheCallerSeesTheError();
    void fixedTexts();
};

// Rows must stream their values in the order the columns are declared here. `hooked` says whether
// mapsReply installs onUnauthorized, and `hookCalls` how often it must then have run.
void tst_statusmapping::mapsReply_data()
{
    using Reply = FakePortal::Reply;
    QTest::addColumn<QString>("path");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<Want>("want");
    QTest::addColumn<bool>("hooked");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("hookCalls");

    const QString me = QStringLiteral("me");
    // The return type is spelled out because a deduced one would be a QTestData value instead of a
    // reference to the new row, which the values are streamed into.
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

    // 2xx: the body goes to the decoder unchanged.
    row("200 record") << me << Reply::json(200, R"({"id":7})") << Want::Record << true << "item 7" << 0;
    // The last status that still counts as success; the 300 row below holds the other side of the
    // boundary.
    row("299 decodes") << me << Reply::json(299, R"({"id":8})") << Want::Record << true << "item 8" << 0;
    row("200 bare list") << me << Reply::json(200, R"([{"id":1},{"id":2}])") << Want::List << true << "items 1 2" << 0;
    row("200 null, optional") << me << Reply::json(200, "null") << Want::OptionalRecord << true << "none" << 0;
    row("200 null, record") << me << Reply::json(200, "null") << Want::Record << true
                            << "Decoding: Unexpected response from the server." << 0;
    // An empty body is not JSON, so even a request for an optional fails: "nothing" has to be sent
    // as null.
    row("200 empty, optional") << me << Reply::json(200, "") << Want::OptionalRecord << true
                               << "Decoding: Unexpected response from the server." << 0;
    row("200 wrong record") << me << Reply::json(200, R"({"id":"x"})") << Want::Record << true
                            << "Decoding: Unexpected response from the server." << 0;
    // The body would decode to item 1, but outside 2xx it is not tried, and the text is built from
    // the status.
    row("300 does not decode") << me << Reply::json(300, R"({"id":1})") << Want::Record << true
                               << "Server(300): The server returned an error (300)." << 0;

    // 401: the hook runs for every path but exactly "login" and "verify-otp".
    row("401 me") << me << Reply::json(401, "{}") << Want::Record << true
                  << "Unauthorized: Your session has expired. Please sign in again." << 1;
    row("401 logout, message") << QStringLiteral("logout") << Reply::json(401, R"({"message":"Gone"})")
                               << Want::OptionalRecord << true << "Unauthorized: Gone" << 1;
    row("401 login") << QStringLiteral("login") << Reply::json(401, R"({"message":"Invalid credentials"})")
                     << Want::Record << true << "Unauthorized: Invalid credentials" << 0;
    // Being exempt spares this path the hook only; the fallback text is the same as for "me".
    row("401 verify-otp") << QStringLiteral("verify-otp") << Reply::json(401, "{}") << Want::Record << true
                          << "Unauthorized: Your session has expired. Please sign in again." << 0;
    // Fails if the exemption is ever tested as a prefix: this path starts with "login" and must
    // still run the hook once.
    row("401 path beginning with login") << QStringLiteral("login-history") << Reply::json(401, "{}")
                                         << Want::Record << true
                                         << "Unauthorized: Your session has expired. Please sign in again." << 1;
    row("401 without a hook") << me << Reply::json(401, "{}") << Want::Record << false
                              << "Unauthorized: Your session has expired. Please sign in again." << 0;

    // 403 and 422 need their member, else they are server errors.
    row("403 pending, no message") << me << Reply::json(403, R"({"account_status":"pending"})") << Want::Record
                                   << true << "AccountLocked[pending]: Your account is awaiting approval." << 0;
    row("403 rejected, message") << me << Reply::json(403, R"({"account_status":"rejected","message":"No."})")
                                 << Want::Record << true << "AccountLocked[rejected]: No." << 0;
    // The status counts only as text. The number 1 makes this an ordinary server error.
    row("403 status as number") << me << Reply::json(403, R"({"account_status":1})") << Want::Record << true
                                << "Server(403): The server returned an error (403)." << 0;
    // The first text of the array stands for the field, and with no message it also becomes the
    // error's text, hence "First." twice.
    row("422 errors, no message") << me << Reply::json(422, R"({"errors":{"name":["First.","Second."]}})")
                                  << Want::Record << true << "Validation{name=First.}: First." << 0;
    // With both present the message is the text and the field keeps its own words. A bare string
    // is taken as well as an array.
    row("422 errors and message") << me
                                  << Reply::json(422, R"({"message":"Check it.","errors":{"amount":"Too low."}})")
                                  << Want::Record << true << "Validation{amount=Too low.}: Check it." << 0;
    // Still a validation error: with neither a message nor a field to borrow from, the fixed text
    // is used.
    row("422 empty errors") << me << Reply::json(422, R"({"errors":{}})") << Want::Record << true
                            << "Validation{}: Please check the form and try again." << 0;
    row("422 without errors") << me << Reply::json(422, "{}") << Want::Record << true
                              << "Server(422): The server returned an error (422)." << 0;
    // An array is not accepted as `errors`, so the reply is a server error, though its message is
    // still used.
    row("422 errors as array") << me << Reply::json(422, R"({"errors":["x"],"message":"Bad."})") << Want::Record
                               << true << "Server(422): Bad." << 0;

    // Other statuses: the message only when it is top-level text.
    row("500 HTML") << me << Reply::json(500, "<html><body>Oops</body></html>").withHeader("Content-Type", "text/html")
                    << Want::Record << true << "Server(500): The server returned an error (500)." << 0;
    row("500 message as number") << me << Reply::json(500, R"({"message":5})") << Want::Record << true
                                 << "Server(500): The server returned an error (500)." << 0;
    row("500 nested message") << me << Reply::json(500, R"({"error":{"message":"deep"}})") << Want::Record << true
                              << "Server(500): The server returned an error (500)." << 0;
    // Empty text is still text: it is used as it stands and the fallback does not replace it, so
    // nothing follows the colon.
    row("500 empty message") << me << Reply::json(500, R"({"message":""})") << Want::Record << true
                             << "Server(500): " << 0;
    row("404 top-level array") << me << Reply::json(404, R"([{"message":"x"}])") << Want::Record << true
                               << "Server(404): The server returned an error (404)." << 0;

    // No HTTP reply at all: the transport's error.
    row("not HTTP") << me << Reply::raw("SSH-2.0-OpenSSH_9.2\r\n") << Want::Record << true
                    << "Network: Connection closed" << 0;
    // The reply announced 200, yet the outcome is Network and not Decoding: a body cut short never
    // reaches the decoder.
    row("closed mid-body") << me << Reply::closeMidBody(200, R"({"id":7,"padding":"0123456789"})") << Want::Record
                           << true << "Network: Connection closed" << 0;
}

void tst_statusmapping::mapsReply()
{
    QFETCH(QString, path);
    QFETCH(FakePortal::Reply, reply);
    QFETCH(Want, want);
    QFETCH(bool, hooked);
    QFETCH(QString, outcome);
    QFETCH(int, hookCalls);

    // A new portal and client for each row, so no route, hook or session is left over from the row
    // before.
    FakePortal portal;
    portal.route("GET", path.toUtf8(), reply);
    APIClient api(portal.baseURL());
    int calls = 0;
    if (hooked)
        api.onUnauthorized = [&calls] { ++calls; };

    QString got;
    // waitFor runs an event loop until the request is done, so `calls` is final when it is
    // compared below.
    switch (want) {
    case Want::Record:
        got = describe(QCoro::waitFor(api.request<Item>(path, "GET")),
                       [](const Item& item) { return QStringLiteral("item %1").arg(item.id); });
        break;
    case Want::OptionalRecord:
        got = describe(QCoro::waitFor(api.request<std::optional<Item>>(path, "GET")),
                       [](const std::optional<Item>& item) {
                           // "none" sets an empty optional apart from a failed request, which
                           // would read as an error.
                           return item ? QStringLiteral("item %1").arg(item->id) : QStringLiteral("none");
                       });
        break;
    case Want::List:
        got = describe(QCoro::waitFor(api.request<QList<Item>>(path, "GET")), [](const QList<Item>& items) {
            QString out = QStringLiteral("items");
            for (const Item& item : items)
                out += QStringLiteral(" %1").arg(item.id);
            return out;
        });
        break;
    }
    QCOMPARE(got, outcome);
    QCOMPARE(calls, hookCalls);
}

void tst_statusmapping::flattensValidationErrors_data()
{
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<APIError::FieldErrors>("fields");

    using F = APIError::FieldErrors;
    QTest::newRow("array of texts gives the first") << QByteArray(R"({"name":["a","b"]})") << F{{"name", "a"}};
    QTest::newRow("text") << QByteArray(R"({"slip":"Too big."})") << F{{"slip", "Too big."}};
    QTest::newRow("dotted key kept") << QByteArray(R"({"sender_ids.0.sender_id":["Taken."]})")
                                     << F{{"sender_ids.0.sender_id", "Taken."}};
    // Bad fields are dropped one by one without losing "e". "d" begins with a text but goes as
    // well, because of the number after it.
    QTest::newRow("dropped: empty array, number, object, mixed array")
        << QByteArray(R"({"a":[],"b":5,"c":{"x":"y"},"d":["t",1],"e":"kept"})") << F{{"e", "kept"}};
}

void tst_statusmapping::flattensValidationErrors()
{
    QFETCH(QByteArray, errors);
    QFETCH(APIError::FieldErrors, fields);
    QCOMPARE(flattenValidationErrors(QJsonDocument::fromJson(errors).object()), fields);
}

void tst_statusmapping::hookRunsBeforeTheCallerSeesTheError()
{
    FakePortal portal;
    portal.route("GET", "dashboard/overview", FakePortal::Reply::json(401, "{}"));
    APIClient api(portal.baseURL());
    // Without a token to begin with, the check would pass even if the hook never ran.
    api.setSessionToken(QStringLiteral("t"));
    // The session store's hook clears the session; the caller then finds it gone.
    api.onUnauthorized = [&api] { api.setSessionToken(std::nullopt); };

    bool tokenGoneWhenErrorArrived = false;
    // The token is looked at inside the coroutine, right after it resumes; a look after waitFor
    // would also accept a hook that ran too late. The lambda holds the captures the coroutine
    // uses, and it lives until the end of this statement, by which time waitFor has seen the
    // coroutine finish.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        const auto result = co_await api.request<Item>(QStringLiteral("dashboard/overview"), "GET");
        tokenGoneWhenErrorArrived = !result && result.error().kind() == APIError::Kind::Unauthorized
                                    && !api.sessionToken();
    }());
    QVERIFY(tokenGoneWhenErrorArrived);
}

void tst_statusmapping::fixedTexts()
{
    QCOMPARE(APIError::invalidURL().text(), QStringLiteral("The server address is not valid."));
    QCOMPARE(APIError::network(QStringLiteral("Host not found")).text(), QStringLiteral("Host not found"));
    // With no message the text comes from field "a", first by key although it is listed second.
    QCOMPARE(APIError::validation(std::nullopt, {{"b", "Second."}, {"a", "First."}}).text(), QStringLiteral("First."));
    QVERIFY(APIError::cancelled(QStringLiteral("Operation canceled")).isCancelled());
    QVERIFY(!APIError::network(QStringLiteral("x")).isCancelled());
}

QTEST_GUILESS_MAIN(tst_statusmapping)
#include "tst_statusmapping.moc"
