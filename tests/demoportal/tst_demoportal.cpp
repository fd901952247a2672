/*
 * Drives a demo portal over real HTTP and checks status codes, JSON bodies and the state left
 * behind. Each test calls start(), which builds a portal on the test's own clock, then takes a
 * token and sends requests through call(), upload() or postForm(), which all end in finish(). One
 * test uses a bare socket instead, to watch the connection. init() resets the clock and cleanup()
 * drops the portal, so no test sees another's data. State is read both through the API and
 * directly from the portal, to catch a reply that claims more than was done.
 */
#include "demo-portal/DemoPortal.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

// What is left of a reply once its QNetworkReply is gone. A request that finishes without an HTTP
// status, such as a refused connection, has status 0, as opposed to -1 for no reply in time.
struct HttpResult
{
    int status = -1;            // -1: no reply in time
    QByteArray body;
    QByteArray contentType;

    // An empty body, broken JSON and a bare value such as null all come out as a null value here.
    // Tests that must tell these apart look at body.
    QJsonValue json() const
    {
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        return doc.isObject() ? QJsonValue(doc.object()) : doc.isArray() ? QJsonValue(doc.array()) : QJsonValue();
    }
    // Anything that is not an object gives an empty one, so chained value() calls go on without a
    // check and the comparison at the end fails instead.
    QJsonObject object() const { return json().toObject(); }
};

} // namespace

class TestDemoPortal : public QObject
{
    Q_OBJECT

private:
    QNetworkAccessManager m_network;
    // The time the portal sees. Tests move it by hand in place of waiting. It is declared before
    // m_portal, so it outlives the portal whose clock reads it.
    QDateTime m_now;
    std::unique_ptr<DemoPortal> m_portal;

    // Whatever options a test passes, the clock is replaced with one that reads m_now at each
    // call, so later changes to m_now reach the running portal. A failed QVERIFY here marks the
    // test as failed but returns only from start().
    void start(DemoPortalOptions options = {})
    {
        options.clock = [this] { return m_now; };
        m_portal = std::make_unique<DemoPortal>(options);
        QVERIFY(m_portal->listen() != 0);
    }

    // Waits for the reply and takes it over: it is scheduled for deletion here, so callers must
    // not touch it afterwards.
    HttpResult finish(QNetworkReply* reply)
    {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        HttpResult result;
        // A reply that has already finished sends no further signal, so isFinished() is asked
        // first. Otherwise wait() runs the event loop until the signal or the time limit, and
        // after the limit the result keeps its status of -1.
        if (reply->isFinished() || finished.wait(PellixTest::patienceMs)) {
            result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            result.body = reply->readAll();
            result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        }
        reply->deleteLater();
        return result;
    }

    // The path is joined as text, so it may carry a query: "dashboard/chart?days=7" arrives with
    // days as a parameter. It must not start with a slash, as one is added here.
    QNetworkRequest apiRequest(const QString& path, const QString& token) const
    {
        QNetworkRequest request(QUrl(m_portal->baseUrl().toString() + QLatin1Char('/') + path));
        request.setRawHeader("Accept", "application/json");
        // Without a token the header is left out altogether, which is how the tests make a request
        // from someone not signed in.
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        return request;
    }

    // Sends JSON for methods other than GET and DELETE, even when no body was given: a plain POST
    // carries {}. For GET and DELETE a passed body is ignored.
    HttpResult call(const QByteArray& method, const QString& path, const QString& token = {},
                    const QJsonObject& body = {})
    {
        QNetworkRequest request = apiRequest(path, token);
        QByteArray data;
        if (method != "GET" && method != "DELETE") {
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            data = QJsonDocument(body).toJson(QJsonDocument::Compact);
        }
        return finish(m_network.sendCustomRequest(request, method, data));
    }

    // Builds a form with the text fields first and the file last. QNetworkAccessManager adds the
    // multipart content type and its boundary when posting.
    HttpResult upload(const QString& path, const QString& token, const QList<QPair<QString, QString>>& fields,
                      const QString& fileField, const QString& fileName, const QByteArray& data)
    {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [name, value] : fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
            part.setBody(value.toUtf8());
            multipart->append(part);
        }
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(fileField, fileName));
        // The same type is sent for every file name, so a refused .xlsx cannot be down to this
        // header.
        file.setHeader(QNetworkRequest::ContentTypeHeader, "text/csv");
        file.setBody(data);
        multipart->append(file);
        QNetworkReply* reply = m_network.post(apiRequest(path, token), multipart);
        // The parts have to live until they are sent. As a child of the reply, the multipart is
        // deleted along with it after finish().
        multipart->setParent(reply);
        return finish(reply);
    }

    // A form post to the public sending API, as the shop plugin makes it.
    HttpResult postForm(const QString& path, const QList<QPair<QString, QString>>& fields)
    {
        QByteArrayList form;
        // Form encoding writes a space as "+". A real plus has become %2B by then, so the two
        // cannot be mixed up: "Hi Ann" gives "Hi+Ann" and "+94" gives "%2B94". An ampersand inside
        // a value becomes %26 and does not start a new field.
        for (const auto& [key, value] : fields)
            form.append(key.toUtf8() + '=' + QUrl::toPercentEncoding(value).replace("%20", "+"));
        // These paths start from webBaseUrl(), unlike those in apiRequest(), which are relative to
        // baseUrl().
        QNetworkRequest request(QUrl(m_portal->webBaseUrl().toString() + QLatin1Char('/') + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        return finish(m_network.post(request, form.join('&')));
    }

    // The demo user's token after password and one-time code.
    QString signInOverHttp()
    {
        // The token handed out at login stays the same; confirming the code is what opens the API
        // to it. Nothing is checked here, so a failed sign-in shows up at the caller's next
        // request.
        const HttpResult login = call("POST", QStringLiteral("login"), {},
                                      {{"username", "demo"}, {"password", "demo1234"}});
        const QString token = login.object().value("token").toString();
        call("POST", QStringLiteral("verify-otp"), token, {{"otp", "123456"}});
        return token;
    }

private slots:
    // Qt Test runs this before each test and each data row, so changes a row makes to the clock do
    // not reach the next one.
    void init()
    {
        m_now = QDateTime(QDate(2025, 3, 7), QTime(14, 10));
    }

    // Runs after each test or row, even a failed one.
    void cleanup()
    {
        m_portal.reset();
    }

    void signInFlow()
    {
        start();
        QCOMPARE(call("POST", "login", {}, {{"username", "demo"}, {"password", "wrong"}}).status, 401);

        const HttpResult login = call("POST", "login", {}, {{"username", "demo"}, {"password", "demo1234"}});
        QCOMPARE(login.status, 200);
        QCOMPARE(login.object().value("otp_required"), QJsonValue(true));
        const QString token = login.object().value("token").toString();
        QVERIFY(!token.isEmpty());

        // The token opens nothing but the code steps until the code is confirmed.
        QCOMPARE(call("GET", "me", token).status, 401);
        QCOMPARE(call("POST", "resend-otp", token).status, 200);
        const HttpResult wrong = call("POST", "verify-otp", token, {{"otp", "000000"}});
        // A wrong code is a normal reply with status false in its body, whereas a wrong password
        // above gets a 401. The token survives it, as the next line confirms the right code with
        // the same one.
        QCOMPARE(wrong.status, 200);
        QCOMPARE(wrong.object().value("status"), QJsonValue(false));
        QCOMPARE(call("POST", "verify-otp", token, {{"otp", "123456"}}).object().value("status"), QJsonValue(true));

        const HttpResult me = call("GET", "me", token);
        QCOMPARE(me.status, 200);
        QCOMPARE(me.object().value("id"), QJsonValue(10234));
        QCOMPARE(me.object().value("username"), QJsonValue("demo"));
        QCOMPARE(call("GET", "account-status", token).object().value("status"), QJsonValue("approved"));
        QCOMPARE(call("GET", "dashboard/overview", token).status, 200);

        QCOMPARE(call("POST", "logout", token).status, 200);
        // Logging out ends the token itself, so the same request that worked a moment ago is
        // refused.
        QCOMPARE(call("GET", "me", token).status, 401);
    }

    void signInWithoutCode()
    {
        DemoPortalOptions options;
        options.otpRequired = false;
        start(options);
        const HttpResult login = call("POST", "login", {}, {{"username", "demo"}, {"password", "demo1234"}});
        QCOMPARE(login.object().value("otp_required"), QJsonValue(false));
        // With the code step switched off, the login token opens the API straight away.
        QCOMPARE(call("GET", "me", login.object().value("token").toString()).status, 200);
    }

    // Rows without a token and rows with an unknown one expect the same refusal, for reading,
    // sending and even logging out.
    void refusedWithoutToken_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        QTest::newRow("me, none") << QByteArray("GET") << "me" << QString();
        QTest::newRow("overview, none") << QByteArray("GET") << "dashboard/overview" << QString();
        QTest::newRow("send, unknown") << QByteArray("POST") << "sms/send-transactional" << "not-a-token";
        QTest::newRow("invoice, unknown") << QByteArray("GET") << "sender-id-fees/invoices/3" << "not-a-token";
        QTest::newRow("logout, none") << QByteArray("POST") << "logout" << QString();
    }

    void refusedWithoutToken()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, token);
        start();
        // The POST rows send {} and so lack their fields too. Getting 401 and not 422 shows that
        // the token is checked before the fields.
        const HttpResult result = call(method, path, token);
        QCOMPARE(result.status, 401);
        QVERIFY(result.object().value("message").isString());
    }

    void lockedAccount_data()
    {
        QTest::addColumn<DemoApproval>("approval");
        QTest::addColumn<QString>("status");
        QTest::newRow("pending") << DemoApproval::Pending << "pending";
        QTest::newRow("rejected") << DemoApproval::Rejected << "rejected";
    }

    // An account that is not approved can still sign in and ask who and what state it is. Other
    // pages are refused with 403, and that refusal names the account's state, so a client can tell
    // it from a missing session.
    void lockedAccount()
    {
        QFETCH(DemoApproval, approval);
        QFETCH(QString, status);
        DemoPortalOptions options;
        options.approval = approval;
        start(options);
        const QString token = signInOverHttp();

        QCOMPARE(call("GET", "me", token).status, 200);
        const QJsonObject accountStatus = call("GET", "account-status", token).object();
        QCOMPARE(accountStatus.value("status").toString(), status);
        // Only a rejected account has a reason as text; a pending one must not show any.
        QCOMPARE(accountStatus.value("rejection_reason").isString(), approval == DemoApproval::Rejected);

        const HttpResult page = call("GET", "dashboard/overview", token);
        QCOMPARE(page.status, 403);
        QCOMPARE(page.object().value("account_status").toString(), status);
    }

    void brokenRules_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("field");
        // A send that breaks no rule. Each send row below changes one field of a copy, so the
        // error can only come from that field.
        const QJsonObject send{{"phone_number", "0771234567"}, {"sender_id", "2"}, {"message", "Hello"}};
        auto with = [&](const char* key, const QString& value) { QJsonObject o = send; o.insert(key, value); return o; };
        QTest::newRow("invalid number") << "sms/send-transactional" << with("phone_number", "0731234567") << "phone_number";
        QTest::newRow("empty message") << "sms/send-transactional" << with("message", "") << "message";
        // Five pages of 160 characters hold 800, so 801 characters need a sixth page, one more
        // than is allowed.
        QTest::newRow("six pages") << "sms/send-transactional" << with("message", QString(160 * 5 + 1, 'a')) << "message";
        QTest::newRow("promotional sender on transactional")
            << "sms/send-transactional" << with("sender_id", "3") << "sender_id";
        QTest::newRow("contact number") << "contacts" << QJsonObject{{"phone_number", "12345"}} << "phone_number";
        QTest::newRow("sub-user without fields") << "system-users" << QJsonObject{{"name", "Ann"}} << "email";
        QTest::newRow("transfer below minimum") << "referral/transfer" << QJsonObject{{"amount", "10.00"}} << "amount";
    }

    void brokenRules()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, field);
        DemoPortalOptions options;
        // Keeps the account's seats free, as a full account also answers 422 and would hide the
        // missing field.
        options.subUsers = 0;
        start(options);
        const double balance = m_portal->state().balance;
        const HttpResult result = call("POST", path, m_portal->signIn(), body);
        QCOMPARE(result.status, 422);
        QVERIFY(result.object().value("message").isString());
        // The errors are keyed by field and hold a list of messages. If the key is missing, the
        // whole body is printed.
        QVERIFY2(result.object().value("errors").toObject().value(field).isArray(), result.body.constData());
        // A refused request must not cost anything.
        QCOMPARE(m_portal->state().balance, balance);
    }

    void sendLowersBalanceAndShowsInHistory()
    {
        start();
        const QString token = m_portal->signIn();
        const double before = m_portal->state().balance;
        // Read before sending, as the sample data already has messages for today.
        const qint64 today = call("GET", "dashboard/overview", token).object().value("total_day_sms_count").toInteger();

        const HttpResult sent = call("POST", "sms/send-promotional", token,
                                     {{"phone_number", "+94761234567"}, {"sender_id", "3"}, {"message", "Sale today"}});
        QCOMPARE(sent.status, 200);
        QCOMPARE(sent.object().value("success"), QJsonValue(true));
        // Looked at before any further call, while this request is still the newest in the
        // portal's log.
        const PortalRequest& received = m_portal->requests().last();
        // The log holds the full path, including the part that baseUrl() puts in front of it.
        QCOMPARE(received.path, QStringLiteral("api/pulse/sms/send-promotional"));
        QCOMPARE(received.bearerToken(), token);
        QCOMPARE(received.jsonObject().value("message").toString(), QStringLiteral("Sale today"));
        // Rounded like a money amount, since subtracting 0.87 from a double can leave a tiny
        // binary remainder. The billing reply gives the same figure as text with two decimals.
        QCOMPARE(m_portal->state().balance, roundMoney(before - 0.87));
        QCOMPARE(call("GET", "billing", token).object().value("balance").toString(),
                 QString::number(before - 0.87, 'f', 2));

        // The history starts with the newest message, so the one just sent comes first. It shows
        // the sender's name although the request gave the id 3.
        const QJsonObject newest = call("GET", "sms/history", token).json().toArray().first().toObject();
        QCOMPARE(newest.value("phone_number").toString(), QStringLiteral("+94761234567"));
        QCOMPARE(newest.value("sender_id").toString(), QStringLiteral("SPICEDEALS"));
        QCOMPARE(newest.value("status").toString(), QStringLiteral("Sent"));
        QCOMPARE(call("GET", "dashboard/overview", token).object().value("total_day_sms_count").toInteger(), today + 1);

        // The handset's report arrives a few seconds later.
        m_now = m_now.addSecs(10);
        // No real time passes: moving the clock on by 10 seconds is enough for the next request to
        // see the report.
        const QJsonObject reported = call("GET", "sms/history", token).json().toArray().first().toObject();
        QCOMPARE(reported.value("status").toString(), QStringLiteral("Delivered"));
        QVERIFY(reported.value("final_status_time").isDouble());
    }

    // One table for both sending paths. Rows that expect 403 or 422 each spoil one thing in an
    // otherwise valid request, and the expected status tells which rule caught it.
    void publicSendingApi_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");         // "right": the account's key
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QTime>("at");
        QTest::addColumn<double>("balance");      // -1: the sample balance
        QTest::addColumn<int>("status");

        const QTime noon(12, 0);
        QTest::newRow("sent") << "api/sms/send" << "right" << "LANKASPICE" << "+94771234567" << noon << -1.0 << 200;
        QTest::newRow("promotional, in the window") << "api/sms/sendpromo" << "right" << "SPICEDEALS" << "0771234567"
                                                    << noon << -1.0 << 200;
        QTest::newRow("wrong key") << "api/sms/send" << "wrong" << "LANKASPICE" << "0771234567" << noon << -1.0 << 401;
        QTest::newRow("sender of the other kind") << "api/sms/send" << "right" << "SPICEDEALS" << "0771234567" << noon
                                                  << -1.0 << 403;
        QTest::newRow("sender not active") << "api/sms/send" << "right" << "SPICEMART" << "0771234567" << noon << -1.0
                                           << 403;
        // One minute past the end of the window. The noon row with the same path, sender and
        // number is accepted, so the time alone causes the refusal.
        QTest::newRow("promotional after 20:00") << "api/sms/sendpromo" << "right" << "SPICEDEALS" << "0771234567"
                                                 << QTime(20, 1) << -1.0 << 403;
        QTest::newRow("landline") << "api/sms/send" << "right" << "LANKASPICE" << "0112345678" << noon << -1.0 << 422;
        QTest::newRow("no number") << "api/sms/send" << "right" << "LANKASPICE" << "" << noon << -1.0 << 422;
        QTest::newRow("balance short") << "api/sms/send" << "right" << "LANKASPICE" << "0771234567" << noon << 0.5
                                       << 422;
    }

    // The sending API of the developer page and the shop plugin: form fields
    // with the account's user id and key; what it sends joins the history.
    void publicSendingApi()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QString, sender);
        QFETCH(QString, to);
        QFETCH(QTime, at);
        QFETCH(double, balance);
        QFETCH(int, status);
        // Set before start(), so the portal is built at the row's time as well as asked at it.
        m_now.setTime(at);
        start();
        PortalState& state = m_portal->state();
        // Replaced before the value is remembered below, so the comparisons start from the row's
        // balance.
        if (balance >= 0)
            state.balance = balance;
        const double before = state.balance;
        const qsizetype messages = state.messages.size();
        // The text contains #, a comma, brackets and an ampersand, characters that would cut or
        // change it if either side got the form encoding wrong.
        const QString text = QStringLiteral("Hi Ann, your order #1007 (LKR 1,250.50) is on its way & paid.");

        const HttpResult reply = postForm(path, {{"api_key", key == "right" ? state.apiKey : key},
                                                 {"user_id", QString::number(state.apiUserId)},
                                                 {"sender_id", sender},
                                                 {"to", to},
                                                 {"message", text}});
        QCOMPARE(reply.status, status);
        const QJsonObject body = reply.object();
        // A refusal has to leave both the history and the balance as they were. The checks after
        // this block apply to accepted messages only.
        if (status != 200) {
            QCOMPARE(body.value("status"), QJsonValue("error"));
            QVERIFY(!body.value("message").toString().isEmpty());
            QCOMPARE(state.messages.size(), messages);
            QCOMPARE(state.balance, before);
            return;
        }
        QCOMPARE(body.value("status"), QJsonValue("success"));
        QCOMPARE(state.messages.size(), messages + 1);
        const DemoMessage& sent = state.messages.last();
        // The reference given to the caller has to be the one stored with the message, so the
        // caller can look it up later.
        QCOMPARE(body.value("serverRef").toString(), sent.refId);
        QCOMPARE(sent.text, text);
        // The number is kept as it was posted, with +94 in one row and with a leading 0 in the
        // other.
        QCOMPARE(sent.phone, to);
        QCOMPARE(sent.senderName, sender);
        QVERIFY(state.balance < before);

        // The balance call takes the same key and user id, and wraps its figure in a result object
        // as text with two decimals.
        const HttpResult account = postForm("api/sms/balance", {{"api_key", state.apiKey},
                                                                {"user_id", QString::number(state.apiUserId)}});
        QCOMPARE(account.status, 200);
        QCOMPARE(account.object().value("result").toObject().value("account_balance"),
                 QJsonValue(QString::number(state.balance, 'f', 2)));
    }

    // Here a short balance is a normal 200 reply with success false, while the public sending API
    // answers 422 for the same case.
    void sendRefusedWithoutBalance()
    {
        start();
        m_portal->state().balance = 0.5;
        const qsizetype messages = m_portal->state().messages.size();
        const HttpResult result = call("POST", "sms/send-transactional", m_portal->signIn(),
                                       {{"phone_number", "0771234567"}, {"sender_id", "2"}, {"message", "Hi"}});
        QCOMPARE(result.status, 200);
        QCOMPARE(result.object().value("success"), QJsonValue(false));
        QCOMPARE(m_portal->state().balance, 0.5);
        QCOMPARE(m_portal->state().messages.size(), messages);
    }

    // Follows a recharge from checkout to paid. The checkout reply supplies the order id, used for
    // the status path, and the address to which the payment outcome is posted.
    void cardRechargeCompletedOnPaymentPage()
    {
        start();
        const QString token = m_portal->signIn();
        const double before = m_portal->state().balance;
        const QJsonObject checkout = call("POST", "billing/recharge/web-checkout", token, {{"amount", "2500"}}).object();
        const QString orderId = checkout.value("fields").toObject().value("order_id").toString();
        QVERIFY(!orderId.isEmpty());
        const QString statusPath = QStringLiteral("billing/recharge/status/") + orderId;
        QCOMPARE(call("GET", statusPath, token).object().value("status").toString(), QStringLiteral("pending"));

        // The leading slash resolves the page against the site's root, outside the API path.
        const HttpResult page = finish(m_network.get(QNetworkRequest(m_portal->webBaseUrl().resolved(QUrl("/payhere-redirect.html")))));
        QCOMPARE(page.status, 200);
        QVERIFY(page.contentType.startsWith("text/html"));

        // What the page's "Mark as paid" button posts.
        QNetworkRequest pay(QUrl(checkout.value("checkout_url").toString()));
        pay.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        const QByteArray outcome = QJsonDocument(QJsonObject{{"order_id", orderId}, {"outcome", "paid"}}).toJson();
        // The first post settles the order and the second is refused with 409, so a repeated click
        // cannot add the money twice. The balance check below relies on this: it expects 2500
        // once.
        QCOMPARE(finish(m_network.post(pay, outcome)).status, 200);
        QCOMPARE(finish(m_network.post(pay, outcome)).status, 409);

        const QJsonObject status = call("GET", statusPath, token).object();
        QCOMPARE(status.value("status").toString(), QStringLiteral("paid"));
        QCOMPARE(status.value("gateway_status_code").toString(), QStringLiteral("2"));
        QCOMPARE(m_portal->state().balance, roundMoney(before + 2500));
        // An order id that was never opened gives a reply with found set to false.
        QCOMPARE(call("GET", "billing/recharge/status/RCH000", token).object().value("found"), QJsonValue(false));
    }

    // Covers how uploaded lists are read: a heading line, Windows line ends, dashes within a
    // number, a repeat, a number that is too short, and semicolons as separators.
    void contactListUploaded()
    {
        start();
        const QString token = m_portal->signIn();
        const qsizetype before = call("GET", "contacts", token).json().toArray().size();
        const HttpResult result = upload("contacts/bulk", token, {}, "contact_file", "numbers.csv",
                                         "phone\r\n0771112233\r\n077-111-2244\r\n0771112233\r\n12345\r\n");
        QCOMPARE(result.status, 200);
        QCOMPARE(result.object().value("success"), QJsonValue(true));
        const QJsonArray contacts = call("GET", "contacts", token).json().toArray();
        // Of the five lines, the heading, the repeat and 12345 add nothing, which leaves
        // 0771112233 and 0771112244. Bad lines are skipped without failing the upload.
        QCOMPARE(contacts.size(), before + 2);
        // The last number read is listed first, and its dashes are gone.
        QCOMPARE(contacts.first().toObject().value("phone_number").toString(), QStringLiteral("0771112244"));

        // The content is a valid number, so the refusal rests on the file name's ending.
        const HttpResult wrongType = upload("contacts/bulk", token, {}, "contact_file", "numbers.xlsx", "0771112255");
        QCOMPARE(wrongType.status, 422);
        QVERIFY(wrongType.object().value("errors").toObject().contains("contact_file"));

        const HttpResult group = upload("contact-groups/bulk", token, {{"name", "Trade fair"}}, "contact_file",
                                        "list.txt", "0701234567;0711234567");
        QCOMPARE(group.status, 200);
        const QJsonArray groups = call("GET", "contact-groups", token).json().toArray();
        // New groups go to the end of their list, unlike contacts, which are listed from the
        // front.
        QCOMPARE(groups.last().toObject().value("name").toString(), QStringLiteral("Trade fair"));
        QCOMPARE(groups.last().toObject().value("count"), QJsonValue(2));
    }

    void subUserCreatedThenEdited()
    {
        DemoPortalOptions options;
        // Leaves room for one more sub-user, so the first creation succeeds and the second one
        // finds no seat.
        options.subUsers = 1;
        start(options);
        const QString token = m_portal->signIn();
        QJsonObject details{{"name", "Ruwan Silva"}, {"email", "ruwan@example.com"}, {"username", "ruwan.s"},
                            {"phone", "0751234567"}, {"status", "Active"}, {"password", "secret1"},
                            {"confirmPassword", "secret1"}};
        QCOMPARE(call("POST", "system-users", token, details).status, 201);
        const QJsonObject created = call("GET", "system-users", token).json().toArray().last().toObject();
        QCOMPARE(created.value("username").toString(), QStringLiteral("ruwan.s"));

        // An edit goes through without the password pair, which creating a sub-user sends.
        details.remove("password");
        details.remove("confirmPassword");
        details.insert("status", "Deactivated");
        const QString path = QStringLiteral("system-users/%1").arg(created.value("id").toInteger());
        QCOMPARE(call("PUT", path, token, details).status, 200);
        QCOMPARE(call("GET", "system-users", token).json().toArray().last().toObject().value("status").toString(),
                 QStringLiteral("Deactivated"));

        // Two sub-users fill the account's seats.
        details.insert("username", "third");
        details.insert("email", "third@example.com");
        details.insert("password", "secret1");
        details.insert("confirmPassword", "secret1");
        // Username and email were changed and the password pair put back, so none of these is the
        // cause of the refusal.
        QCOMPARE(call("POST", "system-users", token, details).status, 422);
    }

    // An override replaces the reply for one method and path. Three kinds are set here: an error
    // with a JSON body, an empty raw body and a JSON null.
    void overriddenReplies()
    {
        start();
        const QString token = m_portal->signIn();
        m_portal->overrideReply("GET", "dashboard/overview", 500, QJsonObject{{"message", "Database down"}});
        m_portal->overrideRawReply("GET", "sms/history", 200, QByteArray());
        m_portal->overrideReply("GET", "referral", 200, QJsonValue::Null);

        // Sent without a token and still answered with the 500, so an override comes before the
        // token check.
        HttpResult overview = call("GET", "dashboard/overview", {});
        QCOMPARE(overview.status, 500);
        QCOMPARE(overview.object().value("message").toString(), QStringLiteral("Database down"));
        const HttpResult history = call("GET", "sms/history", token);
        QCOMPARE(history.status, 200);
        QVERIFY(history.body.isEmpty());
        // Compared as raw bytes, because json() would turn a broken body into null as well.
        QCOMPARE(call("GET", "referral", token).body, QByteArray("null"));
        // A neighbouring path without an override still gets its normal reply.
        QCOMPARE(call("GET", "dashboard/chart?days=7", token).status, 200);

        m_portal->clearOverride("GET", "dashboard/overview");
        // With the override gone, the token check applies again: 401 without a token and 200 with
        // one.
        QCOMPARE(call("GET", "dashboard/overview", {}).status, 401);
        QCOMPARE(call("GET", "dashboard/overview", token).status, 200);
        m_portal->clearOverrides();
        QCOMPARE(call("GET", "referral", token).object().value("referral_code").toString(), QStringLiteral("LSPICE25"));
    }

    void sampleDataIsDeterministicAndComplete()
    {
        start();
        const QString token = m_portal->signIn();
        const QByteArray history = call("GET", "sms/history", token).body;
        const QJsonArray messages = QJsonDocument::fromJson(history).array();
        QVERIFY(messages.size() > 3000);
        QSet<QString> statuses;
        for (const QJsonValue& m : messages)
            statuses.insert(m.toObject().value("status").toString());
        // Comparing whole sets demands that each of these states occurs in the sample data and
        // that no other one does.
        QCOMPARE(statuses, (QSet<QString>{"Delivered", "Sent", "Expired", "Undelivered", "Failed", "Rejected"}));

        QSet<QString> senderStatuses;
        for (const QJsonValue& s : call("GET", "sender-ids", token).json().toArray())
            senderStatuses.insert(s.toObject().value("status").toString());
        QCOMPARE(senderStatuses, (QSet<QString>{"active", "pending", "suspended", "rejected"}));

        QSet<QString> paths;
        // The menu is nested: each section has a list of menus, and each of those has a path. The
        // paths go into one set, so the check below does not depend on their order or section.
        for (const QJsonValue& section : call("GET", "my-menus", token).json().toArray()) {
            for (const QJsonValue& item : section.toObject().value("menus").toArray())
                paths.insert(item.toObject().value("path").toString());
        }
        for (const char* routed : {"/dashboard", "/finance/billings", "/sms/send", "/sms/schedule", "/sms/history",
                                   "/sender-ids", "/system-users", "/settings/sms-integrations", "/contacts",
                                   "/contacts/groups", "/analytics", "/referral-program"})
            QVERIFY2(paths.contains(QLatin1String(routed)), routed);
        // Several pages are needed for paging to have something to show.
        QVERIFY(call("GET", "referral/commissions?page=1", token).object().value("last_page").toInt() >= 3);

        // Same seed, same clock: the same data, apart from the freshly made keys.
        DemoPortal twin(DemoPortalOptions{.clock = [this] { return m_now; }});
        QVERIFY(twin.listen() != 0);
        // Built by hand because apiRequest() addresses m_portal. The twin also needs a token of
        // its own.
        QNetworkRequest request(QUrl(twin.baseUrl().toString() + QStringLiteral("/sms/history")));
        request.setRawHeader("Authorization", "Bearer " + twin.signIn().toUtf8());
        // Compares the bytes, so the order of the messages and of the fields has to match too.
        QCOMPARE(finish(m_network.get(request)).body, history);
    }

    void unknownPathIsJson404()
    {
        start();
        // Signed in, because without a token the answer could be a 401 that says nothing about the
        // path.
        const HttpResult result = call("GET", "no/such/thing", m_portal->signIn());
        QCOMPARE(result.status, 404);
        QVERIFY(result.object().value("message").isString());
    }

    void connectionCloseIsHonoured_data()
    {
        QTest::addColumn<QByteArray>("connection");
        QTest::addColumn<bool>("closed");
        QTest::newRow("close") << QByteArray("Connection: close\r\n") << true;
        // The header may list several words in any letter case, so "Close" after another one still
        // has to count.
        QTest::newRow("among other tokens") << QByteArray("Connection: TE, Close\r\n") << true;
        QTest::newRow("keep-alive") << QByteArray("Connection: keep-alive\r\n") << false;
        // In HTTP/1.1 a connection stays open unless one side says otherwise, so a request without
        // the header expects the same as keep-alive.
        QTest::newRow("none") << QByteArray() << false;
    }

    // A client that reads a reply to the end of the connection (as PHP's
    // sockets do) gets that end when it asked for it, at once.
    void connectionCloseIsHonoured()
    {
        QFETCH(QByteArray, connection);
        QFETCH(bool, closed);
        start();
        // A bare socket lets the test write the Connection header exactly as given and see when
        // the portal ends the connection.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_portal->webBaseUrl().port());
        QVERIFY(socket.waitForConnected(PellixTest::patienceMs));
        // The row's header brings its own line end, so the final line break is the blank line that
        // closes the headers, also when the row adds no header.
        socket.write("GET /payhere-redirect.html HTTP/1.1\r\nHost: 127.0.0.1\r\n" + connection + "\r\n");
        QByteArray received;
        // A reply may arrive in several pieces, so they are collected until the closing html tag
        // shows that the page is complete.
        connect(&socket, &QTcpSocket::readyRead, &socket, [&] { received += socket.readAll(); });
        QTRY_VERIFY(received.contains("</html>"));
        QVERIFY(received.startsWith("HTTP/1.1 200"));
        if (closed) {
            // The test sends nothing further and does not close its own side, so the change of
            // state has to come from the portal.
            QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        } else {
            // The same connection serves a second request.
            received.clear();
            socket.write("GET /payhere-redirect.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            QTRY_VERIFY(received.contains("</html>"));
            QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
        }
    }
};

QTEST_GUILESS_MAIN(TestDemoPortal)
#include "tst_demoportal.moc"
