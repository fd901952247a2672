/*
 * Checks the state behind the shell: menu, current page, notifications, referral summary and
 * balance version, with the poll that reloads the notifications. Loads are tasks that finish
 * through the event loop, so a test holds each in a PendingTask and waits for isDone() before
 * looking at the store. FakePortal plays the server: queued replies are used up in order, routed
 * ones answer each request to their path. Signal spies count the change signals, which shows
 * whether a load or setter really changed something.
 */
#include "api/APIClient.h"
#include "shell/NotificationPoll.h"
#include "shell/ShellStore.h"
#include "support/FakePortal.h"
#include "support/PendingTask.h"
#include "support/ShellReplies.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reply = FakePortal::Reply;

namespace {

Reply menuReply()
{
    return Reply::json(200, ShellReplies::bytes(ShellReplies::menu()));
}

// The unread count and the number of rows are set separately, as the store takes the count from
// the reply and does not work it out from the rows.
Reply notificationsReply(qint64 unread, int count = 2)
{
    QJsonArray data;
    for (int i = 1; i <= count; ++i)
        data.append(ShellReplies::notification(i, u"Title %1"_s.arg(i)));
    return Reply::json(200, ShellReplies::bytes(ShellReplies::notifications(data, unread)));
}

} // namespace

class tst_shellstore : public QObject
{
    Q_OBJECT

private slots:
    void freshStore();
    void menuLoadAndTitles();
    void menuFailuresKeepTheMenu_data();
    void menuFailuresKeepTheMenu();
    void settersNotifyOnlyOnChange();
    void menuDecidesWhatIsReached_data();
    void menuDecidesWhatIsReached();
    void notifications();
    void markAllReadReloadsWhateverThePostSays_data();
    void markAllReadReloadsWhateverThePostSays();
    void pollRepeatsAfterEachLoadAndStops();
    void referral();
    void lastStartedLoadWins();
    void unauthorizedEndsTheSession();
    void storeGoesAwayMidLoad();
};

void tst_shellstore::freshStore()
{
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    ShellStore store(api);
    QCOMPARE(store.currentPath(), u"/dashboard"_s);
    // Without a menu, a path has no title of its own and the application's name is used; the
    // profile's title is there from the start.
    QCOMPARE(store.title(u"/dashboard"_s), u"PellixSMS"_s);
    QCOMPARE(store.title(u"/profile"_s), u"Profile"_s);
    QVERIFY(store.menuSections().isEmpty());
    QVERIFY(store.expandedSections().isEmpty());
    QVERIFY(!store.sidebarCollapsed());
    QCOMPARE(store.unreadCount(), 0);
    QVERIFY(!store.showRecharge());
    QCOMPARE(store.balanceVersion(), 0);
    QVERIFY(!store.referral());
}

void tst_shellstore::menuLoadAndTitles()
{
    FakePortal portal;
    QJsonArray menu = ShellReplies::menu();
    // A second item with an existing path and one claiming "/profile".
    menu.append(QJsonObject{{"id", 9}, {"name", "Later"}, {"menus", QJsonArray{
        QJsonObject{{"id", 10}, {"name", "Send again"}, {"path", "/sms/send"}},
        QJsonObject{{"id", 11}, {"name", "My profile"}, {"path", "/profile"}}}}});
    portal.route("GET", "my-menus", Reply::json(200, ShellReplies::bytes(menu)));
    APIClient api(portal.baseURL());
    ShellStore store(api);
    QSignalSpy changed(&store, &ShellStore::menuSectionsChanged);

    PendingTask load(store.loadMenus());
    QTRY_VERIFY(load.isDone());
    QCOMPARE(changed.size(), 1);
    // The four sections of the sample menu and the one added above.
    QCOMPARE(store.menuSections().size(), 5);
    QCOMPARE(store.menuSections()[1].menus[1].path, u"/sms/history"_s);
    QCOMPARE(portal.requests().last().target, QByteArray("/api/pulse/my-menus"));

    QCOMPARE(store.title(u"/dashboard"_s), u"Dashboard"_s);
    QCOMPARE(store.title(u"/sms/send"_s), u"Send SMS"_s); // the earlier section wins
    // The profile's fixed title goes before the menu's "My profile".
    QCOMPARE(store.title(u"/profile"_s), u"Profile"_s);
    // Paths are compared exactly: another letter case or a slash at the end makes an unknown path,
    // which falls back to the application's name.
    QCOMPARE(store.title(u"/SMS/send"_s), u"PellixSMS"_s);
    QCOMPARE(store.title(u"/sms/send/"_s), u"PellixSMS"_s);
    // Loading the menu opens nothing and stays on the page.
    QVERIFY(store.expandedSections().isEmpty());
    QCOMPARE(store.currentPath(), u"/dashboard"_s);

    // The same menu again changes nothing.
    PendingTask again(store.loadMenus());
    QTRY_VERIFY(again.isDone());
    // The load succeeded, but the decoded menu equals the stored one, so the count of signals
    // stays at 1.
    QCOMPARE(changed.size(), 1);
}

void tst_shellstore::menuFailuresKeepTheMenu_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("sections");
    QTest::addColumn<bool>("failed");

    // Null counts as a failed load: kept, and the sidebar offers to retry.
    QTest::newRow("null") << Reply::json(200, "null") << 4 << true;
    QTest::newRow("server error") << Reply::json(500, R"({"message":"down"})") << 4 << true;
    // One item without a path makes the whole reply fail; the sections are not taken over in part.
    QTest::newRow("item without path") << Reply::json(200, R"([{"id":1,"name":"A","menus":[{"id":2,"name":"B"}]}])")
                                       << 4 << true;
    QTest::newRow("connection lost") << Reply::closeMidBody(200, "[]") << 4 << true;
    // An empty list is a valid answer, unlike null: it replaces the four sections and leaves no
    // error.
    QTest::newRow("empty list empties it") << Reply::json(200, "[]") << 0 << false;
}

void tst_shellstore::menuFailuresKeepTheMenu()
{
    QFETCH(Reply, reply);
    QFETCH(int, sections);
    QFETCH(bool, failed);
    FakePortal portal;
    // The queue gives the good menu to the first load and the reply under test to the second, so
    // there is something to keep.
    portal.enqueue(menuReply());
    portal.enqueue(reply);
    APIClient api(portal.baseURL());
    ShellStore store(api);
    PendingTask first(store.loadMenus());
    QTRY_VERIFY(first.isDone());
    QCOMPARE(store.menuSections().size(), 4);
    PendingTask second(store.loadMenus());
    QTRY_VERIFY(second.isDone());
    QCOMPARE(store.menuSections().size(), sections);
    QCOMPARE(store.menuLoadError().has_value(), failed);
    // The loading mark must be taken back after a failure too, not just after a success.
    QVERIFY(!store.isLoadingMenus());
}

void tst_shellstore::settersNotifyOnlyOnChange()
{
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    ShellStore store(api);
    QSignalSpy path(&store, &ShellStore::currentPathChanged);
    QSignalSpy version(&store, &ShellStore::balanceVersionChanged);
    QSignalSpy recharge(&store, &ShellStore::showRechargeChanged);
    QSignalSpy sections(&store, &ShellStore::expandedSectionsChanged);
    QSignalSpy referral(&store, &ShellStore::referralChanged);

    store.navigate(u"/dashboard"_s);
    QCOMPARE(path.size(), 0);
    store.navigate(u"/sms/send"_s);
    QCOMPARE(path.size(), 1);

    // 0 is the starting value, so setting it changes nothing.
    store.setBalanceVersion(0);
    QCOMPARE(version.size(), 0);
    // The bump takes the version from 0 to 1; setting 1 straight after is no change, so both calls
    // together give one signal.
    store.bumpBalanceVersion();
    store.setBalanceVersion(1);
    QCOMPARE(version.size(), 1);
    QCOMPARE(store.balanceVersion(), 1);

    store.setShowRecharge(true);
    store.setShowRecharge(true);
    QCOMPARE(recharge.size(), 1);

    store.toggleSection(u"SMS"_s);
    QVERIFY(store.expandedSections().contains(u"SMS"_s));
    store.toggleSection(u"SMS"_s);
    QVERIFY(store.expandedSections().isEmpty());
    // One signal for opening the section and one for closing it. The set is empty again, so
    // assigning an empty set below adds none.
    QCOMPARE(sections.size(), 2);
    store.setExpandedSections({});
    QCOMPARE(sections.size(), 2);

    // No equality for the summary: every assignment notifies.
    store.setReferral(std::nullopt);
    // The summary was already missing before both calls, yet each one signals; listeners must cope
    // with a signal that brings no new value.
    store.setReferral(std::nullopt);
    QCOMPARE(referral.size(), 2);
}

// The signed-in user reaches only what its menu holds (and its profile);
// nothing before a menu is known.
void tst_shellstore::menuDecidesWhatIsReached_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("in the menu") << u"/sms/send"_s << true;
    QTest::newRow("the profile") << u"/profile"_s << true;
    QTest::newRow("not in the menu") << u"/referral-program"_s << false;
    QTest::newRow("a trailing slash") << u"/sms/send/"_s << false;
    QTest::newRow("another letter case") << u"/SMS/send"_s << false;
}

void tst_shellstore::menuDecidesWhatIsReached()
{
    QFETCH(QString, path);
    QFETCH(bool, allowed);
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    ShellStore store(api);
    // Before a menu is known even the profile is refused, although it is always allowed
    // afterwards.
    QVERIFY(!store.hasMenu() && !store.allows(path));
    QSignalSpy changed(&store, &ShellStore::menuSectionsChanged);
    // A sub-user's menu: SMS and Contacts only.
    store.setMenuSections({{2, u"SMS"_s, {{3, u"Send SMS"_s, u"/sms/send"_s}, {4, u"History"_s, u"/sms/history"_s}}},
                           {3, u"Contacts"_s, {{5, u"Contacts"_s, u"/contacts"_s}}}});
    QCOMPARE(changed.size(), 1);
    QVERIFY(store.hasMenu());
    QCOMPARE(store.allows(path), allowed);
    // The first item of the first section, whichever path the row asks about.
    QCOMPARE(store.firstAllowedPath(), u"/sms/send"_s);

    // An empty menu, once known, still says so; it reaches only the profile.
    store.setMenuSections({});
    // A known but empty menu differs from no menu at all: hasMenu() stays true and the profile can
    // be reached.
    QVERIFY(store.hasMenu());
    QCOMPARE(store.allows(path), path == u"/profile");
    // The profile is allowed but is not offered as a first page, so an empty menu gives an empty
    // string.
    QCOMPARE(store.firstAllowedPath(), QString());
}

void tst_shellstore::notifications()
{
    FakePortal portal;
    // Five replies for the five loads below, in the order in which they are used up.
    portal.enqueue(notificationsReply(2));
    portal.enqueue(notificationsReply(2)); // unchanged
    portal.enqueue(Reply::json(200, "null"));
    portal.enqueue(Reply::json(200, R"({"data":[],"unread_count":"3"})")); // count as text fails
    portal.enqueue(Reply::json(200, ShellReplies::bytes(ShellReplies::notifications({}, 0))));
    APIClient api(portal.baseURL());
    ShellStore store(api);
    QSignalSpy list(&store, &ShellStore::notificationsChanged);
    QSignalSpy unread(&store, &ShellStore::unreadCountChanged);

    // Runs one load to its end, so each call uses up exactly one queued reply and the checks after
    // it see the settled state.
    auto load = [&store] {
        PendingTask pending(store.loadNotifications());
        QTRY_VERIFY(pending.isDone());
    };
    load();
    QCOMPARE(portal.requests().last().target, QByteArray("/api/pulse/notifications?limit=20"));
    QCOMPARE(store.notifications().size(), 2);
    QCOMPARE(store.notifications()[0].title, std::optional(u"Title 1"_s));
    QCOMPARE(store.unreadCount(), 2);
    QCOMPARE(list.size(), 1);

    load();
    QCOMPARE(list.size(), 1);
    // The one signal came with the first load, when the count went from 0 to 2; the second load
    // brought the same 2.
    QCOMPARE(unread.size(), 1);

    load(); // null
    load(); // undecodable
    // Neither failed reply may touch the list or the count. Unlike the referral summary, which a
    // failure clears, old notifications stay.
    QCOMPARE(store.notifications().size(), 2);
    QCOMPARE(store.unreadCount(), 2);

    load();
    QVERIFY(store.notifications().isEmpty());
    QCOMPARE(store.unreadCount(), 0);
    QCOMPARE(portal.requests().size(), 5);
}

void tst_shellstore::markAllReadReloadsWhateverThePostSays_data()
{
    QTest::addColumn<Reply>("postReply");
    QTest::newRow("message") << Reply::json(200, R"({"message":"All notifications marked as read."})");
    QTest::newRow("empty body") << Reply::json(200, "");
    QTest::newRow("server error") << Reply::json(500, "{}");
}

void tst_shellstore::markAllReadReloadsWhateverThePostSays()
{
    QFETCH(Reply, postReply);
    FakePortal portal;
    portal.route("POST", "notifications/mark-all-read", postReply);
    portal.route("GET", "notifications", notificationsReply(0));
    APIClient api(portal.baseURL());
    ShellStore store(api);
    // Starts above 0, so that the final 0 shows a real change.
    store.setUnreadCount(5);

    PendingTask mark(store.markAllRead());
    QTRY_VERIFY(mark.isDone());
    // One POST, then one GET. The reload follows even when the POST is answered with an error, so
    // the store ends up with the server's own count.
    QCOMPARE(portal.requests().size(), 2);
    QCOMPARE(portal.requests()[0].method, QByteArray("POST"));
    // The request has nothing to say but still carries an empty JSON object as its body.
    QCOMPARE(portal.requests()[0].body, QByteArray("{}"));
    QCOMPARE(portal.requests()[1].target, QByteArray("/api/pulse/notifications?limit=20"));
    QCOMPARE(store.unreadCount(), 0);
}

void tst_shellstore::pollRepeatsAfterEachLoadAndStops()
{
    FakePortal portal;
    // The 30 ms delay keeps each load under way long enough for the poll to be caught in the
    // middle of one further down.
    portal.route("GET", "notifications", notificationsReply(1).after(30ms));
    APIClient api(portal.baseURL());
    ShellStore store(api);
    QObject owner;
    auto* poll = new NotificationPoll(store, &owner);
    QCOMPARE(poll->interval(), 30000ms);
    // The default of 30 seconds would make the test far too slow; 50 ms lets several rounds pass.
    poll->setInterval(50ms);

    poll->start();
    // The first load goes out at once.
    QCOMPARE(portal.requests().size(), 0);
    // Sending needs the event loop, so the request appears here and not straight after start().
    QTRY_COMPARE(portal.requests().size(), 1);
    QTRY_COMPARE(store.unreadCount(), 1);
    // A third request means the poll has gone through its pause twice, each time after a finished
    // load.
    QTRY_VERIFY(portal.requests().size() >= 3);

    // Stopped while it sleeps: nothing is left to wake it.
    QTRY_VERIFY(poll->isWaiting());
    // Stopped during the pause and not during a load, as the wait just above makes certain. Both
    // states must be cleared by the time stop() returns.
    poll->stop();
    QVERIFY(!poll->isWaiting());
    QVERIFY(!poll->isActive());
    // Counted after the stop, so the restart has to add exactly one request.
    const int sent = portal.requests().size();

    // Restarted, then its owner goes mid-load: cleanly cancelled.
    poll->start();
    QTRY_COMPARE(portal.requests().size(), sent + 1);
    // The request has arrived but its reply is held back for 30 ms, so the poll goes while a load
    // is open. The connection must then close by itself.
    delete poll;
    QTRY_COMPARE(portal.openConnections(), 0);
}

void tst_shellstore::referral()
{
    FakePortal portal;
    portal.enqueue(Reply::json(200, ShellReplies::bytes(ShellReplies::referral(true, 1250.5, 200, 1050.5))));
    portal.enqueue(Reply::json(500, "{}"));
    portal.enqueue(Reply::json(200, ShellReplies::bytes(ShellReplies::referral(true, 1, 0, 1))));
    portal.enqueue(Reply::json(200, "null"));
    APIClient api(portal.baseURL());
    ShellStore store(api);
    QSignalSpy changed(&store, &ShellStore::referralChanged);

    // Each load takes the next queued reply: a summary, an error, a summary, null.
    PendingTask first(store.loadReferral());
    QTRY_VERIFY(first.isDone());
    QVERIFY(store.referral());
    QVERIFY(store.referral()->programEnabled);
    QCOMPARE(store.referral()->wallet.totalEarned, 1250.5);
    QCOMPARE(store.referral()->wallet.available, 1050.5);

    PendingTask failed(store.loadReferral());
    QTRY_VERIFY(failed.isDone());
    QVERIFY(!store.referral()); // a failure clears it

    PendingTask back(store.loadReferral());
    QTRY_VERIFY(back.isDone());
    QVERIFY(store.referral());
    PendingTask null(store.loadReferral());
    QTRY_VERIFY(null.isDone());
    QVERIFY(!store.referral());
    // Set, cleared by the error, set again, cleared by null: four assignments and four signals.
    QCOMPARE(changed.size(), 4);
}

void tst_shellstore::lastStartedLoadWins()
{
    FakePortal portal;
    // The first load's reply arrives last; it must not undo the second one.
    portal.enqueue(notificationsReply(7).after(300ms));
    portal.enqueue(notificationsReply(0, 0));
    APIClient api(portal.baseURL());
    ShellStore store(api);
    PendingTask slow(store.loadNotifications());
    // The slow request must reach the portal before the second load starts, otherwise the queue
    // could hand the two replies out the wrong way round.
    QTRY_COMPARE(portal.requests().size(), 1);
    PendingTask fast(store.loadNotifications());
    // Waits for both, so that the late reply with 7 unread and two rows has already arrived when
    // the store is checked.
    QTRY_VERIFY(fast.isDone() && slow.isDone());
    QCOMPARE(store.unreadCount(), 0);
    QVERIFY(store.notifications().isEmpty());
}

void tst_shellstore::unauthorizedEndsTheSession()
{
    FakePortal portal;
    portal.enqueue(Reply::json(401, R"({"message":"Unauthenticated."})"));
    APIClient api(portal.baseURL());
    int hooks = 0;
    // The counter is declared before the store and its loads, and the hook writes to it by
    // reference, so it must stay alive while requests can still end.
    api.onUnauthorized = [&hooks] { ++hooks; };
    ShellStore store(api);
    PendingTask load(store.loadMenus());
    QTRY_VERIFY(load.isDone());
    // Exactly one call for one 401 reply; the load itself still ends normally.
    QCOMPARE(hooks, 1);
}

void tst_shellstore::storeGoesAwayMidLoad()
{
    FakePortal portal;
    // A request without a reply stays open, so both loads are sure to be waiting when the store is
    // deleted.
    portal.route("GET", "referral", Reply::noReply());
    portal.route("GET", "my-menus", Reply::noReply());
    APIClient api(portal.baseURL());
    auto* store = new ShellStore(api);
    PendingTask referral(store->loadReferral());
    PendingTask menus(store->loadMenus());
    QTRY_COMPARE(portal.requests().size(), 2);
    delete store;
    // Both tasks must finish although the store is gone; a load that never ended would keep its
    // connection open and fail the next check as well.
    QTRY_VERIFY(referral.isDone() && menus.isDone());
    QTRY_COMPARE(portal.openConnections(), 0);
}

QTEST_MAIN(tst_shellstore)
#include "tst_shellstore.moc"
