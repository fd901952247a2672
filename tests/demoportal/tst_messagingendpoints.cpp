/*
 * Drives the sending, scheduling and history endpoints through the API client and compares the
 * decoded replies with the demo's own state. Tests that only read, or whose bodies are refused,
 * use the portal of the base class. Those that send, schedule, set the balance or move the clock
 * build their own SignedInPortal, so their changes do not reach the other tests. Time passes only
 * through advance(), which lets delivery reports and due schedules be checked without waiting.
 * Sample IDs recur throughout: senders 2 and 3 and groups 3 and 4 must keep their meaning in the
 * sample data.
 */
#include "model/ActionReplies.h"
#include "model/MessagingRecords.h"
#include "support/EndpointFamilyTest.h"
#include "support/ReplyChecks.h"
#include "support/SignedInPortal.h"

#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The full set of words the sample history has to show, compared as a set, so the order here is
// free. "Sent" is the one state without a final report time.
const QStringList deliveryStates{u"Delivered"_s, u"Sent"_s,   u"Expired"_s,
                                 u"Undelivered"_s, u"Failed"_s, u"Rejected"_s};

} // namespace

// Sending, scheduling and the message history.
class tst_messagingendpoints : public EndpointFamilyTest
{
    Q_OBJECT

private slots:
    void repliesDecode_data();
    void repliesDecode();
    void metaValues();
    void historyValues();
    void sentAndReported_data();
    void sentAndReported();
    void sendRefusedWithoutBalance();
    void scheduled();
    void samplesRunWhileLookedAt();
    void dueScheduleRuns_data();
    void dueScheduleRuns();
    void refusedBodies_data();
    void refusedBodies();

};

void tst_messagingendpoints::repliesDecode_data()
{
    addReplyColumns();

    // The last column is the address of a decodesAs instantiation, which is how a row chooses the
    // type its reply must decode to.
    QTest::newRow("send meta") << u"sms/send-meta"_s << QByteArray("GET") << StringMap{} << &decodesAs<SendMeta>;
    QTest::newRow("schedule meta") << u"schedule/meta"_s << QByteArray("GET") << StringMap{}
                                   << &decodesAs<ScheduleMeta>;
    QTest::newRow("scheduled") << u"schedule"_s << QByteArray("GET") << StringMap{}
                               << &decodesAs<QList<ScheduledSMS>>;
}

void tst_messagingendpoints::repliesDecode()
{
    checkReplyDecodes();
}

void tst_messagingendpoints::metaValues()
{
    APIClient& api = portal().api();

    const auto send = QCoro::waitFor(api.request<SendMeta>(u"sms/send-meta"_s, "GET"));
    QVERIFY_REPLY(send);
    // Lists compare in order and field by field. The IDs matter beyond this test: 2, 3 and 5 are
    // the senders used for the messages and schedules below.
    QCOMPARE(send->transactional, (QList<SenderOption>{{2, u"LANKASPICE"_s, u"Transactional"_s},
                                                       {4, u"LSTOTP"_s, u"Transactional"_s}}));
    QCOMPARE(send->promotional, (QList<SenderOption>{{3, u"SPICEDEALS"_s, u"Promotional"_s},
                                                     {5, u"SPICEFEST"_s, u"Promotional"_s}}));

    const auto schedule = QCoro::waitFor(api.request<ScheduleMeta>(u"schedule/meta"_s, "GET"));
    QVERIFY_REPLY(schedule);
    QCOMPARE(schedule->groups.size(), 6);
    QCOMPARE(schedule->groups.first(), (ContactGroupOption{1, u"Colombo Retail Customers"_s}));
    // Schedules offer the promotional senders only, which is why the tests below schedule with
    // senders 3 and 5 and never with 2.
    QCOMPARE(schedule->senders, send->promotional);
    // The refused 21:00 schedule further down depends on this window closing at 20:00.
    QCOMPARE(schedule->window, std::optional(ScheduleMeta::Window{u"08:00"_s, u"20:00"_s}));

    const auto scheduled = QCoro::waitFor(api.request<QList<ScheduledSMS>>(u"schedule"_s, "GET"));
    QVERIFY_REPLY(scheduled);
    QCOMPARE(scheduled->size(), portal().demo().state().scheduled.size());
    // The reply puts the newest schedule first, while the state keeps it last.
    const ScheduledSMS& latest = scheduled->first();
    QVERIFY(latest.groupName && latest.senderId && latest.msg && latest.status && latest.createdAt);
    QCOMPARE(latest.status, std::optional(u"Scheduled"_s));
    // QVERIFY leaves the test when it fails, so the dereference on the next line is reached only
    // with a value.
    QVERIFY(latest.scheduledDate().has_value());
    QVERIFY(*latest.scheduledDate() > portal().now());
}

// Also the one read of the whole history: it is the largest reply.
void tst_messagingendpoints::historyValues()
{
    const auto history = QCoro::waitFor(portal().api().request<QList<MessageLog>>(u"sms/history"_s, "GET"));
    QVERIFY_REPLY(history);
    QCOMPARE(history->size(), portal().demo().state().messages.size());
    QSet<QString> states;
    for (const MessageLog& log : *history) {
        QVERIFY(log.id > 0);
        // Has to come before the loop's end, where the status is dereferenced to collect it.
        QVERIFY(log.refId && log.phoneNumber && log.senderId && log.status);
        QVERIFY(log.cost > 0);
        QVERIFY(log.levyAmount > 0);
        QVERIFY(log.prevBalance && log.afterBalance);
        QVERIFY(log.createdAt.has_value());
        // Every reported message carries the moment of its report.
        QCOMPARE(log.finalStatusTime.has_value(), log.status != u"Sent");
        states.insert(*log.status);
    }
    // Works both ways: an unknown state fails, and so does a listed state that no sample message
    // has.
    QCOMPARE(states, QSet<QString>(deliveryStates.begin(), deliveryStates.end()));
}

void tst_messagingendpoints::sentAndReported_data()
{
    // The request names the sender by ID, the history by name, so each row carries both. The ID
    // must be of the kind its path accepts.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("senderName");

    QTest::newRow("transactional") << u"sms/send-transactional"_s << u"2"_s << u"LANKASPICE"_s;
    QTest::newRow("promotional") << u"sms/send-promotional"_s << u"3"_s << u"SPICEDEALS"_s;
}

void tst_messagingendpoints::sentAndReported()
{
    QFETCH(QString, path);
    QFETCH(QString, sender);
    QFETCH(QString, senderName);

    SignedInPortal portal;
    APIClient& api = portal.api();
    // A short history keeps the two reads quick.
    QList<DemoMessage>& messages = portal.demo().state().messages;
    // The state holds the oldest messages first, so this drops from the front and keeps the last
    // five: of 200 messages, the first 195 would go. It needs at least five samples to start with.
    messages.remove(0, messages.size() - 5);
    // Taken before sending, because the new history entry must report this very amount as its
    // previous balance.
    const double before = portal.demo().state().balance;

    const auto sent = QCoro::waitFor(api.post<SMSActionResult>(
        path, {{u"phone_number"_s, u"0761234567"_s}, {u"sender_id"_s, sender}, {u"message"_s, u"Your order  is ready "_s}}));
    QVERIFY_REPLY(sent);
    QCOMPARE(sent->success, std::optional(true));
    QVERIFY(sent->message.has_value());
    QVERIFY(portal.demo().state().balance < before);

    auto history = QCoro::waitFor(api.request<QList<MessageLog>>(u"sms/history"_s, "GET"));
    QVERIFY_REPLY(history);
    // A copy, not a reference: history is assigned again after the clock moves, and a reference
    // into the old list would dangle.
    MessageLog newest = history->first();
    QCOMPARE(newest.phoneNumber, std::optional(u"0761234567"_s));
    QCOMPARE(newest.senderId, std::optional(senderName));
    QCOMPARE(newest.status, std::optional(u"Sent"_s));
    QVERIFY(!newest.finalStatusTime.has_value());
    // A missing balance turns into -1 and fails the comparison, instead of being dereferenced.
    QCOMPARE(newest.prevBalance.value_or(-1), before);
    QCOMPARE(newest.afterBalance.value_or(-1), portal.demo().state().balance);

    // The handset's report arrives a little later.
    portal.advance(60s);
    history = QCoro::waitFor(api.request<QList<MessageLog>>(u"sms/history"_s, "GET"));
    QVERIFY_REPLY(history);
    newest = history->first();
    // Any final word will do here; the test requires only that the message has left "Sent" and
    // carries its report time.
    QVERIFY(newest.status != u"Sent");
    QVERIFY(newest.finalStatusTime.has_value());
}

void tst_messagingendpoints::sendRefusedWithoutBalance()
{
    SignedInPortal portal;
    // Too little for even one short message, so the send must be refused on price alone; number,
    // sender and text are valid.
    portal.demo().state().balance = 0.5;
    const auto sent = QCoro::waitFor(portal.api().post<SMSActionResult>(
        u"sms/send-transactional"_s,
        {{u"phone_number"_s, u"0771234567"_s}, {u"sender_id"_s, u"2"_s}, {u"message"_s, u"Hi"_s}}));
    // Lack of balance is an ordinary reply with success false, not a failed request. Invalid
    // bodies differ: they come back as a validation error, as refusedBodies() checks.
    QVERIFY_REPLY(sent);
    QCOMPARE(sent->success, std::optional(false));
    QVERIFY(sent->message.has_value());
    QCOMPARE(portal.demo().state().balance, 0.5);
}

void tst_messagingendpoints::scheduled()
{
    SignedInPortal portal;
    APIClient& api = portal.api();
    // Tomorrow keeps 14:30 in the future whatever the demo clock says, and the time lies inside
    // the 08:00 to 20:00 window.
    const QDate tomorrow = portal.now().date().addDays(1);

    const auto reply = QCoro::waitFor(api.post<SMSActionResult>(
        u"schedule"_s, {{u"group_id"_s, u"3"_s},
                        {u"sender_id"_s, u"5"_s},
                        {u"sch_date"_s, tomorrow.toString(u"yyyy-MM-dd"_s)},
                        {u"sch_time"_s, u"14:30"_s},
                        {u"message"_s, u"VIP preview sale tomorrow."_s}}));
    QVERIFY_REPLY(reply);
    QCOMPARE(reply->success, std::optional(true));
    QVERIFY(reply->message.has_value());

    const auto list = QCoro::waitFor(api.request<QList<ScheduledSMS>>(u"schedule"_s, "GET"));
    QVERIFY_REPLY(list);
    // The new schedule must lead the list. Group 3 and sender 5 were sent as IDs and come back as
    // names.
    const ScheduledSMS& entry = list->first();
    QCOMPARE(entry.groupName, std::optional(u"VIP Loyalty Club"_s));
    QCOMPARE(entry.senderId, std::optional(u"SPICEFEST"_s));
    QCOMPARE(entry.msg, std::optional(u"VIP preview sale tomorrow."_s));
    QCOMPARE(entry.status, std::optional(u"Scheduled"_s));
    QCOMPARE(entry.scheduledDate(), std::optional(QDateTime(tomorrow, QTime(14, 30))));
}

namespace {

// Statuses as the application would see them, keyed by schedule ID so that list order does not
// matter. After a failed request the map is empty and value() gives an empty string, which no
// caller expects.
QMap<qint64, QString> scheduleStatuses(APIClient& api)
{
    QMap<qint64, QString> statuses;
    const auto list = QCoro::waitFor(api.request<QList<ScheduledSMS>>(u"schedule"_s, "GET"));
    for (const ScheduledSMS& s : list.value_or(QList<ScheduledSMS>{}))
        statuses.insert(s.id, s.status.value_or(QString()));
    return statuses;
}

} // namespace

// One schedule goes out while the demo starts, the next a few minutes later.
void tst_messagingendpoints::samplesRunWhileLookedAt()
{
    SignedInPortal portal;
    // A live reference: after advance() it shows the new state. The message count and balance are
    // therefore copied out before the clock moves.
    const PortalState& state = portal.demo().state();
    // Picked by position, so these two must stay the last sample schedules: the one before last is
    // already running, the last is still to come.
    const qint64 running = state.scheduled.at(state.scheduled.size() - 2).id;
    const qint64 next = state.scheduled.last().id;
    QMap<qint64, QString> statuses = scheduleStatuses(portal.api());
    QCOMPARE(statuses.value(running), u"Processing"_s);
    QCOMPARE(statuses.value(next), u"Scheduled"_s);
    const qsizetype messages = state.messages.size();
    const double balance = state.balance;

    // Six minutes must cover the end of the running schedule as well as the start and whole run of
    // the next.
    portal.advance(std::chrono::minutes(6));
    statuses = scheduleStatuses(portal.api());
    QCOMPARE(statuses.value(running), u"Sent"_s);
    QCOMPARE(statuses.value(next), u"Sent"_s);
    // The staff group twice, one page each.
    QCOMPARE(state.messages.size(), messages + 24);
    // Two runs to 12 members make 24 messages, each costing rate plus levy. If those came to 0.60
    // together, the balance would fall by 14.40. The expected value is rounded with roundMoney()
    // to compare like with like.
    QCOMPARE(state.balance, roundMoney(balance - 24 * (state.ratePerSms + state.levyPerPart)));
}

void tst_messagingendpoints::dueScheduleRuns_data()
{
    QTest::addColumn<int>("affordable");     // SMS the balance pays for; -1: plenty
    QTest::addColumn<bool>("senderActive");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("sent");

    QTest::newRow("all members") << -1 << true << u"Sent"_s << 12;
    // The balance pays for five of the twelve members, so five messages go out and the schedule
    // ends between "Sent" and "Failed".
    QTest::newRow("balance runs out") << 5 << true << u"Partially Sent"_s << 5;
    QTest::newRow("no balance") << 0 << true << u"Failed"_s << 0;
    // The balance is plentiful here, so only the sender's state can make the run fail.
    QTest::newRow("sender suspended since") << -1 << false << u"Failed"_s << 0;
}

void tst_messagingendpoints::dueScheduleRuns()
{
    QFETCH(int, affordable);
    QFETCH(bool, senderActive);
    QFETCH(QString, status);
    QFETCH(int, sent);

    SignedInPortal portal;
    PortalState& state = portal.demo().state();
    // To the staff (12 members) at 15:00 today, from SPICEDEALS.
    const auto reply = QCoro::waitFor(portal.api().post<SMSActionResult>(
        u"schedule"_s, {{u"group_id"_s, u"4"_s},
                        {u"sender_id"_s, u"3"_s},
                        {u"sch_date"_s, portal.now().date().toString(u"yyyy-MM-dd"_s)},
                        {u"sch_time"_s, u"15:00"_s},
                        {u"message"_s, u"Stock count at 16:00."_s}}));
    QVERIFY_REPLY(reply);
    QCOMPARE(reply->success, std::optional(true));
    // New schedules are appended, so the last one is the one just made. Its ID is kept to find it
    // again in the replies.
    const qint64 id = state.scheduled.last().id;
    // The sample schedules of the next minutes are done by then.
    portal.advance(std::chrono::minutes(10));
    QCOMPARE(scheduleStatuses(portal.api()).value(id), u"Scheduled"_s);

    // Set only after the sample schedules have run, as they would otherwise spend from it. With 5
    // affordable, the balance becomes exactly five times rate plus levy; -1 leaves it alone.
    if (affordable >= 0)
        state.balance = roundMoney(affordable * (state.ratePerSms + state.levyPerPart));
    // The sender was active when the schedule was accepted, so this shows that the run looks at
    // the sender again when it is due.
    if (!senderActive)
        state.findSenderId(3)->status = u"suspended"_s;
    // Counted after the sample runs, so what is added from here on belongs to this schedule alone.
    const qsizetype messages = state.messages.size();

    // Now 50 minutes past the start. The schedule was still waiting at 10 minutes and must be
    // running here, so the demo clock has to start between 14:10 and 14:50 for 15:00 to fall in
    // between.
    portal.advance(std::chrono::minutes(40));
    QCOMPARE(scheduleStatuses(portal.api()).value(id), u"Processing"_s);
    // A running schedule has added no messages yet; they appear once it has finished.
    QCOMPARE(state.messages.size(), messages);
    // The run had already begun, so advancing by its full length is sure to pass its end.
    portal.advance(std::chrono::seconds(PortalState::scheduleRunSecs));
    QCOMPARE(scheduleStatuses(portal.api()).value(id), status);
    QCOMPARE(state.messages.size(), messages + sent);
    // Covers only the messages this run added; with none sent the loop body never runs.
    for (qsizetype i = messages; i < state.messages.size(); ++i) {
        QCOMPARE(state.messages.at(i).senderName, u"SPICEDEALS"_s);
        QCOMPARE(state.messages.at(i).text, u"Stock count at 16:00."_s);
    }
    // Where the balance was set, sent equals affordable, so nothing may be left: (5 - 5) times the
    // price is 0. Rows with plenty of balance are not checked here.
    if (affordable >= 0 && senderActive)
        QCOMPARE(state.balance, roundMoney((affordable - sent) * (state.ratePerSms + state.levyPerPart)));
}

void tst_messagingendpoints::refusedBodies_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<StringMap>("body");
    QTest::addColumn<QStringList>("errors");

    const StringMap send{{u"phone_number"_s, u"0771234567"_s}, {u"sender_id"_s, u"2"_s}, {u"message"_s, u"Hi"_s}};
    // Takes the body by value, so each row changes one field of a copy and the valid base stays as
    // it is. One wrong field per row means one expected error key.
    auto with = [](StringMap body, const QString& key, const QString& value) {
        body.insert(key, value);
        return body;
    };
    QTest::newRow("number of no network") << u"sms/send-transactional"_s
                                          << with(send, u"phone_number"_s, u"0731234567"_s)
                                          << QStringList{u"phone_number"_s};
    // The body is valid for the transactional path: sender 2 is transactional, and only the
    // promotional path makes it wrong.
    QTest::newRow("sender of the other kind") << u"sms/send-promotional"_s << send << QStringList{u"sender_id"_s};
    QTest::newRow("six pages") << u"sms/send-transactional"_s << with(send, u"message"_s, QString(801, u'a'))
                               << QStringList{u"message"_s};
    // The date must lie ahead of the demo clock, so that 21:00 is refused for the closed window
    // and not for being past.
    const StringMap schedule{{u"group_id"_s, u"3"_s}, {u"sender_id"_s, u"5"_s}, {u"sch_date"_s, u"2025-03-08"_s},
                             {u"sch_time"_s, u"21:00"_s}, {u"message"_s, u"Hi"_s}};
    QTest::newRow("outside the window") << u"schedule"_s << schedule << QStringList{u"sch_time"_s};
    // The reverse case: 10:00 is inside the window, so only the day, before the demo's present,
    // can be at fault. The error still lands on sch_time, not on sch_date.
    StringMap past = with(schedule, u"sch_date"_s, u"2025-03-06"_s);
    past.insert(u"sch_time"_s, u"10:00"_s);
    QTest::newRow("in the past") << u"schedule"_s << past << QStringList{u"sch_time"_s};
}

void tst_messagingendpoints::refusedBodies()
{
    QFETCH(QString, path);
    QFETCH(StringMap, body);
    QFETCH(QStringList, errors);

    const double before = portal().demo().state().balance;
    const auto reply = QCoro::waitFor(portal().api().post<SMSActionResult>(path, body));
    // error() may be read only because the request failed; a body accepted by mistake stops the
    // test here.
    QVERIFY(!reply);
    QCOMPARE(reply.error().kind(), APIError::Kind::Validation);
    // Compares the whole list of keys, so an extra complaint about a valid field fails as well.
    QCOMPARE(reply.error().fieldErrors().keys(), errors);
    // A refused body must not cost anything.
    QCOMPARE(portal().demo().state().balance, before);
}

QTEST_GUILESS_MAIN(tst_messagingendpoints)
#include "tst_messagingendpoints.moc"
