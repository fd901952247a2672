// The referral page's model against the in-process demo portal: the load
// and its order, a failed or null summary, the commissions query, filter and
// pages with stale replies dropped, the transfer (with the shell's summary
// and balance), its refusals, a failed re-read after it, an unconfirmed one,
// and the model going away with requests in flight.
#include "ReferralFixtures.h"

#include "pages/referral/ReferralModel.h"
#include "shell/ShellStore.h"
#include "support/PendingTask.h"
#include "support/SignedInPortal.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Kind = ToastMessage::Kind;

// Each test gets its own portal, shell and model, so changes to balances, overrides and faults do
// not leak into the next. A test steers the portal through overrides and faults, then looks at
// four places: the model's state, the toasts, the requests the portal recorded and what reached
// the shell.
class tst_referralmodel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadFillsEverything();
    void failedFirstLoad();
    void nullSummary();
    void failedListsKeepWhatWasShown();
    void commissionsQuery();
    void staleCommissionsDropped();
    void transferMovesEarnings();
    void transferSendsTheTrimmedText();
    void failedRereadKeepsTheSummary();
    void refusals_data();
    void refusals();
    void unconfirmedTransfer();
    void disabledAccountSendsNothing();
    void secondTransferWhileOneRuns();
    void closingWhileLoading();
    void closingMidTransferStillTellsTheShell();

private:
    // Starting point of tests that need a filled page: it loads once and then forgets the requests
    // this took.
    void loadModel();
    QList<PortalRequest> requestsTo(const QString& method, const QString& path) const;
    std::optional<ToastMessage> lastToast() const
    {
        return m_toasts.isEmpty() ? std::nullopt : std::optional(m_toasts.last());
    }

    // The model uses the shell and both use the portal's API, so the owners are declared in the
    // order they are built. Destruction runs the other way round.
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<ReferralModel> m_model;
    QList<ToastMessage> m_toasts;
    // Messages from the shell are kept apart from the model's toasts, because the shell speaks up
    // when the page that started a transfer is gone.
    QList<ToastMessage> m_reports;
};

void tst_referralmodel::init()
{
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
    m_shell = std::make_unique<ShellStore>(m_portal->api());
    m_model = std::make_unique<ReferralModel>(m_portal->api(), m_shell.get());
    m_toasts.clear();
    m_reports.clear();
    // Both connections are made before a test starts anything, so no message is missed. They end
    // with their senders in cleanup.
    connect(m_model.get(), &ReferralModel::toastRequested, this, [this](const ToastMessage& t) { m_toasts << t; });
    connect(m_shell.get(), &ShellStore::reportRequested, this, [this](const ToastMessage& t) { m_reports << t; });
}

void tst_referralmodel::cleanup()
{
    // Users go before what they use: the model holds a raw pointer to the shell, and both were
    // given the portal's API.
    m_model.reset();
    m_shell.reset();
    m_portal.reset();
}

void tst_referralmodel::loadModel()
{
    PendingTask load(m_model->load());
    // QTRY_VERIFY runs the event loop while it polls, which lets the portal answer within the same
    // process.
    QTRY_VERIFY(load.isDone());
    QVERIFY(m_model->summary());
    // Later counts then cover only what the test itself causes, so one GET after a transfer means
    // exactly one re-read.
    m_portal->demo().clearRequests();
}

QList<PortalRequest> tst_referralmodel::requestsTo(const QString& method, const QString& path) const
{
    QList<PortalRequest> found;
    // Recorded paths have no leading slash, so it is cut from the base path. The matches stay in
    // order of arrival, which lets callers take last() as the newest request.
    const QString full = DemoPortal::apiBasePath().mid(1) + u'/' + path;
    for (const PortalRequest& r : m_portal->demo().requests()) {
        if (r.method == method && r.path == full)
            found << r;
    }
    return found;
}

void tst_referralmodel::loadFillsEverything()
{
    // The model counts as loading from its construction, before load is called, so a new page
    // shows the loader at once.
    QVERIFY(m_model->isLoading());
    QVERIFY(m_model->showsLoader());
    PendingTask load(m_model->load());
    QTRY_VERIFY(load.isDone());

    const PortalState& state = m_portal->demo().state();
    QVERIFY(!m_model->isLoading());
    QVERIFY(!m_model->showsLoader());
    QCOMPARE(m_model->summary()->referralCode, state.referralCode);
    QCOMPARE(m_model->referred().size(), state.referred.size());
    QCOMPARE(m_model->transfers().size(), state.transfers.size());
    QCOMPARE(m_model->commissions().currentPage, 1);
    // commissionsQuery and staleCommissionsDropped ask for page 2, so the demo data must fill at
    // least two pages.
    QVERIFY(m_model->commissions().lastPage >= 2);
    QVERIFY(!m_model->commissions().data.isEmpty());
    // The shell's badge gets the same summary.
    QVERIFY(m_shell->referral());
    QCOMPARE(m_shell->referral()->wallet.available, m_model->summary()->wallet.available);
    QVERIFY(m_toasts.isEmpty());
    // The summary first, then one request of each list.
    QCOMPARE(requestsTo(u"GET"_s, u"referral"_s).size(), 1);
    for (const QString path : {u"referral/referred"_s, u"referral/commissions"_s, u"referral/transfers"_s})
        QCOMPARE(requestsTo(u"GET"_s, path).size(), 1);
}

void tst_referralmodel::failedFirstLoad()
{
    // The reply is an error with a message of its own, and that message is what the user must see.
    m_portal->demo().overrideReply(u"GET"_s, u"referral"_s, 500, QJsonObject{{u"message"_s, u"Referral is down."_s}});
    PendingTask load(m_model->load());
    QTRY_VERIFY(load.isDone());
    QVERIFY(!m_model->isLoading());
    // Loading has ended but the loader stays, because there is still no summary to show.
    QVERIFY(m_model->showsLoader());
    QCOMPARE(lastToast()->kind, Kind::Error);
    QCOMPARE(lastToast()->text, u"Referral is down."_s);
    // Nothing else is asked, and the shell is left alone.
    QCOMPARE(m_portal->demo().requests().size(), 1);
    QVERIFY(!m_shell->referral());

    m_portal->demo().clearOverrides();
    // The same model recovers by loading again; a failure leaves nothing behind that blocks it.
    PendingTask again(m_model->load());
    QTRY_VERIFY(again.isDone());
    QVERIFY(!m_model->showsLoader());
}

void tst_referralmodel::nullSummary()
{
    loadModel();
    // A null with status 200 is a valid answer meaning no summary. It clears what was shown, even
    // though a good summary was loaded before.
    m_portal->demo().overrideReply(u"GET"_s, u"referral"_s, 200, QJsonValue::Null);
    PendingTask load(m_model->load());
    QTRY_VERIFY(load.isDone());
    // No summary: the loader, and the shell's badge goes; the lists are still asked.
    QVERIFY(m_model->showsLoader());
    QVERIFY(!m_shell->referral());
    QCOMPARE(requestsTo(u"GET"_s, u"referral/transfers"_s).size(), 1);
    QVERIFY(m_toasts.isEmpty());
}

void tst_referralmodel::failedListsKeepWhatWasShown()
{
    loadModel();
    // The sizes are taken before the second load, because they are what the failed lists must
    // leave in place.
    const qsizetype referred = m_model->referred().size();
    const qsizetype transfers = m_model->transfers().size();
    const qsizetype commissions = m_model->commissions().data.size();
    for (const QString path : {u"referral/referred"_s, u"referral/commissions"_s, u"referral/transfers"_s})
        m_portal->demo().overrideRawReply(u"GET"_s, path, 200, "<html>");
    m_portal->demo().overrideReply(u"GET"_s, u"referral/transfers"_s, 200, QJsonValue::Null);
    PendingTask load(m_model->load());
    QTRY_VERIFY(load.isDone());
    QCOMPARE(m_model->referred().size(), referred);
    QCOMPARE(m_model->transfers().size(), transfers);
    QCOMPARE(m_model->commissions().data.size(), commissions);
    // A failed list is silent, in contrast to a failed summary, which raises an error toast.
    QVERIFY(m_toasts.isEmpty());
}

void tst_referralmodel::commissionsQuery()
{
    loadModel();
    // Without a filter only "page"; with one, "page" and "type".
    PendingTask next(m_model->loadCommissions(2));
    QTRY_VERIFY(next.isDone());
    QList<PortalRequest> asked = requestsTo(u"GET"_s, u"referral/commissions"_s);
    // The complete list of query items is compared, so a stray empty "type" would fail the test
    // too.
    QCOMPARE(asked.last().query.queryItems(), (QList<std::pair<QString, QString>>{{u"page"_s, u"2"_s}}));
    QCOMPARE(m_model->commissions().currentPage, 2);

    QSignalSpy changed(m_model.get(), &ReferralModel::commissionsChanged);
    m_model->setTypeFilter(ReferralCommissionType::Sms);
    // Setting the filter returns no task to wait for, so the signal marks the arrival of the new
    // page.
    QTRY_COMPARE(changed.size(), 1);
    asked = requestsTo(u"GET"_s, u"referral/commissions"_s);
    const QUrlQuery query = asked.last().query;
    QCOMPARE(query.queryItemValue(u"page"_s), u"1"_s);
    QCOMPARE(query.queryItemValue(u"type"_s), u"sms"_s);
    QCOMPARE(query.queryItems().size(), 2);
    // Choosing a filter goes back to page 1, although page 2 was on display.
    QCOMPARE(m_model->commissions().currentPage, 1);
    for (const ReferralCommission& c : m_model->commissions().data)
        QCOMPARE(c.type, u"sms"_s);

    // The same filter again asks nothing.
    m_model->setTypeFilter(ReferralCommissionType::Sms);
    // The earlier result is a copy taken before the repeated call, so equal sizes mean that no
    // request was added.
    QCOMPARE(requestsTo(u"GET"_s, u"referral/commissions"_s).size(), asked.size());
    // All types again: page 1 without a type.
    m_model->setTypeFilter(std::nullopt);
    QTRY_COMPARE(changed.size(), 2);
    QVERIFY(!requestsTo(u"GET"_s, u"referral/commissions"_s).last().query.hasQueryItem(u"type"_s));
}

void tst_referralmodel::staleCommissionsDropped()
{
    loadModel();
    // Page 2 answers late; the filter chosen meanwhile answers first.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .rate = 0, .slowDelay = 600ms});
    QSignalSpy handled(&m_portal->demo(), &DemoPortal::requestHandled);
    PendingTask slow(m_model->loadCommissions(2));
    // The filter must not be set before the portal has handled the page 2 request. Otherwise the
    // one slow fault could fall to the filter's request and the replies would come in the wrong
    // order for this test.
    QTRY_COMPARE(handled.size(), 1);
    m_model->setTypeFilter(ReferralCommissionType::SenderId);
    QTRY_VERIFY(slow.isDone());
    // By now the late page 2 has arrived. If it were taken, currentPage would be 2 and the types
    // would be mixed.
    QTRY_COMPARE(m_model->commissions().currentPage, 1);
    QVERIFY(!m_model->commissions().data.isEmpty());
    for (const ReferralCommission& c : m_model->commissions().data)
        QCOMPARE(c.type, u"sender_id"_s);
    // Both requests were really sent, so the old reply is discarded on arrival, not avoided
    // beforehand.
    QCOMPARE(requestsTo(u"GET"_s, u"referral/commissions"_s).size(), 2);
}

void tst_referralmodel::transferMovesEarnings()
{
    loadModel();
    // This is a reference to the portal's live state, so the figures needed for comparison are
    // copied out before the transfer.
    PortalState& state = m_portal->demo().state();
    const double available = m_model->summary()->wallet.available;
    const double balance = state.balance;
    const qsizetype transfers = m_model->transfers().size();
    // The demo wallet must cover the 600 sent below, or the test would meet a refusal instead.
    QVERIFY(available >= 600);
    QVERIFY(m_model->canPressTransfer());

    m_model->setAmount(u"600.00"_s);
    QSignalSpy busy(m_model.get(), &ReferralModel::transferringChanged);
    PendingTask transfer(m_model->transfer());
    // The busy flag is already up when transfer() returns, before any reply, which leaves no gap
    // for a second press.
    QVERIFY(m_model->isTransferring());
    QVERIFY(!m_model->canPressTransfer());
    QTRY_VERIFY(transfer.isDone());
    QVERIFY(!m_model->isTransferring());
    // The signal fires twice: once as the transfer begins and once as it ends.
    QCOMPARE(busy.size(), 2);

    QCOMPARE(lastToast()->kind, Kind::Success);
    QCOMPARE(lastToast()->text, u"LKR 600.00 was added to your SMS balance."_s);
    // Only a confirmed transfer clears the field; refusals and unconfirmed transfers keep it.
    QCOMPARE(m_model->amount(), QString());
    QCOMPARE(cents(state.balance), cents(balance + 600));
    QCOMPARE(cents(m_model->summary()->wallet.available), cents(available - 600));
    QCOMPARE(cents(m_model->summary()->smsBalance), cents(state.balance));
    QCOMPARE(m_model->transfers().size(), transfers + 1);
    // The newest transfer comes first in the list.
    QCOMPARE(m_model->transfers().first().amount, 600.0);
    // The shell: the new summary for the badge, then the balance change.
    QCOMPARE(cents(m_shell->referral()->wallet.available), cents(available - 600));
    // The version counts balance changes and starts at 0, so one transfer makes it 1.
    QCOMPARE(m_shell->balanceVersion(), 1);
    // Summary and transfers again; not the commissions or the customers.
    QCOMPARE(requestsTo(u"GET"_s, u"referral"_s).size(), 1);
    QCOMPARE(requestsTo(u"GET"_s, u"referral/transfers"_s).size(), 1);
    QCOMPARE(requestsTo(u"GET"_s, u"referral/commissions"_s).size(), 0);
    QCOMPARE(requestsTo(u"GET"_s, u"referral/referred"_s).size(), 0);
}

void tst_referralmodel::transferSendsTheTrimmedText()
{
    loadModel();
    // The amount has the letter O in place of zeros. It shows that the model sends the text
    // without judging it and removes only the blanks around it.
    m_model->setAmount(u" \t 5OO \t"_s);
    PendingTask transfer(m_model->transfer());
    QTRY_VERIFY(transfer.isDone());
    const QList<PortalRequest> posts = requestsTo(u"POST"_s, u"referral/transfer"_s);
    QCOMPARE(posts.size(), 1);
    // A JSON string, as typed between the blanks; the server judges it.
    QCOMPARE(posts.first().jsonObject(), (QJsonObject{{u"amount"_s, u"5OO"_s}}));
    QCOMPARE(lastToast()->kind, Kind::Error);
    QCOMPARE(lastToast()->text, u"The amount must be a number."_s);
    // Trimming applies to what is sent; the field keeps the text as typed, blanks included.
    QCOMPARE(m_model->amount(), u" \t 5OO \t"_s);
    QCOMPARE(m_shell->balanceVersion(), 0);

    // An empty field still asks (the button's limits are not the field's).
    m_model->setAmount(QString());
    PendingTask empty(m_model->transfer());
    QTRY_VERIFY(empty.isDone());
    // The empty amount goes out as an empty string and not as null or a missing key.
    QCOMPARE(requestsTo(u"POST"_s, u"referral/transfer"_s).last().jsonObject(),
             (QJsonObject{{u"amount"_s, QString()}}));
}

void tst_referralmodel::failedRereadKeepsTheSummary()
{
    loadModel();
    const double available = m_model->summary()->wallet.available;
    // Two transfers of 500 succeed in this test, so the wallet needs at least 1000 at the start.
    QVERIFY(available >= 1000);
    const QString code = *m_model->summary()->referralCode;
    // The override is set after the first load, so it hits only the re-read that follows the
    // transfer.
    m_portal->demo().overrideReply(u"GET"_s, u"referral"_s, 500, QJsonObject{});
    m_model->setAmount(u"500"_s);
    QSignalSpy referral(m_shell.get(), &ShellStore::referralChanged);
    PendingTask transfer(m_model->transfer());
    QTRY_VERIFY(transfer.isDone());

    // The transfer stands; the page keeps its last good summary, no loader.
    QCOMPARE(lastToast()->kind, Kind::Success);
    // A single toast means that the failed re-read is not reported on top of the success.
    QCOMPARE(m_toasts.size(), 1);
    QVERIFY(m_model->summary());
    QCOMPARE(*m_model->summary()->referralCode, code);
    // The figure is the one from before the transfer; the model does not subtract the 500 itself.
    QCOMPARE(m_model->summary()->wallet.available, available);
    QVERIFY(!m_model->showsLoader());
    // The shell keeps its copy and still hears of the balance change.
    QCOMPARE(referral.size(), 0);
    QVERIFY(m_shell->referral());
    QCOMPARE(m_shell->balanceVersion(), 1);
    QCOMPARE(m_model->transfers().first().amount, 500.0);
    // But the figures are known to be old: no transfer from them.
    QVERIFY(m_model->isSummaryStale());
    QVERIFY(!m_model->canPressTransfer());
    // The success cleared the field. With a valid amount in it again, only the stale summary can
    // be the reason for the refusal.
    m_model->setAmount(u"500"_s);
    PendingTask refused(m_model->transfer());
    // The task is finished without the event loop having run, so the transfer was turned down
    // before anything was sent.
    QVERIFY(refused.isDone());
    QCOMPARE(requestsTo(u"POST"_s, u"referral/transfer"_s).size(), 1);

    // A load that succeeds makes them current again.
    m_portal->demo().clearOverride(u"GET"_s, u"referral"_s);
    PendingTask reload(m_model->load());
    QTRY_VERIFY(reload.isDone());
    QVERIFY(!m_model->isSummaryStale());
    // The reload brings the first 500 into account, and the stale mark goes with it.
    QCOMPARE(cents(m_model->summary()->wallet.available), cents(available - 500));
    QVERIFY(m_model->canPressTransfer());

    // A JSON null in its place keeps it too.
    m_portal->demo().overrideReply(u"GET"_s, u"referral"_s, 200, QJsonValue::Null);
    m_model->setAmount(u"500"_s);
    PendingTask second(m_model->transfer());
    QTRY_VERIFY(second.isDone());
    // In nullSummary a null clears the page, but after a transfer it counts as a failed re-read:
    // the old summary stays and is marked stale.
    QVERIFY(m_model->summary());
    QVERIFY(!m_model->showsLoader());
    QVERIFY(m_model->isSummaryStale());
    // Each of the two transfers was announced to the shell once, although neither could be
    // followed by a good summary.
    QCOMPARE(m_shell->balanceVersion(), 2);
}

void tst_referralmodel::refusals_data()
{
    QTest::addColumn<int>("status");
    // The reply is a QJsonValue and not an object, because the last row needs a bare null.
    QTest::addColumn<QJsonValue>("reply");
    QTest::addColumn<QString>("text");
    QTest::newRow("success false")
        << 200 << QJsonValue(QJsonObject{{u"success"_s, false}, {u"message"_s, u"Transfers are paused."_s}})
        << u"Transfers are paused."_s;
    // Without a message from the server a general text of the model's own is shown.
    QTest::newRow("success false, no message")
        << 200 << QJsonValue(QJsonObject{{u"success"_s, false}}) << u"Transfer failed."_s;
    // An error for the amount field is more exact than the general message and takes its place.
    QTest::newRow("422 amount field")
        << 422
        << QJsonValue(QJsonObject{{u"message"_s, u"The given data was invalid."_s},
                                  {u"errors"_s, QJsonObject{{u"amount"_s, QJsonArray{u"Too much."_s}}}}})
        << u"Too much."_s;
    // An error for a field the page does not have is not shown; the general message is used
    // instead.
    QTest::newRow("422 other field")
        << 422
        << QJsonValue(QJsonObject{{u"message"_s, u"Not now."_s},
                                  {u"errors"_s, QJsonObject{{u"wallet"_s, QJsonArray{u"Locked."_s}}}}})
        << u"Not now."_s;
    QTest::newRow("422 bare") << 422 << QJsonValue(QJsonObject{{u"errors"_s, QJsonObject{}}}) << u"Transfer failed."_s;
    QTest::newRow("500") << 500 << QJsonValue(QJsonObject{}) << u"The server returned an error (500)."_s;
    // A complete reply of null counts as a refusal, with no re-read, unlike the cut-off reply in
    // unconfirmedTransfer.
    QTest::newRow("null") << 200 << QJsonValue(QJsonValue::Null) << u"Unexpected response from the server."_s;
}

void tst_referralmodel::refusals()
{
    QFETCH(int, status);
    QFETCH(QJsonValue, reply);
    loadModel();
    const double balance = m_portal->demo().state().balance;
    // The override answers in place of the portal's own handling, so no money moves, which the
    // last check confirms.
    m_portal->demo().overrideReply(u"POST"_s, u"referral/transfer"_s, status, reply);
    m_model->setAmount(u"700"_s);
    PendingTask transfer(m_model->transfer());
    QTRY_VERIFY(transfer.isDone());
    QCOMPARE(m_toasts.size(), 1);
    QCOMPARE(lastToast()->kind, Kind::Error);
    // QTEST compares with the "text" column of the current row, so this check covers every kind of
    // refusal.
    QTEST(lastToast()->text, "text");
    // The amount stays for a retry; nothing is read again; the shell hears nothing.
    QCOMPARE(m_model->amount(), u"700"_s);
    QVERIFY(!m_model->isTransferring());
    QCOMPARE(requestsTo(u"GET"_s, u"referral"_s).size(), 0);
    QCOMPARE(m_shell->balanceVersion(), 0);
    QCOMPARE(cents(m_portal->demo().state().balance), cents(balance));
}

void tst_referralmodel::unconfirmedTransfer()
{
    loadModel();
    // The wallet is noted before the transfer, because the outcome can only be told from what the
    // server reports afterwards.
    const double available = m_model->summary()->wallet.available;
    // The portal moves the money; the reply is cut off.
    m_portal->demo().setFaults({.next = {PortalFault::Truncated}, .rate = 0});
    m_model->setAmount(u"550"_s);
    PendingTask transfer(m_model->transfer());
    QTRY_VERIFY(transfer.isDone());
    QCOMPARE(lastToast()->kind, Kind::Error);
    // The text is taken from the model's constant because a lost reply is neither a success nor a
    // refusal and has its own wording.
    QCOMPARE(lastToast()->text, ReferralModel::transferUnconfirmedText);
    // What the server says now is shown, and the shell is told.
    QCOMPARE(cents(m_model->summary()->wallet.available), cents(available - 550));
    QCOMPARE(m_model->transfers().first().amount, 550.0);
    // The shell is told although the transfer is not confirmed, since the balance may have
    // changed.
    QCOMPARE(m_shell->balanceVersion(), 1);
    // The amount stays in the field, as it does after a refusal.
    QCOMPARE(m_model->amount(), u"550"_s);
    QVERIFY(!m_model->isTransferring());
}

void tst_referralmodel::disabledAccountSendsNothing()
{
    // The changed copy is built from the portal's real reply before the override takes effect, so
    // everything but "enabled" keeps its demo value.
    m_portal->demo().overrideReply(u"GET"_s, u"referral"_s, 200,
                                   summaryWith(*m_portal, {{u"enabled"_s, false}}));
    loadModel();
    QVERIFY(!m_model->summary()->enabled);
    QVERIFY(!m_model->canPressTransfer());
    // With a usable amount in the field, the disabled account is the only thing left to stop the
    // transfer.
    m_model->setAmount(u"600"_s);
    PendingTask transfer(m_model->transfer());
    // Finished at once and without a toast: transfer() itself checks the account and does not rely
    // on the button being disabled.
    QVERIFY(transfer.isDone());
    QVERIFY(!m_model->isTransferring());
    QVERIFY(requestsTo(u"POST"_s, u"referral/transfer"_s).isEmpty());
    QVERIFY(m_toasts.isEmpty());
}

void tst_referralmodel::secondTransferWhileOneRuns()
{
    loadModel();
    // The delay keeps the first transfer in flight long enough for the second call to meet it.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .rate = 0, .slowDelay = 300ms});
    m_model->setAmount(u"500"_s);
    PendingTask first(m_model->transfer());
    PendingTask second(m_model->transfer());
    // Checked before the event loop runs: the second call returns finished, while the first is
    // still waiting for its reply.
    QVERIFY(second.isDone());
    QTRY_VERIFY(first.isDone());
    QCOMPARE(requestsTo(u"POST"_s, u"referral/transfer"_s).size(), 1);
}

void tst_referralmodel::closingWhileLoading()
{
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .rate = 0, .slowDelay = 300ms});
    PendingTask load(m_model->load());
    // The model goes while its summary request is open. The load must still come to an end,
    // without touching the model that started it.
    m_model.reset();
    QTRY_VERIFY(load.isDone());
    // A summary that arrives after the page is gone is not handed to the shell.
    QVERIFY(!m_shell->referral());

    // Gone while the lists are in flight.
    m_model = std::make_unique<ReferralModel>(m_portal->api(), m_shell.get());
    // Here every request is slow, not just the next one. That leaves a window between the arrival
    // of the summary and the answers to the lists.
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 300ms});
    PendingTask lists(m_model->load());
    QTRY_VERIFY(m_model->summary());
    // Confirms that the window was hit: the summary is there and the lists are still open when the
    // model is destroyed.
    QVERIFY(m_model->isLoading());
    m_model.reset();
    QTRY_VERIFY(lists.isDone());
}

void tst_referralmodel::closingMidTransferStillTellsTheShell()
{
    loadModel();
    const double balance = m_portal->demo().state().balance;
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .rate = 0, .slowDelay = 300ms});
    m_model->setAmount(u"500"_s);
    PendingTask transfer(m_model->transfer());
    // transfer() has already begun when the model is destroyed, and the slow fault makes sure that
    // the reply is still to come.
    m_model.reset();
    QTRY_VERIFY(transfer.isDone());
    // The post was not cut off with the page, and the shell heard of it
    // and tells the user.
    QCOMPARE(cents(m_portal->demo().state().balance), cents(balance + 500));
    QCOMPARE(m_shell->balanceVersion(), 1);
    // With the model gone its toasts can reach no one, so the result comes as a single report from
    // the shell.
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports.first().kind, Kind::Success);
}

QTEST_GUILESS_MAIN(tst_referralmodel)
#include "tst_referralmodel.moc"
