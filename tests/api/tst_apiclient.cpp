/*
 * Runs an API client against local fake servers and checks what goes over the wire and how each
 * request ends. Most tests set routes on a FakePortal, point a fresh client at its address, run a
 * request to its end with QCoro::waitFor, then compare the result and the requests the portal
 * recorded. Tests that must act while a request is under way hold it in a Pending and poll with
 * the QTRY macros, which keep the event loop turning. ThreadProbe's static pointers outlive a
 * single test, so the test that sets them has to put them back to null.
 */
#include "api/APIClient.h"
#include "api/BuildSettings.h"
#include "support/FakePortal.h"
#include "support/FastStreamServer.h"
#include "support/Pending.h"
#include "support/TestItem.h"

#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThread>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reply = FakePortal::Reply;

namespace {

// Folds success and failure into one string, so that a failed comparison prints the error's kind
// and text. A result with id 1 gives "item 1".
QString describe(const APIResult<TestItem>& result)
{
    if (result)
        return QStringLiteral("item %1").arg(result->id);
    return QStringLiteral("error %1: %2").arg(int(result.error().kind())).arg(result.error().text());
}

// The headers this client sets, in the order they arrived.
QList<QByteArray> ownHeaders(const FakePortal::Request& request)
{
    // All in lower case, because contains() below compares byte for byte; the client id header is
    // lowered for the same reason.
    const QList<QByteArray> own = {"accept", QByteArray(clientIdHeaderName).toLower(), "x-app-version",
                                   "authorization", "content-type"};
    QList<QByteArray> names = request.headerNames();
    // Headers that Qt adds by itself, such as Host, drop out here. The rest keep their order,
    // which is what the callers compare.
    names.removeIf([&](const QByteArray& name) { return !own.contains(name); });
    return names;
}

// Waits on a member coroutine the way pages do, and counts its resumptions
// in memory that outlives it.
class Waiter : public QObject
{
public:
    explicit Waiter(APIClient& api) : m_api(api) {}

    // Passing null as owner leaves the request untied to any object, so the reply still resumes
    // this coroutine after the waiter is gone. The counter belongs to the caller and has to live
    // until then.
    QCoro::Task<> load(QObject* owner, int* resumed)
    {
        // Kept in the coroutine's own frame, not in the Waiter, so it can still be read after the
        // await, when "this" may point to a destroyed object.
        QPointer self(this);
        const auto result = co_await m_api.request<TestItem>(QStringLiteral("me"), "GET", {}, {}, owner);
        // Counted before the check of self, so that a resumption after the waiter's death is seen
        // too. Moving it below the check would hide just the case the tests look for.
        ++*resumed;
        if (!self)
            co_return;
        m_loaded = result.has_value();
    }

    bool m_loaded = false;

private:
    APIClient& m_api;
};

// A reply that tells where it was read, and can be held back while it is.
struct ThreadProbe
{
    // Both are null in ordinary use, and decodeReply then returns at once. Set them together: only
    // hold is tested before started is used.
    static inline QSemaphore* started = nullptr;
    static inline QSemaphore* hold = nullptr;
    // Compared with the test's own thread to tell pool decoding from decoding in place; it is not
    // dereferenced.
    QThread* readOn = nullptr;
    bool sawStop = false;

    // The bytes are ignored, so any reply body will do for a probe; what counts is where and when
    // the client makes this call.
    static Decoded<ThreadProbe> decodeReply(QByteArrayView, const DecodeStop* stop)
    {
        ThreadProbe out;
        out.readOn = QThread::currentThread();
        if (hold) {
            // Released first, so that the test knows decoding has begun, and then blocked until
            // the test releases hold. This must run on a pool thread: on the test's own thread it
            // would wait for a release that same thread could no longer give.
            started->release();
            hold->acquire();
            // The owner went meanwhile: the flag says so.
            out.sawStop = stop && stop->load();
            if (out.sawStop)
                return std::unexpected(DecodeError{JsonElements::stoppedDetail()});
        }
        return out;
    }
};

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row, with init() before each run.
class tst_apiclient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sendsStandardHeadersInOrder();
    void authorization_data();
    void authorization();
    void query_data();
    void query();
    void path_data();
    void path();
    void refusesAddress_data();
    void refusesAddress();
    void jsonBodies_data();
    void jsonBodies();
    void uploadsWithFreshBoundaries();
    void followsSameOriginRedirectOnly();
    void timeoutIsNetworkErrorWithoutRetry();
    void replySizeLimit_data();
    void replySizeLimit();
    void errorRepliesOverTheLimitEndOnce();
    void limitPerEndpoint_data();
    void limitPerEndpoint();
    void longReplyIsReadOnThePool_data();
    void longReplyIsReadOnThePool();
    void ownerDestroyedWhileReading();
    void fastServerIsHeldBack();
    void postIsSentOnce();
    void postRedirectCarriesItsBody();
    void outcomeUnknownOnlyAfterTheWholeRequest_data();
    void outcomeUnknownOnlyAfterTheWholeRequest();
    void ownerDestroyedCancels();
    void ownerDestroyedAsRepliesArrive();
    void destroyedWaiterIsNeverTouched_data();
    void destroyedWaiterIsNeverTouched();
    void connectedReceiverDestroyedIsNotCalled();
    void destroyingClientEndsItsRequests();
    void sharedClientUsesBuildAddress();
};

// A reply reports one error: a second one (Qt warns "must only be called
// once") would mean the client acted on a reply that had already failed.
void tst_apiclient::init()
{
    // Qt Test forgets the pattern when a test function ends, so it is set again before each one
    // rather than once for the whole run. Several tests below rely on it as their real check for a
    // double report.
    QTest::failOnWarning(QRegularExpression(u"must only be called once"_s));
}

void tst_apiclient::sendsStandardHeadersInOrder()
{
    FakePortal portal;
    portal.route("GET", "me", Reply::json(200, R"({"id":1})"));
    APIClient api(portal.baseURL());
    api.setSessionToken(QStringLiteral("tok"));

    QCOMPARE(describe(QCoro::waitFor(api.request<TestItem>(QStringLiteral("me"), "GET"))), QStringLiteral("item 1"));
    QCOMPARE(portal.requests().size(), 1);
    const FakePortal::Request& sent = portal.requests().first();
    QCOMPARE(sent.method, QByteArray("GET"));
    QCOMPARE(sent.target, QByteArray("/api/pulse/me"));
    // A GET has no body, so content-type is missing from the expected list. The comparison is of
    // the whole list: an extra header of ours or a changed order fails it.
    QCOMPARE(ownHeaders(sent), (QList<QByteArray>{"accept", QByteArray(clientIdHeaderName).toLower(),
                                                   "x-app-version", "authorization"}));
    QCOMPARE(sent.header("Accept"), QByteArray("application/json"));
    QCOMPARE(sent.header(clientIdHeaderName), QByteArray("pellixsms-macos"));
    QCOMPARE(sent.header("X-App-Version"), QByteArray(appVersionString));
    // The version must be dotted digits, a space and a number in parentheses, such as "1.4.2
    // (57)". Anchors at both ends refuse stray text around it.
    QVERIFY(QRegularExpression(QStringLiteral(R"(^\d+(\.\d+)* \(\d+\)$)")).match(appVersionString).hasMatch());
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok"));
    QVERIFY(sent.body.isEmpty());
}

void tst_apiclient::authorization_data()
{
    // Optional columns keep "no token" apart from "empty token", and "no header" apart from a
    // header with an empty value.
    QTest::addColumn<std::optional<QString>>("token");
    QTest::addColumn<std::optional<QByteArray>>("header");

    using T = std::optional<QString>;
    using H = std::optional<QByteArray>;
    QTest::newRow("none") << T() << H();
    QTest::newRow("empty") << T(u""_s) << H();
    // A token with a control character is dropped whole, not stripped or escaped: the request
    // still goes out, but without an Authorization header.
    QTest::newRow("tab never sent") << T(u"ab\tcd"_s) << H();
    // "Bearer " followed by " 12|ab cd " gives two spaces after the word and one at the end, so
    // trimming on either side would show.
    QTest::newRow("spaces kept") << T(u" 12|ab cd "_s) << H("Bearer  12|ab cd ");
    QTest::newRow("non-ASCII as UTF-8") << T(u"tök"_s) << H("Bearer t\xc3\xb6k");
    QTest::newRow("CR LF never sent") << T(u"tok\r\nX-Injected: 1"_s) << H();
    QTest::newRow("line end never sent") << T(u"tok\n"_s) << H();
    QTest::newRow("NUL never sent") << T(QStringLiteral("tok") + QChar(0)) << H();
}

void tst_apiclient::authorization()
{
    QFETCH(std::optional<QString>, token);
    QFETCH(std::optional<QByteArray>, header);

    FakePortal portal;
    APIClient api(portal.baseURL());
    api.setSessionToken(token);
    // The result is dropped: no route is set, and only the request that reached the portal matters
    // here.
    QCoro::waitFor(api.request<std::optional<TestItem>>(QStringLiteral("me"), "GET"));

    QCOMPARE(portal.requests().size(), 1);
    const FakePortal::Request& sent = portal.requests().first();
    QCOMPARE(sent.hasHeader("Authorization"), header.has_value());
    if (header)
        QCOMPARE(sent.header("Authorization"), *header);
    // Guards the CR LF row: written as it stands, that token would have ended its line and begun a
    // header of its own.
    QVERIFY(!sent.hasHeader("X-Injected"));
}

void tst_apiclient::query_data()
{
    QTest::addColumn<StringMap>("query");
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("empty: no question mark") << StringMap{} << QByteArray("/api/pulse/analytics/overview");
    QTest::newRow("days") << StringMap{{"days", "30"}} << QByteArray("/api/pulse/analytics/overview?days=30");
    // A plus sign would be the form encoding of a space; the expected target has %20 instead.
    QTest::newRow("space is %20") << StringMap{{"type", "sms transfer"}}
                                  << QByteArray("/api/pulse/analytics/overview?type=sms%20transfer");
    QTest::newRow("delimiters stay inside the value")
        << StringMap{{"q", "a&b=c+d%41#"}} << QByteArray("/api/pulse/analytics/overview?q=a%26b%3Dc%2Bd%2541%23");
    // The ampersand between items stays bare, while one inside a value, as in the row above,
    // becomes %26. In that row the percent sign is encoded as well, so "%41" goes out as "%2541"
    // and does not turn into "A" on the other side.
    QTest::newRow("two items") << StringMap{{"page", "2"}, {"type", "earned"}}
                               << QByteArray("/api/pulse/analytics/overview?page=2&type=earned");
}

void tst_apiclient::query()
{
    QFETCH(StringMap, query);
    QFETCH(QByteArray, target);

    FakePortal portal;
    APIClient api(portal.baseURL());
    QCoro::waitFor(api.request<TestItem>(QStringLiteral("analytics/overview"), "GET", query));
    QCOMPARE(portal.requests().size(), 1);
    QCOMPARE(portal.requests().first().target, target);
}

void tst_apiclient::path_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("id appended") << u"contacts/"_s + QString::number(1234) << QByteArray("/api/pulse/contacts/1234");
    // A path is given unencoded or already encoded: the bare space here becomes %20, while the %20
    // that pathSegment() makes in the next row must not become %2520.
    QTest::newRow("literal with a space") << u"a b/c"_s << QByteArray("/api/pulse/a%20b/c");
    QTest::newRow("order id is one segment")
        << u"billing/recharge/status/"_s + APIClient::pathSegment(u"ORD 7/../x?y#z%"_s)
        << QByteArray("/api/pulse/billing/recharge/status/ORD%207%2F..%2Fx%3Fy%23z%25");
    // Digits pass through pathSegment() unchanged, so an ordinary id gives the same address as
    // plain concatenation would.
    QTest::newRow("plain order id unchanged") << u"billing/recharge/status/"_s + APIClient::pathSegment(u"48213"_s)
                                              << QByteArray("/api/pulse/billing/recharge/status/48213");
}

void tst_apiclient::path()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, target);

    FakePortal portal;
    APIClient api(portal.baseURL());
    QCoro::waitFor(api.request<TestItem>(path, "GET"));
    QCOMPARE(portal.requests().size(), 1);
    QCOMPARE(portal.requests().first().target, target);
}

void tst_apiclient::refusesAddress_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");

    // "portal" stands for the fake portal's own address.
    QTest::newRow("plain http off this machine") << u"http://portal.pellixsms.example/api/pulse"_s << u"me"_s;
    QTest::newRow("other scheme") << u"ftp://127.0.0.1/api/pulse"_s << u"me"_s;
    QTest::newRow("not an address") << u"api pulse"_s << u"me"_s;
    QTest::newRow("no host") << u"https:///api/pulse"_s << u"me"_s;
    QTest::newRow("no address") << QString() << u"me"_s;
    QTest::newRow("order id ..") << u"portal"_s << u"billing/recharge/status/"_s + APIClient::pathSegment(u".."_s);
    // By the URL standard %2E%2E counts as "..", so this path would climb from billing/ and end at
    // slip. It has to be refused as the plain form is.
    QTest::newRow("encoded dot segment") << u"portal"_s << u"billing/%2E%2E/slip"_s;
}

void tst_apiclient::refusesAddress()
{
    QFETCH(QString, base);
    QFETCH(QString, path);

    FakePortal portal;
    // Rows with a base of their own still create a portal, so that the check for no requests at
    // the end can be the same for all rows.
    APIClient api(base == u"portal" ? portal.baseURL() : QUrl(base));
    api.setSessionToken(QStringLiteral("tok"));
    const auto result = QCoro::waitFor(api.request<TestItem>(path, "GET"));
    QVERIFY(!result);
    QCOMPARE(result.error().kind(), APIError::Kind::InvalidURL);
    QCOMPARE(result.error().text(), QStringLiteral("The server address is not valid."));
    // For the rows on the portal's own address this shows that the refusal came before anything
    // was sent, the token included.
    QVERIFY(portal.requests().isEmpty());
}

void tst_apiclient::jsonBodies_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("method");
    // The column is both the input, parsed into the argument, and the expected output. A row
    // therefore has to be compact JSON with its keys in sorted order, as QJsonObject writes it:
    // "password" before "username".
    QTest::addColumn<QByteArray>("json"); // the body sent, or empty for none

    QTest::newRow("post empty object") << u"post"_s << QByteArray("POST") << QByteArray("{}");
    QTest::newRow("post strings") << u"post"_s << QByteArray("POST")
                                  << QByteArray(R"({"password":" p w ","username":"nimal"})");
    QTest::newRow("put strings") << u"put"_s << QByteArray("PUT") << QByteArray(R"({"name":"Kandy"})");
    QTest::newRow("send nested object") << u"send"_s << QByteArray("POST")
                                        << QByteArray(R"({"menus":[{"can_add":false,"id":3}],"name":"x"})");
    QTest::newRow("send array with DELETE") << u"send"_s << QByteArray("DELETE") << QByteArray("[1,2]");
    QTest::newRow("GET without body") << u"request"_s << QByteArray("GET") << QByteArray();
    QTest::newRow("DELETE without body") << u"request"_s << QByteArray("DELETE") << QByteArray();
}

void tst_apiclient::jsonBodies()
{
    QFETCH(QString, form);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, json);

    FakePortal portal;
    APIClient api(portal.baseURL());
    const QString path = QStringLiteral("things");
    // An empty column parses to a null document, whose object is empty too, so the rows without a
    // body need no branch of their own here.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject object = document.object();
    // Only the post and put rows use this map. toString() gives an empty string for a value that
    // is not a string, which is why the nested object goes through "send" with the document
    // itself.
    StringMap strings;
    for (auto it = object.begin(); it != object.end(); ++it)
        strings.insert(it.key(), it.value().toString());

    if (form == u"post")
        QCoro::waitFor(api.post<TestItem>(path, strings));
    else if (form == u"put")
        QCoro::waitFor(api.put<TestItem>(path, strings));
    else if (form == u"send" && document.isObject())
        QCoro::waitFor(api.send<TestItem>(path, method, document.object()));
    else if (form == u"send")
        QCoro::waitFor(api.send<TestItem>(path, method, document.array()));
    else
        QCoro::waitFor(api.request<TestItem>(path, method));

    QCOMPARE(portal.requests().size(), 1);
    const FakePortal::Request& sent = portal.requests().first();
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.body, json);
    // Content-Type goes with a body and only then. The empty map counts as a body: post() sends
    // "{}" for it.
    QCOMPARE(sent.hasHeader("Content-Type"), !json.isEmpty());
    if (!json.isEmpty()) {
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(ownHeaders(sent).last(), QByteArray("content-type"));
    }
}

void tst_apiclient::uploadsWithFreshBoundaries()
{
    FakePortal portal;
    APIClient api(portal.baseURL());
    const FormFields fields = {{u"amount"_s, u"1250.00"_s}};
    // The explicit length keeps the NUL as the fifth byte, so a body that treated the file as a C
    // string would come out short and fail the comparison.
    const QList<MultipartFile> files = {{u"slip"_s, u"slip.png"_s, u"image/png"_s, QByteArray("\x89PNG\0", 5)}};

    QCoro::waitFor(api.upload<TestItem>(u"billing/recharge/slip"_s, fields, files));
    QCoro::waitFor(api.upload<TestItem>(u"billing/recharge/slip"_s, fields, files));

    QCOMPARE(portal.requests().size(), 2);
    QStringList boundaries;
    for (const FakePortal::Request& sent : portal.requests()) {
        QCOMPARE(sent.method, QByteArray("POST"));
        const QByteArray contentType = sent.header("Content-Type");
        QVERIFY2(contentType.startsWith("multipart/form-data; boundary=PellixSMS-"), contentType.constData());
        // The boundary differs from run to run, so it is read back from the header, after the
        // first equals sign, and the expected body is then built around it.
        const QString boundary = QString::fromLatin1(contentType.mid(contentType.indexOf('=') + 1));
        QCOMPARE(sent.body, multipartBody(fields, files, boundary));
        boundaries << boundary;
    }
    // Both uploads carry the same fields and file, so a boundary derived from the content alone
    // would come out equal here and fail.
    QVERIFY(boundaries.first() != boundaries.last());
}

void tst_apiclient::followsSameOriginRedirectOnly()
{
    FakePortal portal;
    // A second server at its own address is a different origin from the first, though both run on
    // this machine.
    FakePortal elsewhere;
    portal.route("GET", "old", Reply::redirect(302, "/api/pulse/new"));
    portal.route("GET", "new", Reply::json(200, R"({"id":3})"));
    portal.route("GET", "away", Reply::redirect(302, elsewhere.baseURL().toEncoded() + "/me"));
    elsewhere.route("GET", "me", Reply::json(200, R"({"id":4})"));
    APIClient api(portal.baseURL());
    api.setSessionToken(QStringLiteral("tok"));

    QCOMPARE(describe(QCoro::waitFor(api.request<TestItem>(u"old"_s, "GET"))), u"item 3"_s);
    // last() is the request made after the redirect: the token goes along as long as the origin
    // stays the same.
    QCOMPARE(portal.requests().last().header("Authorization"), QByteArray("Bearer tok"));

    const auto away = QCoro::waitFor(api.request<TestItem>(u"away"_s, "GET"));
    QVERIFY(!away);
    QCOMPARE(away.error().kind(), APIError::Kind::Network);
    // Connections are counted, not requests: the client must not even open one to the other
    // origin, so the token has no way to get there.
    QCOMPARE(elsewhere.connectionCount(), 0);
}

void tst_apiclient::timeoutIsNetworkErrorWithoutRetry()
{
    FakePortal portal;
    portal.route("POST", "sms/send-transactional", Reply::noReply());
    APIClient api(portal.baseURL());
    api.setTimeout(150ms);

    const auto result = QCoro::waitFor(api.post<TestItem>(u"sms/send-transactional"_s, {{u"message"_s, u"Hi"_s}}));
    QVERIFY(!result);
    QCOMPARE(result.error().kind(), APIError::Kind::Network);
    QCOMPARE(result.error().text(), u"The request timed out."_s);
    // A second request would mean the client repeated a POST that the portal may have acted on
    // already.
    QCOMPARE(portal.requests().size(), 1);
    // The client has to drop the connection too, not just report the timeout. Polling is needed
    // because the close reaches the portal through the event loop.
    QTRY_COMPARE(portal.openConnections(), 0);
}

void tst_apiclient::replySizeLimit_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<qint64>("maxBytes"); // 0: the client's own limit
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<qint64>("streamedBelow"); // the client stopped a stream before this much went out

    constexpr qint64 MiB = 1024 * 1024;
    // The Content-Length row announces 32 MiB more than this and must stop before half of it has
    // streamed. The chunked row sends up to 64 MiB against a limit of 4 MiB and must stop before
    // 32 MiB. The slack leaves room for bytes already in socket buffers.
    const qint64 limit = APIClient::replyLimit(u"sms/history");
    // {"id":1,"pad":"xx…"} of exactly 100 bytes.
    const QByteArray hundred = R"({"id":1,"pad":")" + QByteArray(100 - 17, 'x') + R"("})";
    const QByteArray piece(64 * 1024, 'x');
    // Unpacked, this is 4 MiB and 17 bytes, against a limit of 1 MiB in its row; the next one, at
    // 64 KiB and 17 bytes, fits.
    const QByteArray unpacksToFourMiB = gzipped(R"({"id":2,"pad":")" + QByteArray(4 * MiB, ' ') + R"("})");
    const QByteArray unpacksSmall = gzipped(R"({"id":3,"pad":")" + QByteArray(64 * 1024, ' ') + R"("})");
    const auto gzip = [](int status, const QByteArray& body) {
        return Reply::json(status, body).withHeader("Content-Encoding", "gzip");
    };

    // The limit is inclusive: 100 bytes pass a limit of 100 and fail a limit of 99.
    QTest::newRow("exactly the limit") << Reply::json(200, hundred) << qint64(100) << false << qint64(0);
    QTest::newRow("one byte over") << Reply::json(200, hundred) << qint64(99) << true << qint64(0);
    // Size goes before status: the error expected is "too large", not the server error that a 500
    // would otherwise give.
    QTest::newRow("error body over") << Reply::json(500, hundred) << qint64(99) << true << qint64(0);
    QTest::newRow("gzip within the limit") << gzip(200, unpacksSmall) << MiB << false << qint64(0);
    // A few kilobytes on the wire: the unpacked bytes count.
    QTest::newRow("gzip unpacking past the limit") << gzip(200, unpacksToFourMiB) << MiB << true << qint64(0);
    // Refused on the head, before the body's bytes pile up.
    QTest::newRow("Content-Length over the limit")
        << Reply::stream(200, piece, limit + 32 * MiB, true) << qint64(0) << true << limit / 2;
    // Counted as it arrives: the stream stops soon after the limit.
    QTest::newRow("chunked past the limit") << Reply::stream(200, piece, 64 * MiB, false) << 4 * MiB << true
                                            << 32 * MiB;
}

void tst_apiclient::replySizeLimit()
{
    QFETCH(Reply, reply);
    QFETCH(qint64, maxBytes);
    QFETCH(bool, tooLarge);
    QFETCH(qint64, streamedBelow);

    FakePortal portal;
    portal.route("GET", "sms/history", reply);
    APIClient api(portal.baseURL());
    // Until setMaxReplyBytes() is called, the client uses the endpoint's own limit. A row with 0
    // leaves it in force, as the Content-Length row needs.
    QCOMPARE(api.maxReplyBytes(u"sms/history"), APIClient::replyLimit(u"sms/history"));
    if (maxBytes)
        api.setMaxReplyBytes(maxBytes);

    const auto result = QCoro::waitFor(api.request<TestItem>(u"sms/history"_s, "GET"));
    if (!tooLarge) {
        QVERIFY2(result, qPrintable(describe(result)));
        return;
    }
    QVERIFY(!result);
    QCOMPARE(result.error().kind(), APIError::Kind::Network);
    QCOMPARE(result.error().text(), u"The server's reply was too large."_s);
    // Waiting for the close first also settles the count: nothing more can be streamed by the time
    // bytesStreamed() is read below.
    QTRY_COMPARE(portal.openConnections(), 0);
    if (streamedBelow)
        QVERIFY2(portal.bytesStreamed() < streamedBelow, QByteArray::number(portal.bytesStreamed()));
}

// A reply over the limit whose error status Qt has already queued (the
// whole body came at once) ends with that error: an abort on top of it would
// be a second report. Many at once, as the order is Qt's network thread's.
void tst_apiclient::errorRepliesOverTheLimitEndOnce()
{
    // The text around the padding takes 17 bytes, 15 before it and 2 after, so 83 times "x" makes
    // 100 in all, one more than the limit set below.
    const QByteArray hundred = R"({"id":1,"pad":")" + QByteArray(100 - 17, 'x') + R"("})";
    FakePortal portal;
    portal.route("GET", "sms/history", Reply::json(500, hundred));
    APIClient api(portal.baseURL());
    api.setMaxReplyBytes(99);
    // All 20 are started before the first is waited for, so that their replies overlap. A second
    // report on one of them shows as the warning that init() turns into a failure.
    QList<std::shared_ptr<Pending<APIResult<TestItem>>>> loads;
    for (int i = 0; i < 20; ++i)
        loads.append(std::make_shared<Pending<APIResult<TestItem>>>(api.request<TestItem>(u"sms/history"_s, "GET")));
    for (const auto& load : loads) {
        QTRY_VERIFY(load->isDone());
        QCOMPARE(load->result().error().text(), u"The server's reply was too large."_s);
    }
}

void tst_apiclient::limitPerEndpoint_data()
{
    // Size is records times recordBytes. For the accepted rows that product must fit the
    // endpoint's limit: a million messages of 320 bytes are 320,000,000 bytes.
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("records");  // of the list at its usual size on the wire
    QTest::addColumn<qint64>("recordBytes");
    QTest::addColumn<bool>("accepted");

    // Each list's largest realistic size; 8 MiB for every other reply.
    QTest::newRow("a million messages") << u"sms/history"_s << qint64(1'000'000) << qint64(320) << true;
    QTest::newRow("a million contacts") << u"contacts"_s << qint64(1'000'000) << qint64(80) << true;
    // 13,000,000 bytes is already past the general 8 MiB (8,388,608), so this row passes only if a
    // path with a group id has a larger limit of its own.
    QTest::newRow("a group of a million") << u"contact-groups/12"_s << qint64(1'000'000) << qint64(13) << true;
    QTest::newRow("a million groups") << u"contact-groups"_s << qint64(1'000'000) << qint64(120) << true;
    QTest::newRow("a million sender IDs") << u"sender-ids"_s << qint64(1'000'000) << qint64(450) << true;
    QTest::newRow("a million sub-users") << u"system-users"_s << qint64(1'000'000) << qint64(300) << true;
    QTest::newRow("a million commissions") << u"referral/commissions"_s << qint64(1'000'000) << qint64(250) << true;
    QTest::newRow("a million notifications") << u"notifications"_s << qint64(1'000'000) << qint64(220) << true;
    QTest::newRow("an overview past 8 MiB") << u"dashboard/overview"_s << qint64(1) << qint64(8 * 1024 * 1024 + 1)
                                           << false;
    // One byte over 8 MiB. The larger limit belongs to a single id after the slash; a further
    // segment, or nothing at all as in the next row, falls back to the general one.
    QTest::newRow("an id that is no id") << u"contact-groups/12/x"_s << qint64(1) << qint64(8 * 1024 * 1024 + 1)
                                         << false;
    QTest::newRow("no id at all") << u"contact-groups/"_s << qint64(1) << qint64(8 * 1024 * 1024 + 1) << false;
}

// What the portal may send each endpoint: refused on the head when the
// announced length is past it, read otherwise.
void tst_apiclient::limitPerEndpoint()
{
    QFETCH(QString, path);
    QFETCH(qint64, records);
    QFETCH(qint64, recordBytes);
    QFETCH(bool, accepted);

    const qint64 bytes = records * recordBytes;
    // The accepted sizes are checked by arithmetic alone, as sending hundreds of megabytes per row
    // would be slow. Only the refused rows go on to a real request.
    QCOMPARE(APIClient::replyLimit(path) >= bytes, accepted);
    if (accepted)
        return;
    FakePortal portal;
    portal.route("GET", path.toUtf8(), Reply::stream(200, QByteArray(64 * 1024, ' '), bytes, true));
    APIClient api(portal.baseURL());
    const auto result = QCoro::waitFor(api.request<TestItem>(path, "GET"));
    QVERIFY(!result);
    QCOMPARE(result.error().text(), u"The server's reply was too large."_s);
    // Less than half of the body may have gone out, here 4,194,304 bytes, which shows that the
    // client did not read up to the limit before it gave up.
    QVERIFY2(portal.bytesStreamed() < bytes / 2, QByteArray::number(portal.bytesStreamed()));
}

void tst_apiclient::longReplyIsReadOnThePool_data()
{
    QTest::addColumn<qint64>("poolFrom");
    QTest::addColumn<bool>("onPool");
    // The body served is 19 bytes long: below 1024 it is read in place, and past 8 it goes to the
    // pool.
    QTest::newRow("short: at once") << qint64(1024) << false;
    QTest::newRow("long: on the pool") << qint64(8) << true;
}

// A reply past the threshold is read on another thread while the window's
// goes on; a short one at once.
void tst_apiclient::longReplyIsReadOnThePool()
{
    QFETCH(qint64, poolFrom);
    QFETCH(bool, onPool);

    FakePortal portal;
    portal.route("GET", "contacts", Reply::json(200, R"([{"id":1},{"id":2}])"));
    APIClient api(portal.baseURL());
    // Read before the override, so the test also pins the default a new client starts with.
    QCOMPARE(api.poolDecodeBytes(), APIClient::defaultPoolDecodeBytes);
    api.setPoolDecodeBytes(poolFrom);
    const auto probe = QCoro::waitFor(api.request<ThreadProbe>(u"contacts"_s, "GET"));
    QVERIFY(probe);
    QCOMPARE(probe->readOn != QThread::currentThread(), onPool);

    // The same path to the records of a list.
    const auto list = QCoro::waitFor(api.request<QList<TestItem>>(u"contacts"_s, "GET"));
    QVERIFY(list);
    QCOMPARE(list->size(), 2);
    QCOMPARE(list->last().id, 2);
}

// The owner goes while its reply is read: the reading is told to stop, and
// the request ends as cancelled, its waiter untouched.
void tst_apiclient::ownerDestroyedWhileReading()
{
    FakePortal portal;
    portal.route("GET", "contacts", Reply::json(200, R"([{"id":1}])"));
    APIClient api(portal.baseURL());
    // Sends even this short reply to the pool. Read in place, the probe would block the test's
    // thread for good.
    api.setPoolDecodeBytes(1);
    QSemaphore started;
    QSemaphore hold;
    ThreadProbe::started = &started;
    ThreadProbe::hold = &hold;
    auto* owner = new QObject;

    Pending load(api.request<ThreadProbe>(u"contacts"_s, "GET", {}, {}, owner));
    // available() looks without taking, and turns 1 once the probe has begun. Deleting the owner
    // any earlier could cancel the request before its decoding starts.
    QTRY_COMPARE(started.available(), 1);
    // The order matters: the probe is still parked in hold.acquire(), so the stop flag must be set
    // by this delete alone. Releasing first would let the probe read the flag too early.
    delete owner;
    hold.release();
    QTRY_VERIFY(load.isDone());
    // The semaphores are locals: pointers left set would lead a later ThreadProbe request to
    // destroyed objects.
    ThreadProbe::started = nullptr;
    ThreadProbe::hold = nullptr;
    QVERIFY(!load.result());
    QVERIFY(load.result().error().isCancelled());
}

// Qt's own buffer takes whatever the connection brings and tells the reader
// only when the flow pauses: a fast server would fill memory first.
void tst_apiclient::fastServerIsHeldBack()
{
    constexpr qint64 MiB = 1024 * 1024;
    FastStreamServer server(512 * MiB);
    APIClient api(server.baseURL());
    api.setMaxReplyBytes(4 * MiB);

    const auto result = QCoro::waitFor(api.request<TestItem>(u"sms/history"_s, "GET"));
    QVERIFY(!result);
    QCOMPARE(result.error().text(), u"The server's reply was too large."_s);
    QTRY_VERIFY(server.isDone());
    // The server offers 512 MiB and the limit is 4 MiB. The bound of 64 MiB allows for data in
    // buffers on both sides, yet fails if reading runs on unchecked.
    QVERIFY2(server.bytesSent() < 64 * MiB, QByteArray::number(server.bytesSent()));
}

// Qt sends a request again by itself when the connection closes before a
// reply; the portal may already have sent the SMS.
void tst_apiclient::postIsSentOnce()
{
    FakePortal portal;
    portal.route("POST", "sms/send-transactional", Reply::hangUp());
    APIClient api(portal.baseURL());

    const auto result = QCoro::waitFor(api.post<TestItem>(u"sms/send-transactional"_s, {{u"message"_s, u"Hi"_s}}));
    QVERIFY(!result);
    QCOMPARE(result.error().kind(), APIError::Kind::Network);
    QVERIFY(result.error().isOutcomeUnknown());
    QTRY_COMPARE(portal.openConnections(), 0);
    QCOMPARE(portal.requests().size(), 1);
    // A repeat by Qt would need a new connection, as the portal closed the first, so this catches
    // one even if no full request was recorded.
    QCOMPARE(portal.connectionCount(), 1);
}

// A redirect asks for the body again: that is no second send.
void tst_apiclient::postRedirectCarriesItsBody()
{
    FakePortal portal;
    // 307 keeps method and body across the redirect, where a 302 after a POST is commonly followed
    // with a GET.
    portal.route("POST", "old", Reply::redirect(307, "/api/pulse/new"));
    portal.route("POST", "new", Reply::json(200, R"({"id":5})"));
    APIClient api(portal.baseURL());

    QCOMPARE(describe(QCoro::waitFor(api.post<TestItem>(u"old"_s, {{u"a"_s, u"b"_s}}))), u"item 5"_s);
    QCOMPARE(portal.requests().size(), 2);
    QCOMPARE(portal.requests().last().path, QByteArray("/api/pulse/new"));
    QCOMPARE(portal.requests().last().body, QByteArray(R"({"a":"b"})"));
}

void tst_apiclient::outcomeUnknownOnlyAfterTheWholeRequest_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<qint64>("messageBytes");
    QTest::addColumn<bool>("listening");
    // True where the whole request went out and no usable reply came back: the portal may have
    // acted on it, so the user can't simply be told that it failed.
    QTest::addColumn<bool>("unknown");

    QTest::newRow("hung up after the request") << Reply::hangUp() << qint64(10) << true << true;
    QTest::newRow("reply cut mid-body") << Reply::closeMidBody(200, R"({"id":1})") << qint64(10) << true << true;
    QTest::newRow("no answer in time") << Reply::noReply() << qint64(10) << true << true;
    // 2048 bytes against the limit of 1024 set in the test. The status was 200, but the reply is
    // thrown away, so what the portal did stays open.
    QTest::newRow("reply too large") << Reply::json(200, QByteArray(2048, ' ')) << qint64(10) << true << true;
    // The portal leaves while a large body is still on its way.
    QTest::newRow("hung up before the body arrived") << Reply::hangUpEarly() << qint64(32 * 1024 * 1024) << true
                                                     << false;
    QTest::newRow("nothing listening") << Reply::json(200, R"({"id":1})") << qint64(10) << false << false;
    // A 500 is an answer: the outcome counts as known, and the error need not be of the Network
    // kind.
    QTest::newRow("server error") << Reply::json(500, "{}") << qint64(10) << true << false;
}

void tst_apiclient::outcomeUnknownOnlyAfterTheWholeRequest()
{
    QFETCH(Reply, reply);
    QFETCH(qint64, messageBytes);
    QFETCH(bool, listening);
    QFETCH(bool, unknown);

    FakePortal portal;
    portal.route("POST", "sms/send-transactional", reply);
    if (!listening)
        portal.stopListening();
    APIClient api(portal.baseURL());
    // Only the silent portal gets the short timeout. With 150 ms elsewhere, a slow machine could
    // time out during the 32 MiB body and end that row for the wrong reason.
    api.setTimeout(reply.kind == Reply::Kind::NoReply ? 150ms : 10s);
    api.setMaxReplyBytes(1024);

    const StringMap body{{u"message"_s, QString(messageBytes, u'x')}};
    const auto result = QCoro::waitFor(api.post<TestItem>(u"sms/send-transactional"_s, body));
    QVERIFY(!result);
    QCOMPARE(result.error().isOutcomeUnknown(), unknown);
    if (unknown)
        QCOMPARE(result.error().kind(), APIError::Kind::Network);
    QTRY_COMPARE(portal.openConnections(), 0);
    // Not exactly one: with nothing listening no request arrives, and a hang-up before the body is
    // in may leave none recorded.
    QVERIFY(portal.requests().size() <= 1);
}

void tst_apiclient::ownerDestroyedCancels()
{
    FakePortal portal;
    portal.route("GET", "me", Reply::noReply());
    APIClient api(portal.baseURL());
    auto* owner = new QObject;

    Pending load(api.request<TestItem>(u"me"_s, "GET", {}, {}, owner));
    // Waits until the portal has the request, so that the delete below hits one in flight and not
    // one still to be sent.
    QTRY_COMPARE(portal.requests().size(), 1);
    QVERIFY(!load.isDone());
    delete owner;

    QTRY_VERIFY(load.isDone());
    QVERIFY(!load.result());
    QVERIFY(load.result().error().isCancelled());
    QTRY_COMPARE(portal.openConnections(), 0);
}

// The first 401 ends the session and takes the pages with it while the other
// replies are on their way: each ends once. An abort on top of an error that
// Qt's network thread has already sent would be a second report.
void tst_apiclient::ownerDestroyedAsRepliesArrive()
{
    FakePortal portal;
    portal.route("GET", "me", Reply::json(401, "{}"));
    APIClient api(portal.baseURL());
    auto* owner = new QObject;
    // exchange() clears the pointer before the delete runs, so a further 401 that calls the hook
    // deletes null, which does nothing. The capture is by reference, so the test sees the null at
    // the end.
    api.onUnauthorized = [&owner] { delete std::exchange(owner, nullptr); };
    QList<std::shared_ptr<Pending<APIResult<TestItem>>>> loads;
    for (int i = 0; i < 20; ++i)
        loads.append(std::make_shared<Pending<APIResult<TestItem>>>(api.request<TestItem>(u"me"_s, "GET", {}, {}, owner)));
    int cancelled = 0;
    for (const auto& load : loads) {
        QTRY_VERIFY(load->isDone());
        const APIError& error = load->result().error();
        // Which loads get which error depends on timing: a reply handled before the owner went is
        // Unauthorized, the rest are cancelled.
        QVERIFY(error.isCancelled() || error.kind() == APIError::Kind::Unauthorized);
        cancelled += error.isCancelled();
    }
    QVERIFY(!owner);
    // At least one request was still open when the owner went; without that the test would not
    // have reached the case it is for.
    QVERIFY(cancelled > 0);
}

void tst_apiclient::destroyedWaiterIsNeverTouched_data()
{
    QTest::addColumn<bool>("ownsRequest");
    QTest::addColumn<Reply>("reply");

    // With an owner, the delete itself ends the request. The rows without one need a reply, held
    // back by 100 ms so that the waiter is gone before it arrives.
    QTest::newRow("owner: aborted") << true << Reply::noReply();
    QTest::newRow("no owner: reply comes later") << false << Reply::json(200, R"({"id":1})").after(100ms);
    QTest::newRow("no owner: 401 comes later") << false << Reply::json(401, "{}").after(100ms);
}

void tst_apiclient::destroyedWaiterIsNeverTouched()
{
    QFETCH(bool, ownsRequest);
    QFETCH(Reply, reply);

    FakePortal portal;
    portal.route("GET", "me", reply);
    APIClient api(portal.baseURL());
    int hookCalls = 0;
    api.onUnauthorized = [&hookCalls] { ++hookCalls; };
    int resumed = 0;

    auto* waiter = new Waiter(api);
    // The returned task is dropped and the coroutine runs on by itself, which is why its counter
    // lives in this function and not in the waiter.
    waiter->load(ownsRequest ? waiter : nullptr, &resumed);
    QTRY_COMPARE(portal.requests().size(), 1);
    delete waiter;

    // Exactly one resumption, after the waiter's death: the coroutine woke, found its QPointer
    // null and left without writing m_loaded.
    QTRY_COMPARE(resumed, 1);
    QTRY_COMPARE(portal.openConnections(), 0);
}

void tst_apiclient::connectedReceiverDestroyedIsNotCalled()
{
    FakePortal portal;
    portal.route("GET", "me", Reply::json(200, R"({"id":1})").after(100ms));
    APIClient api(portal.baseURL());
    auto* receiver = new Waiter(api);
    bool ended = false;
    int calls = 0;

    // Pointers come in as parameters, not captures: a coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object and are lost if that goes first.
    auto request = [](APIClient* api, bool* ended) -> QCoro::Task<APIResult<TestItem>> {
        auto result = co_await api->request<TestItem>(u"me"_s, "GET");
        *ended = true;
        co_return result;
    };
    // The receiver is the context of the connection, and the callback writes through a raw pointer
    // to it, so a call after its delete would write to freed memory.
    QCoro::connect(request(&api, &ended), receiver, [receiver, &calls](const APIResult<TestItem>& result) {
        ++calls;
        receiver->m_loaded = result.has_value();
    });
    QTRY_COMPARE(portal.requests().size(), 1);
    delete receiver;

    // The reply arrives, ends the request, and finds no one to tell.
    QTRY_VERIFY(ended);
    // Checked only after the request has ended, as a count of 0 while the reply is still on its
    // way would prove nothing.
    QCOMPARE(calls, 0);
}

void tst_apiclient::destroyingClientEndsItsRequests()
{
    FakePortal portal;
    portal.route("GET", "me", Reply::noReply());
    auto* api = new APIClient(portal.baseURL());

    Pending load(api->request<TestItem>(u"me"_s, "GET"));
    QTRY_COMPARE(portal.requests().size(), 1);
    delete api;

    // A plain check, not a polling one: the destructor itself must end the request, with no turn
    // of the event loop in between.
    QVERIFY(load.isDone());
    QVERIFY(load.result().error().isCancelled());
}

void tst_apiclient::sharedClientUsesBuildAddress()
{
    APIClient& shared = APIClient::shared();
    // Two calls must give the same object. The test only reads from it and sends nothing, as its
    // address is the one built in and not a fake portal.
    QCOMPARE(&shared, &APIClient::shared());
    QCOMPARE(shared.baseURL(), QUrl(QString::fromUtf8(portalBaseURL)));
    QVERIFY(shared.baseURL().isValid());
}

// Supplies main() with a QCoreApplication, enough for the event loop and network without a
// display. The moc include after it is needed because a Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(tst_apiclient)
#include "tst_apiclient.moc"
