// The dashboard page against the demo portal in this process: the loader,
// every card showing the demo account's figures, the top bar's refresh, the
// period menu, a balance change, failures that keep the last good data with
// an error toast, the portal's fault modes, the password notice, the layout
// at the window's widths, the poll following the page's visibility, and
// closing the page while its loads run.
#include "pages/dashboard/ActivityPoll.h"
#include "pages/dashboard/ActivityRow.h"
#include "ui/blocks/VisibleTilesView.h"
#include "pages/dashboard/BalanceHero.h"
#include "pages/dashboard/DashboardView.h"
#include "pages/dashboard/DashboardViewModel.h"
#include "pages/dashboard/HeroPill.h"
#include "pages/dashboard/LiveActivityCard.h"
#include "pages/dashboard/MessageStatisticsCard.h"
#include "pages/dashboard/OverviewSection.h"
#include "pages/dashboard/PeriodMenuButton.h"
#include "pages/dashboard/SenderIdUsageCard.h"
#include "pages/dashboard/Sparkline.h"
#include "pages/dashboard/StatTile.h"
#include "pages/dashboard/TypeSplitCard.h"
#include "pages/shared/DeliveryStatusSection.h"
#include "pages/shared/StatusTile.h"
#include "session/SessionStore.h"
#include "shell/ShellStore.h"
#include "support/AccessibleDriver.h"
#include "support/HostileReplies.h"
#include "support/PendingTask.h"
#include "support/ShellReplies.h"
#include "support/SignedInPortal.h"
#include "support/session/FakeBiometricService.h"
#include "support/shell/ShownTexts.h"
#include "ui/blocks/PageLoader.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ToastOverlay.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QMenu>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Opens a DashboardView on a signed-in demo portal and compares what its widgets show with what
// the portal reports or holds. init() builds the session and shell stores that open() hands to the
// page, and showing the page starts its loads. A fault meant for the first load must therefore be
// set before open(), and one for a later load only after isLoading() has ended and no request is
// left. Request counts per path prove which loads a user's action set off, and the toast tells
// what the user was told about a failure.
Q_DECLARE_METATYPE(PortalFault)

using namespace std::chrono_literals;

namespace {

const QString overviewPath = QStringLiteral("dashboard/overview");
const QString activityPath = QStringLiteral("dashboard/activity");
const QString chartPath = QStringLiteral("dashboard/chart");
const QString deliveryPath = QStringLiteral("dashboard/delivery-status");
// Keeps a request on its way long enough to look at the page or close it, and still ends well
// within a QTRY_ wait of five seconds.
constexpr std::chrono::milliseconds slowReply{1500};

} // namespace

class tst_dashboardview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Done once, before any page exists. The default locale is fixed so that text formed with
        // it does not vary with the machine; some checks below rely on a comma between thousands.
        installAppFonts();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init();
    void cleanup();

    void loaderUntilTheFirstRefresh();
    void everyCardShowsTheAccount();
    void topBarRefreshReloadsEverything();
    void greetingFollowsTheTimeOfDay();
    void periodMenuReloadsOnlyTheChart();
    void balanceChangeReloadsOnlyTheOverview();
    void rechargeRaisesTheShellFlag();
    void activityButtonReloadsTheList();
    void failedReloadKeepsTheLastGoodData_data();
    void failedReloadKeepsTheLastGoodData();
    void portalFaults_data();
    void portalFaults();
    void unauthorizedLoadSignsOut();
    void passwordBanner();
    void layoutFollowsTheWidth_data();
    void layoutFollowsTheWidth();
    void pollFollowsVisibility();
    void closingDuringTheFirstLoad();
    void closingDuringAPoll();
    void numbersNoServerShouldSend();

private:
    // The default poll interval is long enough to keep the poll out of tests that count requests
    // exactly; tests about polling pass a short one.
    DashboardView* open(QSize size = QSize(1300, 900),
                        std::chrono::milliseconds pollInterval = ActivityPoll::defaultInterval);
    // A reply counts until its object is deleted, since it is looked for among the API client's
    // children.
    bool requestsInFlight() const { return !m_portal->api().findChildren<QNetworkReply*>().isEmpty(); }
    int count(const QString& path) const { return m_portal->requestCount(u"GET", path); }
    DashboardOverview fetchOverview();
    // Reads through the open page, so it may be called only after open().
    std::optional<ToastMessage> toast() const { return m_page->toastOverlay()->toast(); }

    // Declared in the order they are built. Destruction runs the other way, so the page goes
    // before the stores and the API client it was given.
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<FakeBiometricService> m_biometrics;
    std::unique_ptr<SessionStore> m_session;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<DashboardView> m_page;
    int m_unauthorized = 0;
};

void tst_dashboardview::init()
{
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
    m_biometrics = std::make_unique<FakeBiometricService>();
    m_session = std::make_unique<SessionStore>(m_portal->api(), *m_biometrics);
    // After the session store, which installs its own.
    m_unauthorized = 0;
    // Replaces the session store's handler with a counter, so a refused request is only counted
    // here and the session store does not act on it.
    m_portal->api().onUnauthorized = [this] { ++m_unauthorized; };
    m_shell = std::make_unique<ShellStore>(m_portal->api());
    // The owner's menu includes billing, which the hero's recharge button depends on;
    // rechargeRaisesTheShellFlag() swaps in a menu without it.
    m_shell->setMenuSections(ShellReplies::ownerMenu());
}

void tst_dashboardview::cleanup()
{
    // The page goes first because it holds plain pointers to everything below. Its replies must
    // then be gone before the API client they belong to is destroyed with the portal.
    m_page.reset();
    QTRY_VERIFY(!requestsInFlight());
    m_shell.reset();
    m_session.reset();
    m_biometrics.reset();
    m_portal.reset();
}

DashboardView* tst_dashboardview::open(QSize size, std::chrono::milliseconds pollInterval)
{
    AuthUser user;
    user.id = 1;
    user.name = QStringLiteral("Nimal Perera");
    // The new page is built before the old one is released, so a second open() in one test has
    // both alive for a moment.
    m_page = std::make_unique<DashboardView>(
        PageContext{m_session.get(), m_shell.get(), &m_portal->api(), nullptr, user});
    // Set before the page is shown, because the poll runs while the page is visible and its first
    // wait should already use this interval.
    m_page->activityPoll()->setInterval(pollInterval);
    m_page->resize(size);
    m_page->show();
    return m_page.get();
}

// The overview as the portal reports it now, asked for apart from the page.
DashboardOverview tst_dashboardview::fetchOverview()
{
    // Shared with the coroutine, which holds its own reference: if the wait below gives up, a late
    // reply still writes to memory that exists.
    auto result = std::make_shared<std::optional<DashboardOverview>>();
    // Captures nothing and takes all it needs as parameters. Those are kept in the coroutine's
    // frame, whereas captures would be gone with the lambda object after the first suspension. A
    // failed reply leaves the result empty.
    auto ask = [](APIClient& api, std::shared_ptr<std::optional<DashboardOverview>> out) -> QCoro::Task<> {
        const APIResult<DashboardOverview> reply =
            co_await api.request<DashboardOverview>(QStringLiteral("dashboard/overview"), "GET");
        if (reply)
            *out = *reply;
    };
    PendingTask task(ask(m_portal->api(), result));
    // The macro contains a plain return, which does not compile in a function that returns a
    // value; the small void lambda gives it a place to return from. Whether the reply came is then
    // decided by the check that follows.
    [&] { QTRY_VERIFY(task.isDone()); }();
    if (!result->has_value())
        qFatal("the overview could not be read");
    // Reached only with a value. This call adds one more GET to the overview's count, so a test
    // that counts those loads should not use it.
    return **result;
}

void tst_dashboardview::loaderUntilTheFirstRefresh()
{
    // Holds every first reply back for 300 ms, so that the loader can be looked at before the
    // content takes its place.
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 300ms});
    open();
    auto* loader = m_page->findChild<PageLoader*>(QStringLiteral("pageLoader"));
    QVERIFY(loader);
    QVERIFY(m_page->isLoading());
    QVERIFY(loader->isVisible());
    QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("dashboardContent"))->isVisible());
    QCOMPARE(loader->accessibleName(), QStringLiteral("Loading Dashboard"));
    QTRY_VERIFY(!m_page->isLoading());
    QVERIFY(!loader->isVisible());
    QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("dashboardContent"))->isVisible());
    // Only the end of the title is compared, since its beginning depends on the time at which the
    // test runs.
    QVERIFY(m_page->title().endsWith(QStringLiteral(", Nimal")));
    QVERIFY(!toast());
}

void tst_dashboardview::everyCardShowsTheAccount()
{
    open();
    QTRY_VERIFY(!m_page->isLoading());
    QTRY_VERIFY(!requestsInFlight());
    // A second, independent reading of the same account. Nothing is sent in between, so its
    // figures must equal those the page loaded.
    const DashboardOverview expected = fetchOverview();
    QVERIFY(expected.totalSmsCount > 0);

    // Overview: the hero and the five tiles.
    OverviewSection* overview = m_page->overview();
    QCOMPARE(overview->hero()->balanceText(), formatAmount(expected.balance));
    QCOMPARE(overview->hero()->accessibleName(), "Active balance LKR " + formatAmount(expected.balance));
    QCOMPARE(overview->hero()->spentToday()->value(), formatLKR(expected.totalDaySmsCost, 2));
    QCOMPARE(overview->hero()->sentToday()->value(), formatInteger(expected.totalDaySmsCount));
    QCOMPARE(overview->tile("Total sent")->value(), formatInteger(expected.totalSmsCount));
    QCOMPARE(overview->tile("This month")->value(), formatInteger(expected.totalMonthSmsCount));
    QCOMPARE(overview->tile("Today")->value(), formatInteger(expected.totalDaySmsCount));
    QCOMPARE(overview->tile("Total spent")->value(), formatLKR(expected.totalSpent, 2));
    // The cost of one SMS is shown with four decimals, where the sums have two.
    QCOMPARE(overview->tile("Avg. cost per SMS")->value(), formatLKR(expected.avgCostPerSms, 4));
    // For tiles whose detail widget is a CapsuleBadge; the cast gives null for another kind, so it
    // is not for use with every tile.
    auto footLine = [overview](const QString& label) {
        return qobject_cast<CapsuleBadge*>(overview->tile(label)->detail())->text();
    };
    QCOMPARE(footLine("Today"), formatLKR(expected.totalDaySmsCost, 2) + " spent");
    QCOMPARE(footLine("Total spent"), "Across " + formatInteger(expected.totalSmsCount) + " messages");
    // The month's total divided by the days begun so far, today included, so the divisor is at
    // least 1. With 450 messages on the 15th it reads 30 per day.
    QCOMPARE(footLine("This month"),
             "≈ " + formatInteger(std::llround(double(expected.totalMonthSmsCount) / QDate::currentDate().day()))
                 + " per day");
    QVERIFY(overview->sparkline()->showsChart());
    QCOMPARE(overview->sparkline()->chart()->accessibleName(), "Daily messages, last 7 days");

    // Delivery status, 30 days.
    const DeliveryStatusSummary summary = *m_page->model()->delivery();
    QCOMPARE(m_page->deliverySection()->days(), 30);
    // The first delivery tile is the one for "Delivered"; a status the summary lacks would count
    // as 0.
    QCOMPARE(m_page->deliverySection()->tile(0)->countText(), formatInteger(summary.totals.value("Delivered")));

    // Statistics: seven bars.
    MessageStatisticsCard* statistics = m_page->statisticsCard();
    QCOMPARE(statistics->subtitle(), "Last 7 days performance");
    QCOMPARE(statistics->chart()->series().first().values.size(), 7);
    const ChartPoint day = m_page->model()->chart().points().last();
    // The tooltip is looked up by the bar's label and must give back the same day and count that
    // the model holds for it.
    const std::optional<ChartTooltip> tip = statistics->tooltipFor(day.label);
    QVERIFY(tip);
    QCOMPARE(tip->title, day.label);
    QCOMPARE(tip->rows.first().value, formatInteger(day.count));

    // Sender IDs in the server's order, the busiest filling its track.
    const QList<QWidget*> rows = m_page->senderUsageCard()->findChildren<QWidget*>(
        QRegularExpression("^senderUsageRow:"), Qt::FindChildrenRecursively);
    // Rows are found by the start of their object name, which ends in the sender ID. Comparing
    // name by name then checks the order as well as the number.
    QCOMPARE(rows.size(), expected.senderIds.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i]->objectName(), "senderUsageRow:" + expected.senderIds[i].senderId);
        QCOMPARE(rows[i]->findChild<PlainLabel*>("senderUsageCount")->text(),
                 formatInteger(expected.senderIds[i].usageCount));
    }
    // The largest count fills the track and the others are measured against it: with 200 and 50
    // the fractions are 1.0 and 0.25. It is searched for, so the check does not depend on the
    // busiest sender coming first.
    qint64 top = 0;
    for (const SenderIdUsage& s : expected.senderIds)
        top = std::max(top, s.usageCount);
    for (qsizetype i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i]->findChild<ProgressTrack*>()->fraction(), double(expected.senderIds[i].usageCount) / top);

    // Type split.
    const MessageTypeBreakdown split = expected.messageTypeBreakdown;
    QVERIFY(m_page->typeSplitCard()->showsSplit());
    // Only one share is rounded and the other is what remains to 100. With 1 and 7 messages the
    // first is 12.5, rounded to 13, and the second 87; rounding both would give 13 and 88, which
    // is 101.
    const int percent = int(std::llround(100.0 * split.transactional / (split.transactional + split.promotional)));
    QCOMPARE(m_page->typeSplitCard()->rowText("Transactional"),
             formatInteger(split.transactional) + QStringLiteral(" (%1%)").arg(percent));
    QCOMPARE(m_page->typeSplitCard()->rowText("Promotional"),
             formatInteger(split.promotional) + QStringLiteral(" (%1%)").arg(100 - percent));

    // Live activity: the ten latest sends, newest first; rows exist as they
    // come into view.
    QCOMPARE(m_page->activityCard()->rowCount(), 10);
    m_page->activityCard()->findChild<VisibleTilesView*>()->scrollToTile(0);
    // The card knows its row count at once, but row widgets are made only for what is in view, so
    // the list is scrolled to its first tile and the rows are waited for.
    QTRY_VERIFY(!m_page->activityCard()->rows().isEmpty());
    // The portal appends new messages at the end while the card lists the newest first, so its
    // last message belongs in the first row.
    const DemoMessage& newest = m_portal->demo().state().messages.last();
    QCOMPARE(m_page->activityCard()->rows().first()->detailText(), newest.phone + " · Ref " + newest.refId);
    QVERIFY(!toast());
}

void tst_dashboardview::topBarRefreshReloadsEverything()
{
    open();
    QTRY_VERIFY(!m_page->isLoading());
    QTRY_VERIFY(!requestsInFlight());
    auto* refresh = m_page->findChild<QAbstractButton*>(QStringLiteral("refreshButton"));
    QVERIFY(refresh);
    // Taken back from the shown text: "12,345" loses its comma and becomes 12345. The portal then
    // loses one message, so a reloaded tile must show exactly one less.
    const qint64 before = m_page->overview()->tile("Total sent")->value().remove(',').toLongLong();
    m_portal->demo().state().messages.removeLast();
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Two requests for each path, one from opening the page and one from the click. The count is
    // exact because the poll's 20 seconds have not passed.
    QTRY_VERIFY(count(overviewPath) == 2 && count(activityPath) == 2 && count(chartPath) == 2
                && count(deliveryPath) == 2);
    QTRY_COMPARE(m_page->overview()->tile("Total sent")->value(), formatInteger(before - 1));
    // The loader never comes back.
    QVERIFY(!m_page->findChild<PageLoader*>(QStringLiteral("pageLoader"))->isVisible());
}

void tst_dashboardview::greetingFollowsTheTimeOfDay()
{
    open();
    // The page's clock reads this variable by reference, so the test moves the time on by changing
    // it.
    QDateTime now(QDate(2025, 3, 1), QTime(9, 0));
    m_page->setClock([&now] { return now; });
    auto* title = m_page->findChild<ElidedLabel*>(QStringLiteral("topBarTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Good morning, Nimal"));
    QTRY_VERIFY(!m_page->isLoading());
    // Left open into the evening: a refresh greets anew.
    now.setTime(QTime(19, 30));
    // Time passing does not change the title by itself; the page must be refreshed or shown again
    // first.
    QCOMPARE(title->text(), QStringLiteral("Good morning, Nimal"));
    m_page->refresh();
    // The new greeting is there as soon as refresh() returns, without waiting for a reply.
    QCOMPARE(title->text(), QStringLiteral("Good evening, Nimal"));
    QCOMPARE(m_page->title(), title->text());
    // So does showing the page again.
    now.setTime(QTime(14, 0));
    m_page->hide();
    m_page->show();
    QCOMPARE(title->text(), QStringLiteral("Good afternoon, Nimal"));
}

void tst_dashboardview::periodMenuReloadsOnlyTheChart()
{
    open();
    QTRY_VERIFY(!m_page->isLoading());
    QTRY_VERIFY(!requestsInFlight());
    PeriodMenuButton* picker = m_page->statisticsCard()->periodPicker();
    QCOMPARE(picker->text(), "7 Days");
    // A reader hears a combo box valued by the chosen period, and opens it.
    QAccessibleInterface* combo = AccessibleDriver::of(picker);
    QCOMPARE(combo->role(), QAccessible::ComboBox);
    QCOMPARE(combo->text(QAccessible::Value), "7 Days");
    QVERIFY(AccessibleDriver::act(combo, QAccessibleActionInterface::showMenuAction()));
    QTRY_VERIFY(picker->menu());
    // The entry is found by its object name, which carries the number of days and does not depend
    // on the text shown.
    QAction* thirty = picker->menu()->findChild<QAction*>(QStringLiteral("period:30"));
    QVERIFY(thirty);
    thirty->trigger();
    // Subtitle and sparkline name follow at once; the bars with the reply.
    QCOMPARE(m_page->statisticsCard()->subtitle(), "Last 30 days performance");
    QCOMPARE(combo->text(QAccessible::Value), "30 Days");
    QCOMPARE(m_page->overview()->sparkline()->chart()->accessibleName(), "Daily messages, last 30 days");
    // The chosen period shows before any data does, so the number of bars is waited for while the
    // texts above are compared directly.
    QTRY_COMPARE(m_page->statisticsCard()->chart()->series().first().values.size(), 30);
    // The last request in the log is the chart's, as nothing else asks in the meantime.
    QCOMPARE(m_portal->demo().requests().last().query.queryItemValue("days"), "30");
    QCOMPARE(count(chartPath), 2);
    QCOMPARE(count(overviewPath), 1);
    QCOMPARE(count(deliveryPath), 1);
    QCOMPARE(count(activityPath), 1);
}

void tst_dashboardview::balanceChangeReloadsOnlyTheOverview()
{
    open();
    QTRY_VERIFY(!m_page->isLoading());
    QTRY_VERIFY(!requestsInFlight());
    m_portal->demo().state().balance += 1000;
    // Changing the portal's balance does not reach the page by itself; raising the version in the
    // shell store is what makes it load the overview again.
    m_shell->bumpBalanceVersion();
    QTRY_COMPARE(count(overviewPath), 2);
    QTRY_COMPARE(m_page->overview()->hero()->balanceText(), formatAmount(m_portal->demo().state().balance));
    // Still the one load from opening the page for each of the other three paths.
    QCOMPARE(count(chartPath), 1);
    QCOMPARE(count(deliveryPath), 1);
    QCOMPARE(count(activityPath), 1);
}

void tst_dashboardview::rechargeRaisesTheShellFlag()
{
    open();
    QTRY_VERIFY(!m_page->isLoading());
    // Counts changes of the flag, not clicks: the second click finds the flag already raised, so
    // the count stays at 1.
    QSignalSpy raised(m_shell.get(), &ShellStore::showRechargeChanged);
    QAbstractButton* recharge = m_page->overview()->hero()->rechargeButton();
    QCOMPARE(recharge->objectName(), "rechargeBalanceButton");
    QTest::mouseClick(recharge, Qt::LeftButton);
    QVERIFY(m_shell->showRecharge());
    QTest::mouseClick(recharge, Qt::LeftButton);
    QCOMPARE(raised.size(), 1);

    // A sub-user whose menu lacks billing is not offered it.
    m_shell->setMenuSections({{1, QStringLiteral("Dashboard"), {{1, QStringLiteral("Dashboard"), QStringLiteral("/dashboard")}}}});
    // A new page is opened so that it starts with the smaller menu.
    open();
    QTRY_VERIFY(!m_page->isLoading());
    // isHidden() asks whether the button itself was hidden, which a parent that happens not to be
    // visible cannot blur.
    QVERIFY(m_page->overview()->hero()->rechargeButton()->isHidden());
}

void tst_dashboardview::activityButtonReloadsTheList()
{
    open();
    QTRY_VERIFY(!m_page->isLoading());
    QTRY_VERIFY(!requestsInFlight());
    IconButton* button = m_page->activityCard()->refreshButton();
    QCOMPARE(button->accessibleName(), "Refresh activity");
    QTest::mouseClick(button, Qt::LeftButton);
    // The first click's request must have reached the portal before the empty list is put in place
    // for the second.
    QTRY_COMPARE(count(activityPath), 2);
    m_portal->demo().overrideReply("GET", activityPath, 200, QJsonArray{});
    QTest::mouseClick(button, Qt::LeftButton);
    // An empty list brings up a widget of its own in place of rows.
    QTRY_VERIFY(m_page->activityCard()->findChild<QWidget*>(QStringLiteral("activityEmpty")));
    QTRY_COMPARE(m_page->activityCard()->rowCount(), 0);
}

void tst_dashboardview::failedReloadKeepsTheLastGoodData_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("overview down") << overviewPath << 500 << QByteArray(R"({"message":"Figures are offline."})")
                                   << "Figures are offline.";
    // The reply has a valid balance but lacks the other fields. It is refused as a whole, so the
    // hero must keep the old balance and not show 5.00.
    QTest::newRow("overview half") << overviewPath << 200 << QByteArray(R"({"balance":"5.00"})")
                                   << "Unexpected response from the server.";
    QTest::newRow("chart null") << chartPath << 200 << QByteArray("null") << "Unexpected response from the server.";
    QTest::newRow("activity garbage") << activityPath << 200 << QByteArray("<html>") << "Unexpected response from the server.";
}

void tst_dashboardview::failedReloadKeepsTheLastGoodData()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);

    open();
    QTRY_VERIFY(!m_page->isLoading());
    QTRY_VERIFY(!requestsInFlight());
    // The texts as the user sees them after the good load; the failed reload must leave each of
    // them alone.
    const QString balance = m_page->overview()->hero()->balanceText();
    const QString total = m_page->overview()->tile("Total sent")->value();
    const int bars = int(m_page->statisticsCard()->chart()->series().first().values.size());
    const qsizetype rows = m_page->activityCard()->rowCount();

    // Only one path is spoiled and the other three loads of the refresh succeed, so a single text
    // is to be expected in the toast.
    m_portal->demo().overrideRawReply("GET", path, status, body);
    m_page->refresh();
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->kind, ToastMessage::Kind::Error);
    QCOMPARE(toast()->text, text);
    // The toast can appear while other loads are still running. They are let finish before the
    // comparison, so that a later redraw is not missed.
    QTRY_VERIFY(!requestsInFlight());
    QCOMPARE(m_page->overview()->hero()->balanceText(), balance);
    QCOMPARE(m_page->overview()->tile("Total sent")->value(), total);
    QCOMPARE(m_page->statisticsCard()->chart()->series().first().values.size(), bars);
    QCOMPARE(m_page->activityCard()->rowCount(), rows);
}

void tst_dashboardview::portalFaults_data()
{
    QTest::addColumn<PortalFault>("fault");
    QTest::addColumn<QString>("text");  // "": no toast; "*": any text
    QTest::newRow("500") << PortalFault::ServerError << "The server returned an error (500).";
    QTest::newRow("garbage") << PortalFault::Garbage << "Unexpected response from the server.";
    QTest::newRow("null") << PortalFault::Null << "*";
    QTest::newRow("truncated") << PortalFault::Truncated << "*";
    QTest::newRow("422") << PortalFault::Validation << "*";
    // A slow portal is not a failing one: the replies come late but whole, so nothing is reported.
    QTest::newRow("slow") << PortalFault::Slow << "";
}

// A good first load; then every request of a refresh meets the fault: the
// page keeps every figure, says what went wrong, and nothing hangs.
void tst_dashboardview::portalFaults()
{
    QFETCH(PortalFault, fault);
    QFETCH(QString, text);

    open();
    QTRY_VERIFY(!m_page->isLoading());
    QTRY_VERIFY(!requestsInFlight());
    const QString balance = m_page->overview()->hero()->balanceText();
    const QString delivered = m_page->deliverySection()->tile(0)->countText();
    const qsizetype rows = m_page->activityCard()->rowCount();

    m_portal->demo().setFaults({.modes = {fault}, .rate = 1, .slowDelay = slowReply});
    // Called on the model and not on the page, because the test needs the task to know when all
    // four loads have ended.
    PendingTask refresh(m_page->model()->refresh());
    QTRY_VERIFY(refresh.isDone());
    QCOMPARE(m_page->overview()->hero()->balanceText(), balance);
    QCOMPARE(m_page->activityCard()->rowCount(), rows);
    if (fault == PortalFault::Null) {
        // An optional summary takes null for "none"; the records fail.
        QVERIFY(!m_page->model()->delivery());
    } else {
        QCOMPARE(m_page->deliverySection()->tile(0)->countText(), delivered);
    }
    // The row without a toast ends here, since the checks that follow read one.
    if (text.isEmpty()) {
        QVERIFY(!toast());
        return;
    }
    QVERIFY(toast());
    QCOMPARE(toast()->kind, ToastMessage::Kind::Error);
    if (text != "*")
        QCOMPARE(toast()->text, text);
    // None of the failures above may be taken for a refused sign-in, which would throw the user
    // out over a passing fault.
    QCOMPARE(m_unauthorized, 0);
}

void tst_dashboardview::unauthorizedLoadSignsOut()
{
    open();
    QTRY_VERIFY(!m_page->isLoading());
    QTRY_VERIFY(!requestsInFlight());
    // Meant for one request only. The balance change sends just the overview load, so that load
    // meets the fault and the handler is called once.
    m_portal->demo().setFaults({.next = {PortalFault::Unauthorized}, .rate = 0});
    m_shell->bumpBalanceVersion();
    QTRY_COMPARE(m_unauthorized, 1);
}

void tst_dashboardview::passwordBanner()
{
    // Set before the page is opened, so the banner must be there from the start; the slow replies
    // leave time to see it together with the loader.
    m_session->setResetRequired(true);
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 300ms});
    open();
    auto* banner = m_page->findChild<QWidget*>(QStringLiteral("passwordBanner"));
    QVERIFY(banner);
    // Above the loader, then above the overview.
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->accessibleName(), "For your security, please set a new password from your Profile.");
    QVERIFY(banner->y() < m_page->findChild<PageLoader*>(QStringLiteral("pageLoader"))->y());
    QTRY_VERIFY(!m_page->isLoading());
    QVERIFY(banner->isVisible());
    // The banner follows the session store at once, with no reload and no wait.
    m_session->setResetRequired(false);
    QVERIFY(!banner->isVisible());
}

void tst_dashboardview::layoutFollowsTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("overviewWide");
    QTest::addColumn<bool>("pairSideBySide");
    // The column is the page less 2 × 24 points.
    QTest::newRow("wide") << 1300 << true << true;
    // 940 − 48 = 892, just under the overview's limit of 900, while the two lower cards still have
    // room beside each other.
    QTest::newRow("overview stacks under 900") << 940 << false << true;
    // 700 − 48 = 652, too narrow for either arrangement.
    QTest::newRow("pair stacks") << 700 << false << false;
}

void tst_dashboardview::layoutFollowsTheWidth()
{
    QFETCH(int, width);
    QFETCH(bool, overviewWide);
    QFETCH(bool, pairSideBySide);

    open(QSize(width, 900));
    QTRY_VERIFY(!m_page->isLoading());
    OverviewSection* overview = m_page->overview();
    // Waited for, because the arrangement may settle only after the event loop has handled the
    // resize.
    QTRY_COMPARE(overview->isWideLayout(), overviewWide);
    QTRY_COMPARE(m_page->pairIsSideBySide(), pairSideBySide);
    // The hero is built anew when the arrangement switches: ask for it each time.
    if (overviewWide) {
        // The hero takes 36 percent of the measured width, rounded: 1252 would give 450.72, so
        // 451.
        QTRY_COMPARE(overview->hero()->width(), qRound(0.36 * overview->measuredWidth()));
        QCOMPARE(overview->hero()->y(), 0);
    } else {
        // When stacked, the hero spans the whole section and the tiles come below it. The tile's
        // position is mapped into the section because it need not be a direct child.
        QTRY_COMPARE(overview->hero()->width(), overview->width());
        QVERIFY(overview->tile("Total sent")->mapTo(overview, QPoint()).y() > overview->hero()->height());
    }
    QVERIFY(overview->hero()->height() >= BalanceHero::minimumHeight);
    SenderIdUsageCard* senders = m_page->senderUsageCard();
    TypeSplitCard* split = m_page->typeSplitCard();
    // Equal tops mean side by side; a greater y means that the second card has moved below the
    // first.
    if (pairSideBySide)
        QCOMPARE(split->y(), senders->y());
    else
        QVERIFY(split->y() > senders->y());
}

void tst_dashboardview::pollFollowsVisibility()
{
    // At 150 ms the poll gets several rounds into the test: three activity requests are the
    // opening load and two rounds.
    open(QSize(1300, 900), 150ms);
    QTRY_VERIFY(!m_page->isLoading());
    QVERIFY(m_page->activityPoll()->isActive());
    QTRY_VERIFY(count(activityPath) >= 3);
    m_page->hide();
    QVERIFY(!m_page->activityPoll()->isActive());
    QTRY_VERIFY(!requestsInFlight());
    // Taken after the last reply is gone. The 1500 ms that follow are ten intervals, so a poll
    // still running behind the hidden page would be noticed.
    const int asked = count(activityPath);
    bool later = false;
    QTimer::singleShot(1500ms, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(count(activityPath), asked);
    // Shown again it polls again, without a new full refresh.
    m_page->show();
    QTRY_VERIFY(count(activityPath) > asked);
    // The overview was asked for only when the page first opened, so showing it again resumed the
    // poll alone.
    QCOMPARE(count(overviewPath), 1);
}

void tst_dashboardview::closingDuringTheFirstLoad()
{
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = slowReply});
    open();
    // Two of the paths have been logged, so the page is closed with its requests truly on their
    // way.
    QTRY_VERIFY(count(overviewPath) == 1 && count(deliveryPath) == 1);
    QVERIFY(requestsInFlight());
    QSignalSpy failed(m_page->model(), &DashboardViewModel::loadFailed);
    m_page.reset();
    // Closing cancels the loads without reporting them as failed. The spy outlives the model it
    // listens to and keeps what it caught.
    QCOMPARE(failed.size(), 0);
    QTRY_VERIFY(!requestsInFlight());
}

void tst_dashboardview::closingDuringAPoll()
{
    open(QSize(1300, 900), 100ms);
    QTRY_VERIFY(!m_page->isLoading());
    // The slow replies are set once the opening loads are over, so that they fall on the poll's
    // rounds.
    QTRY_VERIFY(!requestsInFlight());
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = slowReply});
    // Waits for a round that is held back, so the page is destroyed in the middle of the poll's
    // own load and not between two rounds.
    QTRY_VERIFY(m_page->activityPoll()->isLoading());
    QVERIFY(requestsInFlight());
    m_page.reset();
    QTRY_VERIFY(!requestsInFlight());
}

// Counts of 2^63 - 1 and amounts of the largest double: every tile, chart
// and tooltip still shows a number, and no conversion leaves its type's
// range (the sanitizer would stop the test).
void tst_dashboardview::numbersNoServerShouldSend()
{
    // The extreme replies are set up before the page opens, so its very first load takes them in.
    QVERIFY(HostileReplies::serveExtremeNumbers(*m_portal, {overviewPath, chartPath, deliveryPath}));
    open();
    QTRY_VERIFY(!m_page->isLoading());
    // Grabbing renders the page, so the painting code also runs with these values and not only the
    // code that forms the texts.
    QVERIFY(!m_page->grab().isNull());
    const QStringList shown = shownTexts(m_page.get());
    QStringList wrong;
    // Collects every shown text that fails the number check, so a failure lists them all at once.
    std::copy_if(shown.cbegin(), shown.cend(), std::back_inserter(wrong), isNoNumber);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u" | ")));
    // This is 2^63 − 1 with its separators. It proves that the extreme count reached the page,
    // since a page without figures would pass the check above.
    QVERIFY(shown.join(u' ').contains(QStringLiteral("9,223,372,036,854,775,807")));
}

// Unlike the model's test, this one creates widgets, so it needs the full application object that
// this macro sets up.
QTEST_MAIN(tst_dashboardview)
#include "tst_dashboardview.moc"
