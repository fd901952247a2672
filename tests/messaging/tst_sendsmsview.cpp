// The send page against the fake portal: the sender load, the requests of
// both forms, every kind of answer, two sends at once, and closing the page
// while its requests run.
#include "SendFormDriver.h"

#include "api/APIClient.h"
#include "pages/messaging/SendSMSView.h"
#include "shell/ShellStore.h"
#include "support/FakePortal.h"
#include "support/PendingTask.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/PageHeading.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/ToastOverlay.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

using Reply = FakePortal::Reply;
using Kind = ToastMessage::Kind;

namespace {

// The transactional list holds one sender, which its form picks by itself, and the promotional
// list holds two, so that picker waits for a choice. Tests pick by list index, not by id: index 1
// of the promotional list is id 21.
const QByteArray twoKinds = R"({"transactional":[{"id":12,"sender_id":"MYSHOP","type":"Transactional"}],
    "promotional":[{"id":20,"sender_id":"DEALS"},{"id":21,"sender_id":"FEST"}]})";

// Serves as the full answer of a successful send and, cut off midway, as the answer of a send
// whose outcome stays unknown.
const QByteArray sent = R"({"success":true,"message":"Queued for delivery."})";

} // namespace

// A test builds the page, works its forms through SendFormDriver and then reads the outcome in
// three places: the page's toast, the shell's balanceVersion() and the portal's request log.
// Replies arrive through the event loop, so a test sets up the route or queue first, and waits
// with QTRY macros before it checks a result.
class tst_sendsmsview : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init(), so the fonts are there when the first page is built.
    void initTestCase() { installAppFonts(); }
    void init();
    void cleanup();

    void loaderUntilTheFirstLoad();
    void failedOrEmptyLoad_data();
    void failedOrEmptyLoad();
    void refreshKeepsTheFormsAndTheLastStartedLoadWins();
    void sendsThreeStrings_data();
    void sendsThreeStrings();
    void answers_data();
    void answers();
    void connectionLostAroundTheSend_data();
    void connectionLostAroundTheSend();
    void eachFormBusyUntilItsOwnReply();
    void inputsReadOnlyWhileTheirSendRuns();
    void closingThePageMidLoad();
    void layoutFollowsTheWidth_data();
    void layoutFollowsTheWidth();

private:
    // Empty meta leaves the GET route alone, for tests that set their own reply.
    SendSMSView* open(const QByteArray& meta = twoKinds);
    // The driver wraps a pointer to a form of the current page, so m_page must be set and the
    // driver must not be used after the page is closed.
    SendFormDriver driver(SMSKind kind) const { return SendFormDriver{m_page->form(kind)}; }
    // Empty while no toast shows, so tests check it with QVERIFY or QTRY_VERIFY before they read
    // its kind or text, or dereference it once one is certain.
    std::optional<ToastMessage> toast() const { return m_page->toastOverlay()->toast(); }
    int requestsTo(const QByteArray& path) const;

    // Declared in order of dependence: the client gets the portal's URL, the shell store a
    // reference to the client, the page pointers to both. Members are destroyed in reverse, so
    // even without cleanup() the page would go first.
    std::unique_ptr<FakePortal> m_portal;
    std::unique_ptr<APIClient> m_api;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<SendSMSView> m_page;
    // Counts calls of the client's onUnauthorized. One test object serves the whole run, so init()
    // has to set it back to 0.
    int m_unauthorized = 0;
};

// Runs before every test function and every data row, so the request log, the routes and
// balanceVersion() start fresh and the tests can compare absolute counts such as 1 or 3.
void tst_sendsmsview::init()
{
    // The portal comes first because the client needs its base URL.
    m_portal = std::make_unique<FakePortal>();
    m_api = std::make_unique<APIClient>(m_portal->baseURL());
    m_api->setSessionToken(u"tok"_s);
    m_unauthorized = 0;
    // Capturing this is fine because cleanup() destroys the client long before the test object
    // goes.
    m_api->onUnauthorized = [this] { ++m_unauthorized; };
    m_shell = std::make_unique<ShellStore>(*m_api);
}

void tst_sendsmsview::cleanup()
{
    // The page holds raw pointers to the shell store and the client, so it has to go before them.
    // Destroying it also aborts the requests it still runs, which the wait below confirms.
    m_page.reset();
    // Aborted requests end from the event loop.
    QTRY_COMPARE(m_portal->openConnections(), 0);
    // The reverse of the order in init(): the store refers to the client, and the portal stays
    // until nothing can call it any more.
    m_shell.reset();
    m_api.reset();
    m_portal.reset();
}

// Returns as soon as the page is shown, with the load still running; callers wait until
// isLoading() is false before they touch a form. m_page keeps ownership of the returned pointer.
SendSMSView* tst_sendsmsview::open(const QByteArray& meta)
{
    // Without a reply here the queued ones answer.
    if (!meta.isEmpty())
        m_portal->route("GET", "sms/send-meta", Reply::json(200, meta));
    AuthUser user;
    user.id = 7;
    user.name = u"Ann Lee"_s;
    m_page = std::make_unique<SendSMSView>(PageContext{nullptr, m_shell.get(), m_api.get(), nullptr, user});
    m_page->resize(1300, 1000);
    m_page->show();
    return m_page.get();
}

// Counts requests that have reached the portal, whatever their method. The path is compared whole
// after the prefix: "sms/send-meta" matches "/api/pulse/sms/send-meta" and nothing longer. Each
// comparison adds 0 or 1.
int tst_sendsmsview::requestsTo(const QByteArray& path) const
{
    int count = 0;
    for (const FakePortal::Request& request : m_portal->requests())
        count += request.path == "/api/pulse/" + path;
    return count;
}

void tst_sendsmsview::loaderUntilTheFirstLoad()
{
    // The 300 ms delay holds the reply back while the loader is checked.
    m_portal->route("GET", "sms/send-meta", Reply::json(200, twoKinds).after(std::chrono::milliseconds(300)));
    AuthUser user;
    // Built here and not through open(), so that isLoading() can be checked before the page is
    // first shown.
    m_page = std::make_unique<SendSMSView>(PageContext{nullptr, m_shell.get(), m_api.get(), nullptr, user});
    QVERIFY(m_page->isLoading());
    m_page->resize(1300, 1000);
    m_page->show();
    auto* loader = m_page->findChild<PageLoader*>(u"pageLoader"_s);
    auto* heading = m_page->findChild<PageHeading*>(u"sendSMSHeading"_s);
    QVERIFY(loader->isVisible());
    QVERIFY(!heading->isVisible());
    QCOMPARE(loader->accessibleName(), u"Loading Send SMS"_s);

    QTRY_VERIFY(!m_page->isLoading());
    QVERIFY(!loader->isVisible());
    QVERIFY(heading->isVisible());
    QCOMPARE(heading->subtitle(), u"Send a one-off transactional or promotional message"_s);
    QCOMPARE(requestsTo("sms/send-meta"), 1);
    // The senders are asked for without any query, and this first request is the only one so far.
    QVERIFY(!m_portal->requests().first().query);

    const SendFormDriver transactional = driver(SMSKind::transactional);
    const SendFormDriver promotional = driver(SMSKind::promotional);
    // The only transactional sender is picked; two promotional ones wait.
    QCOMPARE(transactional.picker()->displayedText(), u"MYSHOP"_s);
    // One sender is counted in the singular, two in the plural.
    QCOMPARE(transactional.senderCount(), u"1 sender"_s);
    QCOMPARE(promotional.picker()->displayedText(), u"Select sender ID…"_s);
    QCOMPARE(promotional.senderCount(), u"2 senders"_s);
    QVERIFY(!toast());
}

void tst_sendsmsview::failedOrEmptyLoad_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("toastText"); // empty: no toast

    // JSON null and an array are valid JSON but not the expected object, so they fail just as a
    // 500 does. An empty object is a good answer with both lists missing, which means no senders
    // and no error.
    QTest::newRow("null") << 200 << QByteArray("null") << "Failed to load sender IDs";
    QTest::newRow("not an object") << 200 << QByteArray("[]") << "Failed to load sender IDs";
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Down"})") << "Failed to load sender IDs";
    QTest::newRow("empty object") << 200 << QByteArray("{}") << "";
}

void tst_sendsmsview::failedOrEmptyLoad()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, toastText);

    m_portal->route("GET", "sms/send-meta", Reply::json(status, body));
    // The empty argument keeps open() from replacing the route set just above.
    open({});
    QTRY_VERIFY(!m_page->isLoading());
    // The forms replace the loader either way, with their notes.
    QVERIFY(m_page->findChild<QWidget*>(u"sendForms"_s)->isVisible());
    // A failed load and an empty one show the same notes; the toast alone tells them apart.
    QCOMPARE(driver(SMSKind::transactional).senderNote(), u"No active transactional sender ID on this account yet."_s);
    QCOMPARE(driver(SMSKind::promotional).senderNote(), u"No active promotional sender ID on this account yet."_s);
    QCOMPARE(driver(SMSKind::promotional).picker()->displayedText(), u"No sender IDs available"_s);
    if (toastText.isEmpty()) {
        QVERIFY(!toast());
    } else {
        QVERIFY(toast());
        QCOMPARE(toast()->kind, Kind::Error);
        QCOMPARE(toast()->text, toastText);
    }
}

void tst_sendsmsview::refreshKeepsTheFormsAndTheLastStartedLoadWins()
{
    // Every load here takes the next queued reply.
    m_portal->enqueue(Reply::json(200, R"({"transactional":[{"id":1,"sender_id":"ONE"},{"id":2,"sender_id":"TWO"}]})"));
    // No route is set for the GET, so the replies are used up in the order they were queued.
    open({});
    QTRY_VERIFY(!m_page->isLoading());
    const SendFormDriver f = driver(SMSKind::transactional);
    // Index 1 is the second sender, TWO, with id 2.
    f.choose(1);
    QCOMPARE(f.form->senderId(), std::optional<qint64>(2));

    // The top bar's refresh: no loader, no toast, the new list in the form.
    m_portal->enqueue(Reply::json(200, R"({"transactional":[{"id":1,"sender_id":"ONE"}]})"));
    QTest::mouseClick(m_page->findChild<QWidget*>(u"refreshButton"_s), Qt::LeftButton);
    QVERIFY(!m_page->findChild<PageLoader*>(u"pageLoader"_s)->isVisible());
    // Id 2 is missing from the new list, so the choice cannot stay; the one sender left, id 1, is
    // picked instead.
    QTRY_COMPARE(f.form->senderId(), std::optional<qint64>(1));
    QCOMPARE(requestsTo("sms/send-meta"), 2);
    QVERIFY(!toast());

    // A slow reload overtaken by a later one: its reply is dropped.
    m_portal->enqueue(Reply::json(200, R"({"transactional":[{"id":5,"sender_id":"STALE"}]})")
                          .after(std::chrono::milliseconds(500)));
    // Queued after STALE, so it goes to the request that arrives second.
    m_portal->enqueue(Reply::json(500, "{}"));
    PendingTask slow(m_page->loadMeta());
    // The slow request must have reached the portal before the fast one starts, or the two could
    // swap replies. It is the third: one from opening, one from the refresh, then this one.
    QTRY_COMPARE(requestsTo("sms/send-meta"), 3);
    PendingTask fast(m_page->loadMeta());
    QTRY_VERIFY(slow.isDone() && fast.isDone());
    // ONE comes from the refresh. The later load failed and left the list as it was, and the slow
    // reply, though it succeeded, belongs to a load that was no longer the latest. The toast is
    // the later load's.
    QCOMPARE(m_page->meta().transactional.size(), 1);
    QCOMPARE(m_page->meta().transactional.first().senderId, u"ONE"_s);
    QCOMPARE(toast()->text, u"Failed to load sender IDs"_s);
}

void tst_sendsmsview::sendsThreeStrings_data()
{
    QTest::addColumn<SMSKind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<qint64>("senderId");
    QTest::addColumn<QByteArray>("path");

    // The index points into twoKinds: transactional index 0 is id 12, promotional index 1 is id
    // 21. Both forms thus get a different path and sender.
    QTest::newRow("transactional") << SMSKind(SMSKind::transactional) << 0 << qint64(12)
                                   << QByteArray("sms/send-transactional");
    QTest::newRow("promotional") << SMSKind(SMSKind::promotional) << 1 << qint64(21)
                                 << QByteArray("sms/send-promotional");
}

void tst_sendsmsview::sendsThreeStrings()
{
    QFETCH(SMSKind, kind);
    QFETCH(int, index);
    QFETCH(qint64, senderId);
    QFETCH(QByteArray, path);

    open();
    QTRY_VERIFY(!m_page->isLoading());
    m_portal->route("POST", path, Reply::json(200, sent));
    const SendFormDriver f = driver(kind);
    // The blanks around the number must be gone from the request, while the message below keeps
    // its double space and its trailing one.
    f.pastePhone(u" 0771234567 "_s);
    f.choose(index);
    f.setMessage(u"Your  order shipped "_s);
    f.press();
    // The form counts as sending as soon as the press returns, before any reply can have been
    // handled.
    QVERIFY(m_page->isSending(kind));
    QTRY_VERIFY(!m_page->isSending(kind));

    QCOMPARE(requestsTo(path), 1);
    const FakePortal::Request& request = m_portal->requests().last();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    // Comparing the whole object also rules out extra members. The sender's id travels as text: 21
    // becomes "21".
    QCOMPARE(body, (QJsonObject{{"phone_number", "0771234567"},
                                {"sender_id", QString::number(senderId)},
                                {"message", "Your  order shipped "}}));
}

void tst_sendsmsview::answers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Kind>("toastKind");
    QTest::addColumn<QString>("toastText");
    QTest::addColumn<int>("unauthorized");

    // The portal's own message wins when there is one, even an empty one: "" gives an empty toast,
    // while a missing member gives the default text.
    QTest::newRow("sent with a message") << 200 << sent << Kind::Success << "Queued for delivery." << 0;
    QTest::newRow("sent without a message") << 200 << QByteArray(R"({"success":true})") << Kind::Success
                                            << "Message sent successfully." << 0;
    QTest::newRow("sent with an empty message") << 200 << QByteArray(R"({"success":true,"message":""})")
                                                << Kind::Success << "" << 0;
    QTest::newRow("refused with a message") << 200 << QByteArray(R"({"success":false,"message":"Insufficient balance."})")
                                            << Kind::Error << "Insufficient balance." << 0;
    QTest::newRow("refused without a message") << 200 << QByteArray(R"({"success":false})") << Kind::Error
                                               << "Failed to send SMS." << 0;
    // A missing success counts as a refusal, but one of the wrong type makes the whole answer
    // unreadable and gets a different text.
    QTest::newRow("no success at all") << 200 << QByteArray("{}") << Kind::Error << "Failed to send SMS." << 0;
    QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true"})") << Kind::Error
                                     << "Unexpected response from the server." << 0;
    // The top-level message comes before the field errors; without it, as in the next row, the
    // field's error text is shown.
    QTest::newRow("422 with a message")
        << 422 << QByteArray(R"({"message":"The given data was invalid.","errors":{"phone_number":["Bad number."]}})")
        << Kind::Error << "The given data was invalid." << 0;
    QTest::newRow("422 without a message") << 422 << QByteArray(R"({"errors":{"message":["Too long."]}})")
                                           << Kind::Error << "Too long." << 0;
    QTest::newRow("server error") << 500 << QByteArray("{}") << Kind::Error << "The server returned an error (500)."
                                  << 0;
    // The one row in which onUnauthorized runs. The toast still carries the portal's text.
    QTest::newRow("401 signs out first") << 401 << QByteArray(R"({"message":"Unauthenticated."})") << Kind::Error
                                         << "Unauthenticated." << 1;
}

void tst_sendsmsview::answers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Kind, toastKind);
    QFETCH(QString, toastText);
    QFETCH(int, unauthorized);

    open();
    QTRY_VERIFY(!m_page->isLoading());
    m_portal->route("POST", "sms/send-transactional", Reply::json(status, body));
    const SendFormDriver f = driver(SMSKind::transactional);
    f.fill(u"0771234567"_s, 0, u"Hello"_s);
    f.press();
    QTRY_VERIFY(toast());
    QVERIFY(!m_page->isSending(SMSKind::transactional));
    QCOMPARE(toast()->kind, toastKind);
    QCOMPARE(toast()->text, toastText);
    // Checked as soon as the toast is there, so the sign-out callback must have run by then.
    QCOMPARE(m_unauthorized, unauthorized);

    // Success alone raises balanceVersion() from 0 to 1, empties the form and makes it untouched
    // again. After any other answer in the table the typed text stays for another try.
    const bool done = toastKind == Kind::Success;
    QCOMPARE(m_shell->balanceVersion(), done ? 1 : 0);
    QCOMPARE(f.phone()->text(), done ? QString() : u"0771234567"_s);
    QCOMPARE(f.form->message(), done ? QString() : u"Hello"_s);
    QCOMPARE(f.form->isTouched(), !done);
    // A validation error stays in the toast: no field is marked.
    QCOMPARE(f.phoneError(), QString());
    QCOMPARE(f.messageError(), QString());
}

void tst_sendsmsview::connectionLostAroundTheSend_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("toastText");

    // In the first two rows the portal has received the request, so nobody can tell whether the
    // SMS went out. In the third no connection is made, so it surely did not, and the plain
    // network error is shown.
    const QString unconfirmed = SendSMSView::unconfirmedSendMessage;
    QTest::newRow("hung up after the request") << Reply::hangUp() << true << unconfirmed;
    QTest::newRow("reply cut off") << Reply::closeMidBody(200, sent) << true << unconfirmed;
    QTest::newRow("nothing sent") << Reply::json(200, sent) << false << u"Connection refused"_s;
}

// The portal may have sent the SMS though its answer never came: the toast
// says so instead of inviting a second, paid send, and what shows the
// balance reloads.
void tst_sendsmsview::connectionLostAroundTheSend()
{
    QFETCH(Reply, reply);
    QFETCH(bool, listening);
    QFETCH(QString, toastText);

    open();
    QTRY_VERIFY(!m_page->isLoading());
    m_portal->route("POST", "sms/send-transactional", reply);
    // Not before this point, since the load in open() still needs the portal.
    if (!listening)
        m_portal->stopListening();
    const SendFormDriver f = driver(SMSKind::transactional);
    f.fill(u"0771234567"_s, 0, u"Hello"_s);
    f.press();
    QTRY_VERIFY(toast());
    QVERIFY(!m_page->isSending(SMSKind::transactional));
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, toastText);
    // Shows that the rows differ as meant: the request arrived in the first two and not in the
    // third.
    QCOMPARE(requestsTo("sms/send-transactional"), listening ? 1 : 0);
    // A send that may have gone out may have changed the balance.
    QCOMPARE(m_shell->balanceVersion(), toastText == SendSMSView::unconfirmedSendMessage ? 1 : 0);
    // What was typed stays, for a send that did not happen.
    QCOMPARE(f.form->message(), u"Hello"_s);
}

void tst_sendsmsview::eachFormBusyUntilItsOwnReply()
{
    open();
    QTRY_VERIFY(!m_page->isLoading());
    m_portal->route("POST", "sms/send-transactional", Reply::json(200, sent));
    // Holds the promotional send open for the rest of the test, so whatever changes from here on
    // is due to the transactional reply.
    m_portal->route("POST", "sms/send-promotional", Reply::noReply());
    const SendFormDriver transactional = driver(SMSKind::transactional);
    const SendFormDriver promotional = driver(SMSKind::promotional);
    promotional.fill(u"0771234567"_s, 0, u"Offer"_s);
    transactional.fill(u"0712345678"_s, 0, u"Code 1234"_s);

    promotional.press();
    transactional.press();
    // Both sends run side by side; the second press did not wait for the first.
    QVERIFY(m_page->isSending(SMSKind::promotional) && m_page->isSending(SMSKind::transactional));
    // Reaches 1 through the transactional reply, as the promotional send gets none.
    QTRY_COMPARE(m_shell->balanceVersion(), 1);

    // The first reply frees only its own form.
    QVERIFY(!m_page->isSending(SMSKind::transactional));
    QCOMPARE(transactional.phone()->text(), QString());
    QVERIFY(m_page->isSending(SMSKind::promotional));
    QVERIFY(!promotional.button()->isEnabled());
    QCOMPARE(promotional.button()->displayedTitle(), u"Sending..."_s);
    QVERIFY(promotional.phone()->isReadOnly());
    // The transactional reply may come back before the promotional request
    // has even reached the portal.
    QTRY_COMPARE(requestsTo("sms/send-promotional"), 1);
    // The button is disabled while its send runs, so this click must not add a second request.
    QTest::mouseClick(promotional.button(), Qt::LeftButton);
    QCOMPARE(requestsTo("sms/send-promotional"), 1);

    // Closing the page aborts the request still running (cleanup checks it).
    QTRY_COMPARE(m_portal->openConnections(), 1);
}

void tst_sendsmsview::inputsReadOnlyWhileTheirSendRuns()
{
    open();
    QTRY_VERIFY(!m_page->isLoading());
    // Two seconds leave time for the checks and key strokes below, and still fit in the five
    // seconds that QTRY_COMPARE waits by default.
    m_portal->route("POST", "sms/send-transactional", Reply::json(200, sent).after(std::chrono::seconds(2)));
    const SendFormDriver f = driver(SMSKind::transactional);
    f.fill(u"0771234567"_s, 0, u"First"_s);
    f.press();
    QTRY_COMPARE(requestsTo("sms/send-transactional"), 1);

    // What is typed during the send would be wiped by the clearing after it.
    QVERIFY(f.phone()->isReadOnly());
    QVERIFY(f.message()->isReadOnly());
    QVERIFY(!f.picker()->isEnabled());
    // The keys go to read-only inputs and must be lost: the number stays 0771234567 without a
    // trailing 9.
    QTest::keyClicks(f.phone(), u"9"_s);
    QTest::keyClicks(f.message(), u" and second"_s);
    QCOMPARE(f.phone()->text(), u"0771234567"_s);
    QCOMPARE(f.form->message(), u"First"_s);

    QTRY_COMPARE(m_shell->balanceVersion(), 1);
    QCOMPARE(f.phone()->text(), QString());
    QVERIFY(!f.phone()->isReadOnly() && !f.message()->isReadOnly());
    // The inputs take text again, and the message starts out empty, so "Next" is all it holds.
    QTest::keyClicks(f.message(), u"Next"_s);
    QCOMPARE(f.form->message(), u"Next"_s);
}

void tst_sendsmsview::closingThePageMidLoad()
{
    m_portal->route("GET", "sms/send-meta", Reply::noReply());
    AuthUser user;
    m_page = std::make_unique<SendSMSView>(PageContext{nullptr, m_shell.get(), m_api.get(), nullptr, user});
    m_page->show();
    // Without this wait the page could close before its request was out, and the portal would have
    // no open connection to begin with.
    QTRY_COMPARE(requestsTo("sms/send-meta"), 1);
    m_page.reset();
    QTRY_COMPARE(m_portal->openConnections(), 0);
}

void tst_sendsmsview::layoutFollowsTheWidth_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("sideBySide");

    // The limit belongs to the wide layout: 900 still puts the forms side by side, half a pixel
    // less stacks them. A page not measured yet counts as wide.
    QTest::newRow("exactly 900") << 900.0 << true;
    QTest::newRow("899.5") << 899.5 << false;
    QTest::newRow("unmeasured") << SendSMSView::initialWidth << true;
}

void tst_sendsmsview::layoutFollowsTheWidth()
{
    QFETCH(qreal, width);
    QFETCH(bool, sideBySide);
    QCOMPARE(SendSMSView::isSideBySide(width), sideBySide);

    // The two plain widths need no page and end here; cleanup() copes with an m_page that was
    // never set.
    if (width != SendSMSView::initialWidth)
        return;
    // On screen: the measured column decides.
    AuthUser user;
    m_page = std::make_unique<SendSMSView>(PageContext{nullptr, m_shell.get(), m_api.get(), nullptr, user});
    QCOMPARE(m_page->measuredWidth(), SendSMSView::initialWidth);
    QVERIFY(m_page->formsSideBySide());
    m_portal->route("GET", "sms/send-meta", Reply::json(200, twoKinds));
    m_page->resize(1200, 900);
    m_page->show();
    QTRY_VERIFY(!m_page->isLoading());
    // The same two widgets are checked in both layouts, so a resize must move the forms, not
    // rebuild them, or typed text would be at risk.
    const QWidget* first = m_page->form(SMSKind::transactional);
    const QWidget* second = m_page->form(SMSKind::promotional);
    QTRY_VERIFY(m_page->formsSideBySide() && second->x() > first->x() && second->y() == first->y());

    // A window of 760 is below the limit of 900, so its column is too.
    m_page->resize(760, 900);
    QTRY_VERIFY(!m_page->formsSideBySide());
    // Stacked means the second form starts below the first one's bottom edge with the same left
    // edge. The wait gives the layout time to settle after the resize.
    QTRY_VERIFY(second->y() > first->geometry().bottom() && second->x() == first->x());
    QCOMPARE(first->width(), second->width());
}

QTEST_MAIN(tst_sendsmsview)
#include "tst_sendsmsview.moc"
