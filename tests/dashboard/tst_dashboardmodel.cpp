// The dashboard's model and its live-activity poll against the demo portal
// in this process: the four loads of a refresh, period changes (one load
// each, a reply for a period no longer chosen dropped), failures that keep
// the last good data, strict and null replies, equal activity lists, going
// away mid-load, and the poll on a short injected interval (waits before its
// first request, never overlaps itself, goes on after a failure, stops).
#include "pages/dashboard/ActivityPoll.h"
#include "pages/dashboard/DashboardViewModel.h"
#include "pages/shared/DeliveryStatusModel.h"
#include "support/PendingTask.h"
#include "support/SignedInPortal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Judges a DashboardViewModel by two things: the portal's request log, read through count() and
// lastDays(), and the model's signals, caught by QSignalSpy. init() gives each test its own portal
// and model, so a test's counts start afresh. Tests about later loads first run refreshed() and
// only then set a fault or an override, since good data must be in place before it can be kept,
// replaced or cleared. Coroutines are held in a PendingTask and waited for with the QTRY_ macros,
// which keep the event loop turning while replies arrive.
Q_DECLARE_METATYPE(PortalFault)

using namespace std::chrono_literals;

namespace {

// These are the short paths that requestCount() and the overrides take; the portal's own log holds
// them with a prefix, which lastDays() adds.
const QString overviewPath = QStringLiteral("dashboard/overview");
const QString activityPath = QStringLiteral("dashboard/activity");
const QString chartPath = QStringLiteral("dashboard/chart");
const QString deliveryPath = QStringLiteral("dashboard/delivery-status");
// Long enough for another request to go out and come back first.
constexpr std::chrono::milliseconds slowReply{1500};
// Stands in for the poll's default of 20 seconds, so that several rounds fit into the five seconds
// a QTRY_ macro waits by default.
constexpr std::chrono::milliseconds shortInterval{150};

} // namespace

class tst_dashboardmodel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refreshLoadsAllFour();
    void chartPeriod_data();
    void chartPeriod();
    void staleChartReplyIsDropped();
    void staleDeliveryReplyIsDropped();
    void failedLoadsKeepTheLastGoodData_data();
    void failedLoadsKeepTheLastGoodData();
    void everyFirstLoadFails();
    void nullDeliveryReplyClearsTheSummary();
    void equalActivityListNotifiesNobody();
    void goingAwayDuringARefresh();

    void pollWaitsThenRepeats();
    void pollNeverOverlapsItself();
    void pollGoesOnAfterAFailure();
    void pollReportsAnOutageOnce();
    void stoppedPollCancelsItsLoad();

private:
    // Replies are looked for as children of the API client, so one counts until its object is
    // deleted, not just until it has finished. Waiting for false therefore also waits for that
    // deletion.
    bool requestsInFlight() const { return !m_portal->api().findChildren<QNetworkReply*>().isEmpty(); }
    // Counts from the start of the test, so the load made by refreshed() is included: one later
    // load gives 2, not 1.
    int count(const QString& path) const { return m_portal->requestCount(u"GET", path); }
    QString lastDays(const QString& path) const;
    void refreshed();

    // Declared before the model because members are destroyed in reverse order: the model, built
    // on the portal's API client, has to go first.
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<DashboardViewModel> m_model;
};

void tst_dashboardmodel::init()
{
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
    m_model = std::make_unique<DashboardViewModel>(m_portal->api());
}

void tst_dashboardmodel::cleanup()
{
    // The order matters: the model goes while its API client still exists, then the event loop
    // runs until no reply is left, and only then is the portal taken down.
    m_model.reset();
    QTRY_VERIFY(!requestsInFlight());
    m_portal.reset();
}

QString tst_dashboardmodel::lastDays(const QString& path) const
{
    const QList<PortalRequest>& requests = m_portal->demo().requests();
    // Walks the log from its end, so the first match is the latest request for that path. A path
    // that was not asked, or was asked without a period, gives an empty string.
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->path == QStringLiteral("api/pulse/") + path)
            return it->query.queryItemValue(QStringLiteral("days"));
    }
    return {};
}

void tst_dashboardmodel::refreshed()
{
    // The task is a local that lives until the wait is over, so on success the caller finds all
    // four loads ended, whether they went well or not.
    PendingTask refresh(m_model->refresh());
    QTRY_VERIFY(refresh.isDone());
}

void tst_dashboardmodel::refreshLoadsAllFour()
{
    // Nothing has been asked yet: this is the state a new model starts in, with both periods
    // already chosen and the chart knowing its 7 days but having no points.
    QVERIFY(m_model->isInitialLoading());
    QCOMPARE(m_model->chartDays(), 7);
    QCOMPARE(m_model->deliveryDays(), 30);
    QCOMPARE(m_model->chart().days, 7);
    QVERIFY(m_model->chart().points().isEmpty());

    QSignalSpy loading(m_model.get(), &DashboardViewModel::initialLoadingChanged);
    PendingTask refresh(m_model->refresh());
    // All four go out together, before any has come back.
    QTRY_VERIFY(count(overviewPath) == 1 && count(activityPath) == 1 && count(chartPath) == 1
                && count(deliveryPath) == 1);
    QTRY_VERIFY(refresh.isDone());
    // The flag changes once, from loading to loaded, when the first refresh ends.
    QCOMPARE(loading.size(), 1);
    QVERIFY(!m_model->isInitialLoading());
    QCOMPARE(lastDays(chartPath), "7");
    QCOMPARE(lastDays(deliveryPath), "30");
    QVERIFY(m_model->overview().totalSmsCount > 0);
    QVERIFY(!m_model->overview().senderIds.isEmpty());
    QCOMPARE(m_model->activity().size(), 10);
    QCOMPARE(m_model->chart().points().size(), 7);
    // The summary is optional, so it is tested before its days are read.
    QVERIFY(m_model->delivery() && m_model->delivery()->days == 30);
    QVERIFY(!m_model->errorMessage());

    // A later refresh does not bring the loader back.
    refreshed();
    QCOMPARE(loading.size(), 1);
    // Shows that the second refresh did ask the portal again; otherwise the unchanged signal count
    // above would prove nothing.
    QCOMPARE(count(overviewPath), 2);
}

void tst_dashboardmodel::chartPeriod_data()
{
    // Each row lists periods picked one after another, starting from the 7 days the model begins
    // with.
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<int>("chartLoads");  // after the refresh's one
    QTest::addColumn<int>("days");
    QTest::newRow("the period already chosen") << QList<int>{7} << 0 << 7;
    QTest::newRow("30") << QList<int>{30} << 1 << 30;
    QTest::newRow("30 twice: one load") << QList<int>{30, 30} << 1 << 30;
    QTest::newRow("90") << QList<int>{90} << 1 << 90;
}

void tst_dashboardmodel::chartPeriod()
{
    QFETCH(QList<int>, picks);
    QFETCH(int, chartLoads);
    QFETCH(int, days);

    refreshed();
    QSignalSpy changed(m_model.get(), &DashboardViewModel::chartChanged);
    for (int pick : picks) {
        m_model->setChartDays(pick);
        // Each pick is finished before the next one is made. In the row with 30 twice, the second
        // pick thus meets a period already loaded, not one on its way, and still must not ask
        // again.
        QTRY_VERIFY(!requestsInFlight());
    }
    // The refresh accounts for one load. Picking 90 gives 1 + 1 = 2 requests and one chartChanged;
    // picking the current 7 gives 1 + 0 = 1 and no signal.
    QCOMPARE(count(chartPath), 1 + chartLoads);
    QCOMPARE(changed.size(), chartLoads);
    QCOMPARE(m_model->chart().days, days);
    QCOMPARE(m_model->chart().points().size(), days);
    QCOMPARE(lastDays(chartPath), QString::number(days));
    // Only the chart is asked again.
    QCOMPARE(count(overviewPath), 1);
    QCOMPARE(count(deliveryPath), 1);
}

// 7 days shown; the user picks 90, then 30; the portal holds the 90-day
// reply back, so it arrives after the 30-day one. "Last 30 days performance"
// must stand over 30 bars.
void tst_dashboardmodel::staleChartReplyIsDropped()
{
    refreshed();
    // With a single entry in next and a rate of 0, only the coming request is held back, for 1500
    // ms; the one after it is answered at once. That is what turns the order of the replies round.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .rate = 0, .slowDelay = slowReply});
    QSignalSpy changed(m_model.get(), &DashboardViewModel::chartChanged);
    m_model->setChartDays(90);
    // The 90-day request must have reached the portal before 30 is picked, or the delay could fall
    // on the wrong request.
    QTRY_COMPARE(count(chartPath), 2);
    m_model->setChartDays(30);
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(m_model->chart().days, 30);
    QTRY_VERIFY(!requestsInFlight());
    // The refresh, the 90-day and the 30-day request make three, so the older load really went
    // out. The signal count is then checked again, now that its reply can no longer arrive.
    QCOMPARE(count(chartPath), 3);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_model->chart().points().size(), 30);
    QVERIFY(!m_model->errorMessage());
}

// The same race for the delivery period, going from 30 days to 7, which is held back, and then to
// 90. If the late reply were taken, a second deliveryChanged would follow and the summary would
// cover 7 days while 90 is chosen.
void tst_dashboardmodel::staleDeliveryReplyIsDropped()
{
    refreshed();
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .rate = 0, .slowDelay = slowReply});
    QSignalSpy changed(m_model.get(), &DashboardViewModel::deliveryChanged);
    m_model->setDeliveryDays(7);
    QTRY_COMPARE(count(deliveryPath), 2);
    m_model->setDeliveryDays(90);
    QTRY_COMPARE(changed.size(), 1);
    QTRY_VERIFY(!requestsInFlight());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_model->deliveryDays(), 90);
    QCOMPARE(m_model->delivery()->days, 90);
}

void tst_dashboardmodel::failedLoadsKeepTheLastGoodData_data()
{
    // Each row spoils one of the four replies. The expected text follows the kind of failure: a
    // message in the body is shown as it stands, an error status without one is named by its
    // number, and a 200 reply that cannot be read gets a fixed sentence.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    QTest::newRow("overview: server down") << overviewPath << 500 << QByteArray(R"({"message":"Down for upkeep."})")
                                           << "Down for upkeep.";
    QTest::newRow("overview: a key missing") << overviewPath << 200 << QByteArray(R"({"total_sms_count":3})")
                                             << "Unexpected response from the server.";
    // Null is a failure here, while the delivery load accepts it as having no summary;
    // nullDeliveryReplyClearsTheSummary() covers that side.
    QTest::newRow("overview: null") << overviewPath << 200 << QByteArray("null") << "Unexpected response from the server.";
    QTest::newRow("chart: no counts") << chartPath << 200 << QByteArray(R"({"days":7,"labels":["a"]})")
                                      << "Unexpected response from the server.";
    QTest::newRow("activity: an object") << activityPath << 200 << QByteArray("{}")
                                         << "Unexpected response from the server.";
    QTest::newRow("activity: 502") << activityPath << 502 << QByteArray("<html/>")
                                   << "The server returned an error (502).";
    // An empty body is not the same as a JSON null: null clears the delivery summary, but nothing
    // at all counts as a failed load.
    QTest::newRow("delivery: empty body") << deliveryPath << 200 << QByteArray()
                                          << "Unexpected response from the server.";
}

void tst_dashboardmodel::failedLoadsKeepTheLastGoodData()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);

    refreshed();
    // Taken by value after the good load, so they can be compared once the second refresh has run.
    const qint64 total = m_model->overview().totalSmsCount;
    const qsizetype activity = m_model->activity().size();
    const qsizetype days = m_model->chart().points().size();
    const qint64 delivered = m_model->delivery()->total;

    m_portal->demo().overrideRawReply("GET", path, status, body);
    QSignalSpy failed(m_model.get(), &DashboardViewModel::loadFailed);
    refreshed();
    // Only the overridden path fails and the other three loads succeed, so exactly one signal is
    // due, carrying the same text that errorMessage() then holds.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), text);
    QCOMPARE(m_model->errorMessage(), std::optional<QString>(text));
    QCOMPARE(m_model->overview().totalSmsCount, total);
    QCOMPARE(m_model->activity().size(), activity);
    QCOMPARE(m_model->chart().points().size(), days);
    QCOMPARE(m_model->delivery()->total, delivered);

    // The next refresh clears the text; a good one leaves it clear.
    m_portal->demo().clearOverride("GET", path);
    refreshed();
    QVERIFY(!m_model->errorMessage());
    QCOMPARE(failed.size(), 1);
}

void tst_dashboardmodel::everyFirstLoadFails()
{
    // A rate of 1 makes every request meet the fault, so no load of the first refresh brings any
    // data.
    m_portal->demo().setFaults({.modes = {PortalFault::ServerError}, .rate = 1});
    QSignalSpy failed(m_model.get(), &DashboardViewModel::loadFailed);
    refreshed();
    // The loader must end even when nothing came, or the page would stay covered for good. Each of
    // the four loads reports its own failure, and the data keeps its empty starting values.
    QVERIFY(!m_model->isInitialLoading());
    QCOMPARE(failed.size(), 4);
    QCOMPARE(m_model->errorMessage(), std::optional<QString>("The server returned an error (500)."));
    QCOMPARE(m_model->overview().totalSmsCount, 0);
    QVERIFY(m_model->overview().senderIds.isEmpty());
    QVERIFY(m_model->activity().isEmpty());
    QVERIFY(m_model->chart().points().isEmpty());
    QVERIFY(!m_model->delivery());
}

void tst_dashboardmodel::nullDeliveryReplyClearsTheSummary()
{
    refreshed();
    QVERIFY(m_model->delivery());
    m_portal->demo().overrideReply("GET", deliveryPath, 200, QJsonValue::Null);
    QSignalSpy changed(m_model.get(), &DashboardViewModel::deliveryChanged);
    refreshed();
    // Going from a summary to none is a change that listeners must hear of, but it is no error, so
    // the message stays unset.
    QCOMPARE(changed.size(), 1);
    QVERIFY(!m_model->delivery());
    QVERIFY(!m_model->errorMessage());
}

void tst_dashboardmodel::equalActivityListNotifiesNobody()
{
    // One ref_id is a string and the other a number; the model gives both as text, so 42 is read
    // back as "42".
    const QJsonObject first{{"phone_number", "0771234567"}, {"ref_id", "A1"}, {"created_at", "2025-03-07 14:00:00"}};
    const QJsonObject second{{"phone_number", "0711111111"}, {"ref_id", 42}, {"created_at", "2025-03-07 13:00:00"}};
    m_portal->demo().overrideReply("GET", activityPath, 200, QJsonArray{first, second});
    QSignalSpy changed(m_model.get(), &DashboardViewModel::activityChanged);
    // Loads only the list, into a model that has none yet. The change count then runs 1 for the
    // first list, still 1 for the same list again, 2 for the new order and 3 for the empty list.
    PendingTask one(m_model->loadActivity());
    QTRY_VERIFY(one.isDone());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_model->activity().at(1).refId, std::optional<QString>("42"));

    PendingTask same(m_model->loadActivity());
    QTRY_VERIFY(same.isDone());
    QCOMPARE(changed.size(), 1);

    // The same two entries in another order are a different list, because the order is what the
    // user sees.
    m_portal->demo().overrideReply("GET", activityPath, 200, QJsonArray{second, first});
    PendingTask reordered(m_model->loadActivity());
    QTRY_VERIFY(reordered.isDone());
    QCOMPARE(changed.size(), 2);

    m_portal->demo().overrideReply("GET", activityPath, 200, QJsonArray{});
    PendingTask emptied(m_model->loadActivity());
    QTRY_VERIFY(emptied.isDone());
    QCOMPARE(changed.size(), 3);
    QVERIFY(m_model->activity().isEmpty());
}

void tst_dashboardmodel::goingAwayDuringARefresh()
{
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = slowReply});
    PendingTask refresh(m_model->refresh());
    // Waits until the portal has logged the requests, so that the model is destroyed with loads
    // truly on their way. The task is held outside the model and has to reach its end without it.
    QTRY_VERIFY(count(overviewPath) == 1 && count(deliveryPath) == 1);
    QVERIFY(requestsInFlight());
    m_model.reset();
    // The requests end as cancelled; nothing touches the model that is gone.
    QTRY_VERIFY(refresh.isDone());
    QTRY_VERIFY(!requestsInFlight());
}

void tst_dashboardmodel::pollWaitsThenRepeats()
{
    refreshed();
    auto owner = std::make_unique<QObject>();
    auto* poll = new ActivityPoll(*m_model, owner.get());
    QCOMPARE(poll->interval(), ActivityPoll::defaultInterval);
    QCOMPARE(ActivityPoll::defaultInterval, std::chrono::milliseconds(20000));
    poll->setInterval(shortInterval);
    poll->start();
    QVERIFY(poll->isWaiting());
    // Starting sends nothing by itself: the count still stands at the refresh's one until the
    // first interval has passed.
    QCOMPARE(count(activityPath), 1);  // the refresh's
    QTRY_COMPARE(count(activityPath), 2);
    QTRY_COMPARE(count(activityPath), 4);
    // Only the activity is polled.
    QCOMPARE(count(overviewPath), 1);
    poll->stop();
    QVERIFY(!poll->isActive() && !poll->isWaiting());
    QTRY_VERIFY(!requestsInFlight());
    // Read only after the last reply is gone, so a request sent just before the stop is already
    // counted.
    const int asked = count(activityPath);
    // Ten intervals later nothing more went out.
    bool later = false;
    // 10 × 150 ms is 1500 ms, time for several rounds if the poll were still running. Waiting on
    // the flag keeps the event loop turning, so a leftover timer could fire.
    QTimer::singleShot(10 * shortInterval, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(count(activityPath), asked);
}

// Every reply is held back ten intervals: still only one request at a time.
void tst_dashboardmodel::pollNeverOverlapsItself()
{
    refreshed();
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 10 * shortInterval});
    // Declared before the poll that is given its address, so it is destroyed after it.
    QObject owner;
    ActivityPoll poll(*m_model, &owner);
    poll.setInterval(shortInterval);
    poll.start();
    QTRY_VERIFY(poll.isLoading());
    // Looks every 10 ms while three more rounds go by.
    int most = 0;
    bool both = false;
    QTimer sample;
    // Every reply under the API client is counted, which is exact here because the poll is the
    // only one asking. It also notes whether the poll ever claims to be loading and waiting at
    // once; a round must be in one state or the other.
    connect(&sample, &QTimer::timeout, this, [&] {
        most = std::max(most, int(m_portal->api().findChildren<QNetworkReply*>().size()));
        both = both || (poll.isLoading() && poll.isWaiting());
    });
    sample.start(10);
    // One request is the refresh's and the first round is already out, so two more are awaited.
    // Each takes about 1500 + 150 = 1650 ms, together 3300 ms, which fits into the wait.
    QTRY_VERIFY(count(activityPath) >= 4);
    sample.stop();
    // Exactly 1, not at most 1: a 0 would mean that the sampling had seen no request at all.
    QCOMPARE(most, 1);
    QVERIFY(!both);
    poll.stop();
}

void tst_dashboardmodel::pollGoesOnAfterAFailure()
{
    refreshed();
    // Set after the good refresh, so the single unreadable reply goes to the poll's first round
    // and later rounds are answered normally.
    m_portal->demo().setFaults({.next = {PortalFault::Garbage}, .rate = 0});
    QSignalSpy failed(m_model.get(), &DashboardViewModel::loadFailed);
    QObject owner;
    ActivityPoll poll(*m_model, &owner);
    poll.setInterval(shortInterval);
    poll.start();
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), "Unexpected response from the server.");
    QCOMPARE(m_model->activity().size(), 10);
    // The next round succeeds.
    m_portal->demo().state().messages.removeLast();
    // The newest message was just removed from the portal, so its list differs from the one shown.
    // The model's first entry can match the portal's new last message only if a round after the
    // failure was really taken in.
    QTRY_VERIFY(count(activityPath) >= 3);
    QTRY_COMPARE(m_model->activity().first().refId.value_or(QString()), m_portal->demo().state().messages.last().refId);
    QCOMPARE(failed.size(), 1);
}

// A portal outage lasts several rounds: one message for it, not one per
// round; after the portal is back, the next outage gets its own.
void tst_dashboardmodel::pollReportsAnOutageOnce()
{
    refreshed();
    QSignalSpy failed(m_model.get(), &DashboardViewModel::loadFailed);
    QObject owner;
    ActivityPoll poll(*m_model, &owner);
    poll.setInterval(shortInterval);
    // The body holds no message, so the text shown is the one that names the status.
    m_portal->demo().overrideReply(QStringLiteral("GET"), activityPath, 500, QJsonObject{});
    poll.start();
    // The refresh's request and at least four rounds. A round starts only after the one before has
    // ended, so at least three have failed by now, and still a single signal came.
    QTRY_VERIFY(count(activityPath) >= 5);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(m_model->errorMessage(), std::optional(QStringLiteral("The server returned an error (500).")));
    m_portal->demo().clearOverride(QStringLiteral("GET"), activityPath);
    const int before = count(activityPath);
    // Two more requests, not one: the second goes out only when the first has been answered, so at
    // least one round has succeeded. That success is what makes the next failure a new outage.
    QTRY_VERIFY(count(activityPath) >= before + 2);
    m_portal->demo().overrideReply(QStringLiteral("GET"), activityPath, 500, QJsonObject{});
    QTRY_COMPARE(failed.size(), 2);
    // A refresh the user asks for always says how it went.
    QCoro::waitFor(m_model->loadActivity());
    QCOMPARE(failed.size(), 3);
    poll.stop();
}

void tst_dashboardmodel::stoppedPollCancelsItsLoad()
{
    refreshed();
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = slowReply});
    QSignalSpy failed(m_model.get(), &DashboardViewModel::loadFailed);
    QSignalSpy changed(m_model.get(), &DashboardViewModel::activityChanged);
    // Makes the portal's list differ from the model's, so a reply that was wrongly taken in would
    // show up as activityChanged.
    m_portal->demo().state().messages.removeLast();
    {
        QObject owner;
        ActivityPoll poll(*m_model, &owner);
        poll.setInterval(shortInterval);
        poll.start();
        QTRY_VERIFY(poll.isLoading());
        poll.stop();
        // Stopping ends the load at once, without waiting for the 1500 ms the portal holds the
        // reply back.
        QVERIFY(!poll.isLoading());
        // Started again, it waits a whole interval first.
        poll.start();
        QVERIFY(poll.isWaiting());
    }
    // The poll was destroyed while waiting for its next round. A cancelled load is neither a
    // failure nor a change, so both spies must stay empty after the last reply is gone.
    QTRY_VERIFY(!requestsInFlight());
    QCOMPARE(failed.size(), 0);
    QCOMPARE(changed.size(), 0);
}

// Runs with a core application only: the model and the poll need an event loop but no window
// system.
QTEST_GUILESS_MAIN(tst_dashboardmodel)
#include "tst_dashboardmodel.moc"
