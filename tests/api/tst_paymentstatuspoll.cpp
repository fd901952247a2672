/*
 * Checks when a payment status poll goes on, when it ends and how often it reports its end. Each
 * test scripts the replies of a FakePortal, points an APIClient at it and starts a poll with three
 * functions: one sends the request, one turns an answer into a Reading, and one receives the
 * outcome. Outcomes are collected in lists, so a second report would be noticed. Where release
 * matters, a shared_ptr captured by the asking function and watched through a weak_ptr shows when
 * that function is gone.
 */
#include "api/APIClient.h"
#include "api/PaymentStatusPoll.h"
#include "model/BillingRecords.h"
#include "support/FakePortal.h"

#include <QPointer>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reply = FakePortal::Reply;
using End = PaymentStatusPoll::End;
using Reading = PaymentStatusPoll::Reading;

namespace {

using Status = std::optional<RechargeStatus>;

// The card recharge's reading: paid, or a gateway code other than 0 and 2.
Reading readOrder(const Status& order)
{
    // This check has to come first: an answer with found false and code 5 goes on, although code 5
    // alone would read as Failed.
    if (!order || !order->found)
        return Reading::NotFinished;
    // The comparison is case-sensitive, so "Paid" does not count. A paid order is paid whatever
    // its gateway code.
    if (order->status == u"paid")
        return Reading::Paid;
    const QString code = order->gatewayStatusCode.value_or(QString());
    // A missing or empty code decides nothing, even if the status says "failed". With -2 the code
    // is neither empty, 0 nor 2, so the reading is Failed.
    if (!code.isEmpty() && code != u"0" && code != u"2")
        return Reading::Failed;
    return Reading::NotFinished;
}

const QString orderPath = u"billing/recharge/status/48213"_s;

// Asks for the order with the run's context as the request's owner. The
// sentinel lives as long as the poll keeps this function.
auto askOrder(APIClient& api, QString path, std::shared_ptr<int> sentinel = {})
{
    // The client is captured by reference and must outlive the run; path and sentinel are copies
    // held by the function itself.
    return [&api, path, sentinel](QObject* context) {
        return api.request<Status>(path, "GET", {}, {}, context);
    };
}

// Every outcome a poll reported, in order.
struct Ends
{
    QList<End> ends;
    QString message; // the gateway's message of a reply that ended it

    auto done()
    {
        // The function keeps a pointer to this object, so an Ends must still exist whenever the
        // poll may report.
        return [this](PaymentStatusPoll::Outcome<Status> outcome) {
            ends << outcome.end;
            // Two layers are tested: whether the outcome carries a reply at all, and whether that
            // reply holds an order.
            if (outcome.reply && *outcome.reply)
                message = (*outcome.reply)->gatewayStatusMessage.value_or(QString());
        };
    }
};

} // namespace

class tst_paymentstatuspoll : public QObject
{
    Q_OBJECT

private slots:
    void stopRules_data();
    void stopRules();
    void stopAbortsTheRequest();
    void restartDropsTheEarlierRun();
    void ownerDestroyed_data();
    void ownerDestroyed();
    void doneMayDeleteThePoll();
};

void tst_paymentstatuspoll::stopRules_data()
{
    QTest::addColumn<QList<Reply>>("answers"); // then 404 for every further request
    QTest::addColumn<std::chrono::milliseconds>("limit");
    QTest::addColumn<End>("end");
    QTest::addColumn<int>("requests"); // 0: any number
    QTest::addColumn<QString>("message");

    const auto pending = Reply::json(200, R"({"found":true,"status":"pending"})");
    const auto paid = Reply::json(200, R"({"found":true,"status":"paid","invoice_number":"INV-9"})");

    QTest::newRow("paid on the third answer")
        << QList{pending, Reply::json(200, "null"), paid} << std::chrono::milliseconds(60s) << End::Paid << 3
        << QString();
    QTest::newRow("gateway failure code")
        << QList{pending,
                 Reply::json(200, R"({"found":true,"status":"failed","gateway_status_code":-2,)"
                                  R"("gateway_status_message":"Card declined"})")}
        << std::chrono::milliseconds(60s) << End::Failed << 2 << u"Card declined"_s;
    // Four answers that must not end the poll: code "0" as text, 2 as a number, an unknown order
    // with code 5, and a failed status with an empty code. The fifth request brings paid.
    QTest::newRow("codes 0 and 2 and an unknown order go on")
        << QList{Reply::json(200, R"({"found":true,"status":"pending","gateway_status_code":"0"})"),
                 Reply::json(200, R"({"found":true,"gateway_status_code":2})"),
                 Reply::json(200, R"({"found":false,"gateway_status_code":"5"})"),
                 Reply::json(200, R"({"found":true,"status":"failed","gateway_status_code":""})"), paid}
        << std::chrono::milliseconds(60s) << End::Paid << 5 << QString();
    // Six bad replies and then paid make 7 requests. The one that says paid but lacks found must
    // not count as paid either.
    QTest::newRow("request errors in between are not finished")
        << QList{Reply::json(500, R"({"message":"Server Error"})"), Reply::json(401, "{}"),
                 Reply::json(200, "not json"), Reply::json(200, R"({"status":"paid"})"),
                 Reply::closeMidBody(200, R"({"found":true,"status":"paid"})"), Reply::raw("garbage"), paid}
        << std::chrono::milliseconds(60s) << End::Paid << 7 << QString();
    // How many requests fit into 200 ms at a 20 ms interval depends on the machine, hence 0 for
    // the count.
    QTest::newRow("time limit: Paid is not paid, then errors only")
        << QList{Reply::json(200, R"({"found":true,"status":"Paid"})")} << std::chrono::milliseconds(200ms)
        << End::TimedOut << 0 << QString();
}

void tst_paymentstatuspoll::stopRules()
{
    QFETCH(QList<Reply>, answers);
    QFETCH(std::chrono::milliseconds, limit);
    QFETCH(End, end);
    QFETCH(int, requests);
    QFETCH(QString, message);

    FakePortal portal;
    for (const Reply& answer : answers)
        portal.enqueue(answer);
    APIClient api(portal.baseURL());
    QObject owner;
    // The poll is a child of owner but lives on the stack. Declared later, it is destroyed first
    // and leaves owner's list of children, so owner does not delete it.
    PaymentStatusPoll poll(&owner);
    poll.setInterval(20ms);
    poll.setLimit(limit);
    Ends outcome;

    poll.start(askOrder(api, orderPath), readOrder, outcome.done());
    QVERIFY(poll.isActive());
    // Comparing the whole list also checks that the end was reported once.
    QTRY_COMPARE(outcome.ends, QList{end});
    QVERIFY(!poll.isActive());
    QCOMPARE(outcome.message, message);

    // In the time limit row, more requests than scripted answers show that the poll went on after
    // "Paid" and through the errors.
    if (requests > 0)
        QCOMPARE(portal.requests().size(), requests);
    else
        QVERIFY(portal.requests().size() > answers.size());
    for (const FakePortal::Request& sent : portal.requests())
        QCOMPARE(sent.method + ' ' + sent.path, "GET /api/pulse/" + orderPath.toUtf8());
}

void tst_paymentstatuspoll::stopAbortsTheRequest()
{
    FakePortal portal;
    portal.route("GET", orderPath.toUtf8(), Reply::noReply());
    APIClient api(portal.baseURL());
    QObject owner;
    PaymentStatusPoll poll(&owner);
    poll.setInterval(20ms);
    auto sentinel = std::make_shared<int>();
    std::weak_ptr<int> watched = sentinel;
    Ends outcome;

    // Moving the sentinel leaves the test only the weak_ptr, so it expires as soon as the last
    // copy of the asking function is gone.
    poll.start(askOrder(api, orderPath, std::move(sentinel)), readOrder, outcome.done());
    QTRY_COMPARE(portal.requests().size(), 1);
    poll.stop();
    // Checked without waiting: stop() reports before it returns. The second stop() below finds no
    // run and adds no report.
    QCOMPARE(outcome.ends, QList{End::Stopped});
    QVERIFY(!poll.isActive());
    poll.stop();
    QCOMPARE(outcome.ends.size(), 1);

    // The portal learns of the closed connection through the event loop, so this has to wait.
    QTRY_COMPARE(portal.busyConnections(), 0);
    QTRY_VERIFY(watched.expired());
}

void tst_paymentstatuspoll::restartDropsTheEarlierRun()
{
    // The first run's request is not owned, so it is not aborted: its late
    // "paid" must still be dropped.
    FakePortal portal;
    // The delay of 150 ms leaves time to restart the poll while the first request is still open.
    portal.route("GET", "billing/recharge/status/1",
                 Reply::json(200, R"({"found":true,"status":"paid"})").after(150ms));
    portal.route("GET", "billing/recharge/status/2", Reply::json(200, R"({"found":true,"status":"pending"})"));
    APIClient api(portal.baseURL());
    QObject owner;
    PaymentStatusPoll poll(&owner);
    poll.setInterval(20ms);
    int firstAnswers = 0;
    Ends first;
    Ends second;

    poll.start(
        [&api, &firstAnswers](QObject*) -> QCoro::Task<APIResult<Status>> {
            auto result = co_await api.request<Status>(u"billing/recharge/status/1"_s, "GET");
            ++firstAnswers;
            co_return result;
        },
        readOrder, first.done());
    QTRY_COMPARE(portal.requests().size(), 1);
    // Starting again ends the earlier run at once, and its own done function is told Stopped.
    poll.start(askOrder(api, u"billing/recharge/status/2"_s), readOrder, second.done());
    QCOMPARE(first.ends, QList{End::Stopped});

    // Waits until the late "paid" has really arrived; before that, the checks below would prove
    // nothing about dropping it.
    QTRY_COMPARE(firstAnswers, 1);
    QVERIFY(poll.isActive());
    QVERIFY(second.ends.isEmpty());
    QCOMPARE(first.ends.size(), 1);
    poll.stop();
    QCOMPARE(second.ends, QList{End::Stopped});
    QTRY_COMPARE(portal.busyConnections(), 0);
}

void tst_paymentstatuspoll::ownerDestroyed_data()
{
    QTest::addColumn<Reply>("answer");

    QTest::newRow("mid-request") << Reply::noReply();
    // A null answer reads as NotFinished, so this poll keeps asking until its owner goes.
    QTest::newRow("while polling") << Reply::json(200, "null");
}

void tst_paymentstatuspoll::ownerDestroyed()
{
    QFETCH(Reply, answer);

    FakePortal portal;
    portal.route("GET", orderPath.toUtf8(), answer);
    APIClient api(portal.baseURL());
    auto* owner = new QObject;
    // The poll must be on the heap here, since deleting owner deletes its children.
    auto* poll = new PaymentStatusPoll(owner);
    poll->setInterval(20ms);
    auto sentinel = std::make_shared<int>();
    std::weak_ptr<int> watched = sentinel;
    Ends outcome;

    poll->start(askOrder(api, orderPath, std::move(sentinel)), readOrder, outcome.done());
    QTRY_COMPARE(portal.requests().size(), 1);
    delete owner;

    // The request is aborted, its coroutine returns without touching the
    // poll, and nobody is told.
    QTRY_VERIFY(watched.expired());
    QTRY_COMPARE(portal.busyConnections(), 0);
    QVERIFY(outcome.ends.isEmpty());
}

void tst_paymentstatuspoll::doneMayDeleteThePoll()
{
    FakePortal portal;
    portal.route("GET", orderPath.toUtf8(), Reply::json(200, R"({"found":true,"status":"paid"})"));
    APIClient api(portal.baseURL());
    QObject owner;
    // The QPointer turns null when the poll is destroyed, which tells the test that done has run.
    QPointer poll = new PaymentStatusPoll(&owner);
    poll->setInterval(20ms);
    QList<End> ends;

    poll->start(askOrder(api, orderPath), readOrder, [&ends, &poll](PaymentStatusPoll::Outcome<Status> outcome) {
        ends << outcome.end;
        // This runs inside the poll's own call to done, so the poll must not touch its members
        // once done returns.
        delete poll.data();
    });
    QTRY_VERIFY(poll.isNull());
    QCOMPARE(ends, QList{End::Paid});
}

QTEST_GUILESS_MAIN(tst_paymentstatuspoll)
#include "tst_paymentstatuspoll.moc"
