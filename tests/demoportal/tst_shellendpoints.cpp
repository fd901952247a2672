/*
 * Checks the menu, notification, referral and integration calls of the demo portal against the
 * state it holds. The read tests share the inherited portal() and compare most replies with
 * state(), so few expected numbers are written out. Marking notifications, moving earnings and
 * replacing the key change that state, so each of these works on a local SignedInPortal. They then
 * read the data back through a second call, which shows that the change was stored and not just
 * reported. The refused transfers may use the shared portal because they must leave the balance
 * alone.
 */
#include "model/ActionReplies.h"
#include "model/IntegrationRecords.h"
#include "model/ReferralRecords.h"
#include "model/ShellRecords.h"
#include "support/EndpointFamilyTest.h"
#include "support/ReplyChecks.h"
#include "support/SignedInPortal.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The shell's menu and notifications, the referral programme and the
// integration credentials.
class tst_shellendpoints : public EndpointFamilyTest
{
    Q_OBJECT

private slots:
    void repliesDecode_data();
    void repliesDecode();
    void shellValues();
    void referralValues();
    void commissionPages_data();
    void commissionPages();
    void notificationsMarkedRead();
    void earningsTransferred();
    void transferRefused_data();
    void transferRefused();
    void keyRegenerated();

};

void tst_shellendpoints::repliesDecode_data()
{
    addReplyColumns();

    // All rows but the last decode into an optional. The credentials are decoded as a plain type,
    // so for them an empty reply has no value to stand for it.
    QTest::newRow("menu") << u"my-menus"_s << QByteArray("GET") << StringMap{}
                          << &decodesAs<std::optional<QList<MenuSection>>>;
    QTest::newRow("notifications") << u"notifications"_s << QByteArray("GET") << StringMap{{u"limit"_s, u"20"_s}}
                                   << &decodesAs<std::optional<NotificationsResponse>>;
    QTest::newRow("referral") << u"referral"_s << QByteArray("GET") << StringMap{}
                              << &decodesAs<std::optional<ReferralSummary>>;
    QTest::newRow("commissions") << u"referral/commissions"_s << QByteArray("GET") << StringMap{{u"page"_s, u"1"_s}}
                                 << &decodesAs<std::optional<ReferralCommissionPage>>;
    QTest::newRow("referred") << u"referral/referred"_s << QByteArray("GET") << StringMap{}
                              << &decodesAs<std::optional<ReferredCustomersResponse>>;
    QTest::newRow("transfers") << u"referral/transfers"_s << QByteArray("GET") << StringMap{}
                               << &decodesAs<std::optional<ReferralTransferPage>>;
    QTest::newRow("integration") << u"integration"_s << QByteArray("GET") << StringMap{}
                                 << &decodesAs<IntegrationCredentials>;
}

void tst_shellendpoints::repliesDecode()
{
    checkReplyDecodes();
}

void tst_shellendpoints::shellValues()
{
    APIClient& api = portal().api();
    // A reference to the portal's own state, not a copy: each comparison reads what the portal
    // holds at that moment.
    const PortalState& state = portal().demo().state();

    const auto menu = QCoro::waitFor(api.request<std::optional<QList<MenuSection>>>(u"my-menus"_s, "GET"));
    QVERIFY_REPLY(menu);
    QVERIFY(menu->has_value());
    QCOMPARE((*menu)->size(), state.menu.size());
    QCOMPARE((*menu)->first().menus.first().path, u"/dashboard"_s);

    const auto notes = QCoro::waitFor(
        api.request<std::optional<NotificationsResponse>>(u"notifications"_s, "GET", {{u"limit"_s, u"20"_s}}));
    QVERIFY_REPLY(notes);
    QVERIFY(notes->has_value());
    // The page must be exactly as long as the limit asked for, so the demo data has to hold at
    // least 20 notifications.
    QCOMPARE((*notes)->data.size(), 20);
    QCOMPARE((*notes)->unreadCount, state.unreadNotifications());
    QVERIFY((*notes)->unreadCount > 0);
    const AppNotification& newest = (*notes)->data.first();
    QVERIFY(newest.title && newest.body && newest.createdAt);
    QVERIFY(!newest.readAt.has_value());
    // With the newest entry unread and the last one read, the page has to contain both sorts. Demo
    // data with more than 19 unread entries at the top would break this.
    QVERIFY((*notes)->data.last().readAt.has_value());

    // The user id is stored as a number and read as its digits.
    const auto credentials = QCoro::waitFor(api.request<IntegrationCredentials>(u"integration"_s, "GET"));
    QVERIFY_REPLY(credentials);
    QCOMPARE(credentials->userId, u"10234"_s);
    QCOMPARE(credentials->apiKey, state.apiKey);
    // The comparison above would also hold for two empty keys, so this rules that case out.
    QVERIFY(!credentials->apiKey.isEmpty());
}

void tst_shellendpoints::referralValues()
{
    APIClient& api = portal().api();
    const PortalState& state = portal().demo().state();

    const auto summary = QCoro::waitFor(api.request<std::optional<ReferralSummary>>(u"referral"_s, "GET"));
    QVERIFY_REPLY(summary);
    QVERIFY(summary->has_value());
    // Refers to the value inside summary, which must stay alive as long as s is used.
    const ReferralSummary& s = **summary;
    QCOMPARE(s.referralCode, std::optional(u"LSPICE25"_s));
    QVERIFY(s.referralUrl && s.referralUrl->endsWith(u"LSPICE25"));
    QVERIFY(s.enabled);
    QVERIFY(s.programEnabled);
    // The map may be absent, so it is tested before its size is read.
    QVERIFY(s.rates.byPackage && s.rates.byPackage->size() == 3);
    QCOMPARE(s.myPackage, std::optional(u"Business"_s));
    QCOMPARE(s.stats.referred, state.referred.size());
    QVERIFY(s.wallet.totalEarned > 0);
    // The demo account can afford a transfer of the minimum amount. A refusal for a smaller one is
    // therefore not caused by an empty wallet.
    QVERIFY(s.wallet.available >= s.minTransferAmount);
    QVERIFY(s.breakdown.sms.count > 0);
    QCOMPARE(s.holdDays, state.referralHoldDays);
    QCOMPARE(s.smsBalance, state.balance);

    const auto referred = QCoro::waitFor(
        api.request<std::optional<ReferredCustomersResponse>>(u"referral/referred"_s, "GET"));
    QVERIFY_REPLY(referred);
    QVERIFY(referred->has_value());
    QCOMPARE((*referred)->data.size(), state.referred.size());
    QVERIFY((*referred)->data.first().companyName.has_value());

    const auto transfers = QCoro::waitFor(
        api.request<std::optional<ReferralTransferPage>>(u"referral/transfers"_s, "GET"));
    QVERIFY_REPLY(transfers);
    QVERIFY(transfers->has_value());
    QCOMPARE((*transfers)->data.size(), state.transfers.size());
    QVERIFY((*transfers)->data.first().amount > 0);
}

void tst_shellendpoints::commissionPages_data()
{
    QTest::addColumn<StringMap>("query");
    // The type that each returned commission must have. It stays empty in the rows without a
    // filter, where a mix is allowed.
    QTest::addColumn<QString>("type");

    QTest::newRow("first page, all types") << StringMap{{u"page"_s, u"1"_s}} << QString();
    QTest::newRow("second page, all types") << StringMap{{u"page"_s, u"2"_s}} << QString();
    // Adds a row for each known type. As the test wants a page with entries, a new type also needs
    // at least one commission in the demo data.
    for (ReferralCommissionType type : ReferralCommissionType::allCases()) {
        const QString raw = type.rawValue();
        QTest::addRow("first page, %s", qPrintable(raw)) << StringMap{{u"page"_s, u"1"_s}, {u"type"_s, raw}} << raw;
    }
}

void tst_shellendpoints::commissionPages()
{
    QFETCH(StringMap, query);
    QFETCH(QString, type);

    const auto page = QCoro::waitFor(portal().api().request<std::optional<ReferralCommissionPage>>(
        u"referral/commissions"_s, "GET", query));
    QVERIFY_REPLY(page);
    QVERIFY(page->has_value());
    // The page asked for is sent as text and returned as a number: "2" in the query must come back
    // as 2.
    QCOMPARE((*page)->currentPage, query.value(u"page"_s).toLongLong());
    QVERIFY((*page)->lastPage >= (*page)->currentPage);
    QVERIFY(!(*page)->data.isEmpty());
    for (const ReferralCommission& c : (*page)->data) {
        QVERIFY(c.id > 0);
        // Checked in the unfiltered rows too, so a type unknown to the client fails the test even
        // when no filter names it.
        QVERIFY(ReferralCommissionType::fromRawValue(c.type).has_value());
        if (!type.isEmpty())
            QCOMPARE(c.type, type);
        QVERIFY(c.amount > 0);
        QVERIFY(c.date.has_value());
        // Holds in both directions: a pending commission has a date on which it becomes available,
        // and one with another status has none.
        QCOMPARE(c.availableAt.has_value(), c.status == u"pending");
    }
}

void tst_shellendpoints::notificationsMarkedRead()
{
    // A portal of its own is needed here, because shellValues() relies on the shared one having
    // unread notifications.
    SignedInPortal portal;
    APIClient& api = portal.api();

    const auto marked = QCoro::waitFor(api.post<std::optional<MessageResponse>>(u"notifications/mark-all-read"_s, {}));
    QVERIFY_REPLY(marked);
    QVERIFY(marked->has_value() && (*marked)->message.has_value());
    const auto notes = QCoro::waitFor(
        api.request<std::optional<NotificationsResponse>>(u"notifications"_s, "GET", {{u"limit"_s, u"20"_s}}));
    QVERIFY_REPLY(notes);
    QCOMPARE((*notes)->unreadCount, qint64(0));
    // This entry is unread in shellValues(), so a read date here shows that the entries changed
    // along with the count.
    QVERIFY((*notes)->data.first().readAt.has_value());
}

void tst_shellendpoints::earningsTransferred()
{
    SignedInPortal portal;
    APIClient& api = portal.api();
    // Copied before the transfer, so it keeps the old balance while the portal's own value moves
    // on.
    const double before = portal.demo().state().balance;

    const auto moved = QCoro::waitFor(api.post<ReferralTransferResponse>(u"referral/transfer"_s,
                                                                         {{u"amount"_s, u"500.00"_s}}));
    QVERIFY_REPLY(moved);
    QVERIFY(moved->message.has_value());
    QVERIFY(moved->smsBalance.has_value());
    // The amount is sent as text and credited one to one: a balance of 1200 would become 1700. The
    // reply and the stored state must agree on it.
    QCOMPARE(*moved->smsBalance, before + 500);
    QCOMPARE(portal.demo().state().balance, before + 500);

    const auto transfers = QCoro::waitFor(
        api.request<std::optional<ReferralTransferPage>>(u"referral/transfers"_s, "GET"));
    QVERIFY_REPLY(transfers);
    // The list runs from newest to oldest, so the transfer just made has to come first. Its record
    // keeps the balance on both sides of the move.
    const ReferralTransfer& newest = (*transfers)->data.first();
    QCOMPARE(newest.amount, 500.0);
    QCOMPARE(newest.smsBalanceBefore, before);
    QCOMPARE(newest.smsBalanceAfter, before + 500);
    QVERIFY(newest.createdAt.has_value());
}

void tst_shellendpoints::transferRefused_data()
{
    // The amounts are text, as typed into a form, which lets a row send an empty one.
    QTest::addColumn<QString>("amount");
    QTest::newRow("below the minimum") << u"10.00"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("more than available") << u"999999.00"_s;
}

void tst_shellendpoints::transferRefused()
{
    QFETCH(QString, amount);

    const double before = portal().demo().state().balance;
    const auto moved = QCoro::waitFor(
        portal().api().post<ReferralTransferResponse>(u"referral/transfer"_s, {{u"amount"_s, amount}}));
    QVERIFY(!moved);
    QCOMPARE(moved.error().kind(), APIError::Kind::Validation);
    // All three rows must report the error under amount, so that a page can show it beside that
    // input.
    QVERIFY(!moved.error().fieldErrors().value(u"amount"_s).isEmpty());
    // Refused transfers must not touch the balance, as other tests compare with the same portal's
    // state.
    QCOMPARE(portal().demo().state().balance, before);
}

void tst_shellendpoints::keyRegenerated()
{
    SignedInPortal portal;
    APIClient& api = portal.api();
    // A copy is needed: a reference into the state would follow the new key, and the comparison
    // below could not tell old from new.
    const QString old = portal.demo().state().apiKey;

    const auto regenerated = QCoro::waitFor(api.post<RegenerateKeyResponse>(u"integration/regenerate-key"_s, {}));
    QVERIFY_REPLY(regenerated);
    QVERIFY(regenerated->apiKey.has_value());
    QVERIFY(*regenerated->apiKey != old);
    QVERIFY(regenerated->message.has_value());
    const auto credentials = QCoro::waitFor(api.request<IntegrationCredentials>(u"integration"_s, "GET"));
    QVERIFY_REPLY(credentials);
    // Reads the key through the ordinary call, so the new one must be in force and not merely
    // named in the reply.
    QCOMPARE(credentials->apiKey, *regenerated->apiKey);
}

// Starts the tests on a plain QCoreApplication, whose event loop the network replies need.
QTEST_GUILESS_MAIN(tst_shellendpoints)
#include "tst_shellendpoints.moc"
