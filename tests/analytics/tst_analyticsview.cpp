// The analytics page against the in-process demo portal: the first load and
// its loader, each period from both sets of pills, a late reply for a period
// no longer chosen, the empty account, failed loads that keep the last good
// figures, reloads on the balance version and the refresh, and closing the
// page while its requests run.
#include "pages/analytics/AnalyticsCard.h"
#include "pages/analytics/AnalyticsModel.h"
#include "pages/analytics/AnalyticsView.h"
#include "pages/analytics/DailyChart.h"
#include "pages/analytics/DistributionChart.h"
#include "pages/analytics/ErrorBanner.h"
#include "pages/analytics/HeroCard.h"
#include "pages/analytics/KPITile.h"
#include "pages/analytics/SectionHeader.h"
#include "pages/analytics/SenderPerformanceTable.h"
#include "pages/analytics/TopRecipientsCard.h"
#include "pages/analytics/TypeSplit.h"
#include "pages/shared/DeliveryStatusSection.h"
#include "shell/ShellStore.h"
#include "support/HostileReplies.h"
#include "support/SignedInPortal.h"
#include "support/shell/ShownTexts.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SegmentedPills.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Opens the analytics page on a signed-in demo portal and compares what its widgets show with its
// model and with the portal's log of requests. init() builds the portal, the shell store and a spy
// on finished replies before a test or data row, and cleanup() takes them down again. A load sends
// two requests, the overview and the delivery summary, so finished replies add up in twos: 2 after
// the first load, 4 after one reload. Faults and overrides must be set before the step that sends
// the requests they are meant for. The metatype declaration lets a fault be a column of test data.
Q_DECLARE_METATYPE(PortalFault)

class tst_analyticsview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Expected texts depend on the locale: a large count is compared with comma grouping, and
        // hero() with QLocale().toString(). On a machine that groups with dots or spaces, the
        // literal texts below would not match without this default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        installAppFonts();
    }
    void init();
    void cleanup();

    void loaderUntilTheFirstLoad();
    void eachPeriod_data();
    void eachPeriod();
    void samePeriodDoesNotReload();
    void lateReplyForAnotherPeriodIsDropped();
    void emptyAccount();
    void failedFirstLoadShowsTheBannerOverZeros();
    void failedReloadKeepsTheLastGoodFigures_data();
    void failedReloadKeepsTheLastGoodFigures();
    void deliveryFailureIsSilent();
    void balanceVersionAndRefreshReload();
    void closingDuringALoad_data();
    void closingDuringALoad();
    void numbersNoServerShouldSend();

private:
    AnalyticsView* open();
    void waitLoaded();
    int requests(const QString& path, const QString& days = {}) const;
    // These helpers look widgets up by object name on each call, so the names are a contract with
    // the page: after a rename there, findChild() returns null. They also need open() first,
    // because m_page is empty until then.
    QString hero() const { return m_page->findChild<HeroCard*>(u"heroCard"_s)->totalSentText(); }
    ErrorBanner* banner() const { return m_page->findChild<ErrorBanner*>(u"errorBanner"_s); }
    void choose(SegmentedPills* pills, int days);
    SegmentedPills* usagePills() const { return m_page->findChild<SegmentedPills*>(u"usagePeriodPills"_s); }
    SegmentedPills* deliveryPills() const { return m_page->findChild<SegmentedPills*>(u"deliveryPeriodPills"_s); }
    // Replies the client has finished reading.
    int finishedReplies() const { return m_finished ? int(m_finished->count()) : 0; }

    // Declared in the order they depend on one another. Members are destroyed in reverse, so even
    // without cleanup() the page would go before the shell store and the portal it points to.
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<AnalyticsView> m_page;
    std::unique_ptr<QSignalSpy> m_finished;
};

// Runs before each data row too, so request counts and faults start afresh and no row sees
// another's. The spy is attached once the portal object exists, so its count covers only what
// follows.
void tst_analyticsview::init()
{
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
    m_shell = std::make_unique<ShellStore>(m_portal->api());
    // The network manager is reached as a child object of the api. findChild() gives null if there
    // is none, and a spy on null would never count a reply.
    auto* network = m_portal->api().findChild<QNetworkAccessManager*>();
    QVERIFY(network);
    m_finished = std::make_unique<QSignalSpy>(network, &QNetworkAccessManager::finished);
}

// The page goes first, because it holds plain pointers to the shell store and the api. The store
// was built on the portal's api, so the portal goes last. After closingDuringALoad() the page is
// already gone, and resetting an empty pointer does nothing.
void tst_analyticsview::cleanup()
{
    m_page.reset();
    m_finished.reset();
    m_shell.reset();
    m_portal.reset();
}

// The page starts its first load by itself, so a fault meant for that load has to be set before
// this call. The returned pointer stays owned by m_page.
AnalyticsView* tst_analyticsview::open()
{
    AuthUser user;
    user.id = 7;
    user.name = u"Ann Lee"_s;
    m_page = std::make_unique<AnalyticsView>(PageContext{nullptr, m_shell.get(), &m_portal->api(), nullptr, user});
    m_page->resize(1200, 900);
    m_page->show();
    return m_page.get();
}

// Polls while running the event loop, which the replies need in order to arrive. It asks only for
// the model's flag; tests that count replies or change the portal's behaviour next also wait for
// finishedReplies(). On a timeout the macro returns from this helper alone, and the calling test
// goes on, already marked as failed.
void tst_analyticsview::waitLoaded()
{
    QTRY_VERIFY(!m_page->model()->isLoading());
}

// Counts logged requests for a path given without its "api/pulse/" prefix. With `days` left empty,
// requests for whatever period count; with "30", only those whose query says days=30.
int tst_analyticsview::requests(const QString& path, const QString& days) const
{
    int count = 0;
    for (const PortalRequest& request : m_portal->demo().requests()) {
        if (request.path == u"api/pulse/"_s + path && (days.isEmpty() || request.queryValue(u"days"_s) == days))
            ++count;
    }
    return count;
}

// Finds the pill by the value of its option, not by its position or label, and clicks it as a user
// would. This relies on pill(i) belonging to options()[i].
void tst_analyticsview::choose(SegmentedPills* pills, int days)
{
    for (int i = 0; i < pills->options().size(); ++i) {
        if (pills->options()[i].second.toInt() == days) {
            pills->pill(i)->click();
            return;
        }
    }
    QFAIL("no such period");
}

void tst_analyticsview::loaderUntilTheFirstLoad()
{
    // One fault in the queue slows one request, which is enough to keep the load running for 300
    // ms while the loader is checked.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 300ms});
    open();
    auto* loader = m_page->findChild<PageLoader*>(u"pageLoader"_s);
    auto* sections = m_page->findChild<QWidget*>(u"analyticsSections"_s);
    // Checked right after open(), before the event loop runs again, so no reply can have been
    // handled in between.
    QVERIFY(m_page->model()->isLoading());
    QVERIFY(loader->isVisible());
    QVERIFY(!sections->isVisible());
    QCOMPARE(loader->accessibleName(), u"Loading Analytics"_s);

    waitLoaded();
    QVERIFY(!loader->isVisible());
    QVERIFY(sections->isVisible());
    QVERIFY(!banner()->isVisible());
    // Exactly one request of each kind: building and showing the page must not start two loads.
    QCOMPARE(requests(u"analytics/overview"_s, u"30"_s), 1);
    QCOMPARE(requests(u"dashboard/delivery-status"_s, u"30"_s), 1);

    // The demo account's figures.
    const AnalyticsOverview& data = m_page->model()->data();
    QCOMPARE(data.days, 30);
    QVERIFY(data.totals.totalSent > 0);
    QCOMPARE(hero(), QLocale().toString(data.totals.totalSent));
    QVERIFY(m_page->model()->delivery());
    QCOMPARE(m_page->findChild<DeliveryStatusSection*>(u"deliveryStatusSection"_s)->data()->days, 30);
    QCOMPARE(m_page->findChild<SectionHeader*>(u"usageHeader"_s)->subtitle(), u"Last 30 days"_s);
    QCOMPARE(m_page->findChild<DailyChart*>(u"dailyMessagesChart"_s)->points().size(), 30);
    QVERIFY(!m_page->findChild<DailyChart*>(u"dailyMessagesChart"_s)->isShowingEmpty());
    QVERIFY(!m_page->findChild<SenderPerformanceTable*>()->isEmptyState());
    QVERIFY(m_page->findChild<AnalyticsCard*>(u"hourCard"_s)->subtitle().startsWith(u"All time · Busiest hour: "_s));
    QVERIFY(!m_page->findChildren<QWidget*>(u"recipientCell"_s).isEmpty());
}

// 30 has no row because the page opens with it, and choosing the current period sends nothing, as
// samePeriodDoesNotReload() shows.
void tst_analyticsview::eachPeriod_data()
{
    QTest::addColumn<bool>("fromDeliveryPills");
    QTest::addColumn<int>("days");
    QTest::newRow("7 from the usage pills") << false << 7;
    QTest::newRow("90 from the usage pills") << false << 90;
    QTest::newRow("7 from the delivery pills") << true << 7;
    QTest::newRow("90 from the delivery pills") << true << 90;
}

void tst_analyticsview::eachPeriod()
{
    QFETCH(bool, fromDeliveryPills);
    QFETCH(int, days);
    open();
    waitLoaded();
    const QString text = QString::number(days);

    choose(fromDeliveryPills ? deliveryPills() : usagePills(), days);
    // The old 30-day record stays in the model until the new reply is in, so the wait is for the
    // record's own `days`. The delivery summary comes in a reply of its own and gets its own wait.
    QTRY_COMPARE(m_page->model()->data().days, days);
    QTRY_VERIFY(m_page->model()->delivery() && m_page->model()->delivery()->days == days);
    // Both records asked for once, with the new period.
    QCOMPARE(requests(u"analytics/overview"_s, text), 1);
    QCOMPARE(requests(u"dashboard/delivery-status"_s, text), 1);
    // Both pills, the subtitles and the series follow.
    QCOMPARE(usagePills()->selection().toInt(), days);
    QCOMPARE(deliveryPills()->selection().toInt(), days);
    QCOMPARE(m_page->findChild<SectionHeader*>(u"usageHeader"_s)->subtitle(), u"Last %1 days"_s.arg(days));
    QCOMPARE(m_page->findChild<AnalyticsCard*>(u"rechargeTrendCard"_s)->subtitle(),
             u"Cumulative recharges, last %1 days"_s.arg(days));
    QVERIFY(m_page->findChild<AnalyticsCard*>(u"contactsGrowthCard"_s)
                ->subtitle()
                .startsWith(u"Total contacts over the last %1 days · +"_s.arg(days)));
    // One point per day of the period, so the length of the series tells which reply was drawn.
    QCOMPARE(m_page->findChild<DailyChart*>(u"dailyMessagesChart"_s)->points().size(), days);
    QCOMPARE(m_page->findChild<DeliveryStatusSection*>(u"deliveryStatusSection"_s)->days(), days);
    QVERIFY(!m_page->findChild<PageLoader*>(u"pageLoader"_s)->isVisible());

    // And back to 30.
    choose(usagePills(), 30);
    QTRY_COMPARE(m_page->model()->data().days, 30);
    // Two 30-day requests: the one from opening the page and this one. Going back to an earlier
    // period asks the portal again.
    QCOMPARE(requests(u"analytics/overview"_s, u"30"_s), 2);
}

void tst_analyticsview::samePeriodDoesNotReload()
{
    open();
    waitLoaded();
    // Both replies of the first load must be over, so that the clicks meet an idle page.
    QTRY_COMPARE(finishedReplies(), 2);
    choose(usagePills(), 30);
    choose(deliveryPills(), 30);
    QCoreApplication::processEvents();
    // Counted without a period, so a stray request for another number of days would show up too.
    QCOMPARE(requests(u"analytics/overview"_s), 1);
    QCOMPARE(requests(u"dashboard/delivery-status"_s), 1);
}

void tst_analyticsview::lateReplyForAnotherPeriodIsDropped()
{
    open();
    waitLoaded();
    QTRY_COMPARE(finishedReplies(), 2);

    // Both 7-day replies are held back; the 90-day ones come at once.
    m_portal->demo().setFaults({.next = {PortalFault::Slow, PortalFault::Slow}, .slowDelay = 600ms});
    choose(usagePills(), 7);
    // Both 7-day requests must have reached the portal before 90 is chosen. They then use up the
    // two queued Slow faults, and none is left to delay the 90-day replies.
    QTRY_COMPARE(requests(u"analytics/overview"_s, u"7"_s) + requests(u"dashboard/delivery-status"_s, u"7"_s), 2);
    choose(usagePills(), 90);
    QTRY_COMPARE(m_page->model()->data().days, 90);
    QTRY_VERIFY(m_page->model()->delivery()->days == 90);

    // Then the late 7-day replies arrive, and change nothing.
    QSignalSpy dataChanges(m_page->model(), &AnalyticsModel::dataChanged);
    // The spies are made only after the 90-day figures are in, so the signals for those are not
    // counted and the expected count is zero.
    QSignalSpy deliveryChanges(m_page->model(), &AnalyticsModel::deliveryChanged);
    // Six replies: two from opening, two for 7 days and two for 90. Only when all have finished
    // does an unchanged model prove that the late ones were dropped.
    QTRY_COMPARE(finishedReplies(), 6);
    QCOMPARE(dataChanges.count(), 0);
    QCOMPARE(deliveryChanges.count(), 0);
    QCOMPARE(m_page->model()->data().days, 90);
    QCOMPARE(m_page->model()->delivery()->days, 90);
    QCOMPARE(m_page->findChild<DailyChart*>(u"dailyMessagesChart"_s)->points().size(), 90);
    QCOMPARE(m_page->findChild<SectionHeader*>(u"usageHeader"_s)->subtitle(), u"Last 90 days"_s);
    QVERIFY(!banner()->isVisible());
}

void tst_analyticsview::emptyAccount()
{
    // A successful reply with no fields at all. It has to read as an account with nothing in it,
    // not as an error, so the banner stays hidden and the amounts fall back to zero.
    m_portal->demo().overrideReply(u"GET"_s, u"analytics/overview"_s, 200, QJsonObject{});
    m_portal->demo().overrideReply(u"GET"_s, u"dashboard/delivery-status"_s, 200, QJsonValue::Null);
    open();
    waitLoaded();
    QVERIFY(!banner()->isVisible());
    QCOMPARE(hero(), u"0"_s);
    auto* heroCard = m_page->findChild<HeroCard*>(u"heroCard"_s);
    QCOMPARE(heroCard->valueText(u"Total spent"_s), u"LKR 0.00"_s);
    QCOMPARE(heroCard->valueText(u"Current balance"_s), u"LKR 0.00"_s);
    // Trimmed, so a caption made only of blanks also passes as empty.
    QCOMPARE(heroCard->captionText(u"Current balance"_s).trimmed(), QString());
    QCOMPARE(heroCard->valueText(u"Est. balance runway"_s), u"Postpaid"_s);
    QCOMPARE(heroCard->captionText(u"Est. balance runway"_s).trimmed(), QString());
    QCOMPARE(m_page->findChild<KPITile*>(u"kpi:Avg. cost / SMS"_s)->value(), u"LKR 0.00"_s);
    QCOMPARE(m_page->findChild<KPITile*>(u"kpi:Avg. daily spend"_s)->value(), u"LKR 0.00"_s);
    QCOMPARE(m_page->findChild<AnalyticsCard*>(u"hourCard"_s)->subtitle(), u"All time · no messages yet"_s);
    QCOMPARE(m_page->findChild<AnalyticsCard*>(u"weekdayCard"_s)->subtitle(), u"All time · no messages yet"_s);
    QVERIFY(m_page->findChild<AnalyticsCard*>(u"contactsGrowthCard"_s)->subtitle().endsWith(u"· +0 in the period"_s));
    // The names are plain character strings so that the same value can find the chart and name it
    // in the failure message.
    for (const char* name : {"dailyMessagesChart", "dailySpendChart", "cumulativeMessagesChart",
                             "cumulativeSpendChart", "rechargeTrendChart", "contactsChart"})
        QVERIFY2(m_page->findChild<DailyChart*>(QString::fromLatin1(name))->isShowingEmpty(), name);
    // The hour chart keeps its 24 slots even when the reply holds no hours, so a count of points
    // cannot tell that it is empty; isShowingEmpty() can.
    QCOMPARE(m_page->findChild<DistributionChart*>(u"hourChart"_s)->points().size(), 24);
    QVERIFY(m_page->findChild<DistributionChart*>(u"hourChart"_s)->isShowingEmpty());
    QVERIFY(m_page->findChild<DistributionChart*>(u"weekdayChart"_s)->isShowingEmpty());
    QVERIFY(m_page->findChild<SenderPerformanceTable*>()->isEmptyState());
    QVERIFY(m_page->findChild<TypeSplit*>()->isEmptyState());
    QVERIFY(m_page->findChild<PlainLabel*>(u"recipientsEmpty"_s)->isVisible());
    QVERIFY(m_page->findChild<PlainLabel*>(u"rechargesEmpty"_s)->isVisible());
    // A null summary: the section draws its own empty state.
    QVERIFY(!m_page->model()->delivery());
    QVERIFY(!m_page->findChild<DeliveryStatusSection*>(u"deliveryStatusSection"_s)->data());
}

void tst_analyticsview::failedFirstLoadShowsTheBannerOverZeros()
{
    // Only the overview fails. The delivery request still gets its normal answer, which separates
    // the two halves of a load.
    m_portal->demo().overrideReply(u"GET"_s, u"analytics/overview"_s, 500, QJsonObject{});
    open();
    waitLoaded();
    QVERIFY(banner()->isVisible());
    QCOMPARE(banner()->text(), u"The server returned an error (500)."_s);
    QCOMPARE(hero(), u"0"_s);
    QCOMPARE(m_page->findChild<HeroCard*>(u"heroCard"_s)->valueText(u"Est. balance runway"_s), u"Postpaid"_s);
    // The delivery summary came all the same.
    QVERIFY(m_page->model()->delivery());

    // The next good load removes the banner.
    m_portal->demo().clearOverrides();
    // The override has to be cleared first, or this load would get the 500 again.
    m_page->refresh();
    QTRY_VERIFY(!banner()->isVisible());
    QVERIFY(hero() != u"0"_s);
}

void tst_analyticsview::failedReloadKeepsTheLastGoodFigures_data()
{
    QTest::addColumn<PortalFault>("fault");
    QTest::addColumn<QString>("text");  // empty: the transport's words
    QTest::newRow("500") << PortalFault::ServerError << u"The server returned an error (500)."_s;
    QTest::newRow("garbage") << PortalFault::Garbage << u"Unexpected response from the server."_s;
    QTest::newRow("null") << PortalFault::Null << u"Unexpected response from the server."_s;
    // For this row and the next the exact wording is left open; the test then asks only that the
    // banner has some text.
    QTest::newRow("truncated") << PortalFault::Truncated << QString();
    QTest::newRow("422") << PortalFault::Validation << QString();
}

void tst_analyticsview::failedReloadKeepsTheLastGoodFigures()
{
    QFETCH(PortalFault, fault);
    QFETCH(QString, text);
    open();
    waitLoaded();
    QTRY_COMPARE(finishedReplies(), 2);
    // Values are copied before the reload, because the model's own record may change under a
    // reference.
    const QString shownBefore = hero();
    const qint64 sentBefore = m_page->model()->data().totals.totalSent;
    const auto deliveryBefore = m_page->model()->delivery()->total;

    // A rate of 1 with a single mode makes the fault hit both requests of the reload, so the
    // overview and the delivery summary are both put to the test.
    m_portal->demo().setFaults({.modes = {fault}, .rate = 1});
    choose(usagePills(), 7);
    // Four replies, two from opening and two failed ones. Comparing earlier could pass merely
    // because the failures had not arrived yet.
    QTRY_COMPARE(finishedReplies(), 4);
    QTRY_VERIFY(banner()->isVisible());
    if (!text.isEmpty())
        QCOMPARE(banner()->text(), text);
    QVERIFY(!banner()->text().isEmpty());
    // The last good figures stay (the 30-day ones, under the period now chosen).
    QCOMPARE(hero(), shownBefore);
    QCOMPARE(m_page->model()->data().totals.totalSent, sentBefore);
    QCOMPARE(m_page->model()->delivery()->total, deliveryBefore);
    QVERIFY(!m_page->findChild<PageLoader*>(u"pageLoader"_s)->isVisible());

    // The banner stays through a load that is still running, and goes with the next success.
    m_portal->demo().clearFaults();
    m_page->refresh();
    QTRY_VERIFY(!banner()->isVisible());
    // The choice of 7 days outlives its failed load: refresh() asks for 7, not for the 30 whose
    // figures were still on show.
    QCOMPARE(m_page->model()->data().days, 7);
}

void tst_analyticsview::deliveryFailureIsSilent()
{
    open();
    waitLoaded();
    const qint64 before = m_page->model()->delivery()->days;
    m_portal->demo().overrideReply(u"GET"_s, u"dashboard/delivery-status"_s, 500, QJsonObject{});
    choose(usagePills(), 90);
    QTRY_COMPARE(m_page->model()->data().days, 90);
    // The overview may succeed before the delivery request fails, so both must have finished
    // before a hidden banner means anything.
    QTRY_COMPARE(finishedReplies(), 4);
    QVERIFY(!banner()->isVisible());
    // The two halves now differ: the overview is for 90 days, while the delivery summary is still
    // the 30-day one from the first load.
    QCOMPARE(m_page->model()->delivery()->days, before);
    // A JSON null keeps the summary too.
    m_portal->demo().overrideReply(u"GET"_s, u"dashboard/delivery-status"_s, 200, QJsonValue::Null);
    m_page->refresh();
    QTRY_COMPARE(finishedReplies(), 6);
    // In emptyAccount() a null on the first load leaves no summary, because there was none to
    // keep. Here an earlier one exists and has to survive.
    QVERIFY(m_page->model()->delivery());
}

void tst_analyticsview::balanceVersionAndRefreshReload()
{
    open();
    waitLoaded();
    QTRY_COMPARE(finishedReplies(), 2);
    m_shell->bumpBalanceVersion();
    QTRY_COMPARE(requests(u"analytics/overview"_s, u"30"_s), 2);
    QTRY_COMPARE(requests(u"dashboard/delivery-status"_s, u"30"_s), 2);
    // The loader belongs to the first load only; a reload leaves the sections on show.
    QVERIFY(!m_page->findChild<PageLoader*>(u"pageLoader"_s)->isVisible());
    // Waits for the reload to end, so that the totals below come from the two refreshes alone.
    QTRY_COMPARE(finishedReplies(), 4);

    // Two refreshes in a row both run.
    m_page->refresh();
    // Called while the first refresh is still running: it must neither be swallowed nor cancel the
    // count. Overview requests come to 1 + 1 + 2 = 4, and four loads of two replies make 8.
    m_page->refresh();
    QTRY_COMPARE(requests(u"analytics/overview"_s, u"30"_s), 4);
    QTRY_COMPARE(finishedReplies(), 8);
    QVERIFY(!banner()->isVisible());
}

// Counts of 2^63 - 1 and amounts of the largest double: every chart, table
// and tooltip still shows a number (never "nan", "inf" or a count turned
// negative), and no conversion leaves its type's range (the sanitizer would
// stop the test).
void tst_analyticsview::numbersNoServerShouldSend()
{
    // Has to come before open(), since the first load already fetches these numbers.
    QVERIFY(HostileReplies::serveExtremeNumbers(*m_portal, {u"analytics/overview"_s, u"dashboard/delivery-status"_s}));
    open();
    waitLoaded();
    QVERIFY(!banner()->isVisible());
    QVERIFY(m_page->model()->delivery());
    // grab() paints the page into an image, which runs the charts' drawing code on the extreme
    // values as well as their text formatting.
    QVERIFY(!m_page->grab().isNull());
    const QStringList shown = shownTexts(m_page.get());
    QStringList wrong;
    // Gathers all offending texts instead of stopping at the first, so one failure message lists
    // them together.
    std::copy_if(shown.cbegin(), shown.cend(), std::back_inserter(wrong), isNoNumber);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u" | ")));
    // This is 2^63 - 1 with its grouping commas. Finding it proves that the extreme counts reached
    // the page; a page of zeros would pass the check above.
    QVERIFY(shown.join(u' ').contains(u"9,223,372,036,854,775,807"_s));
}

void tst_analyticsview::closingDuringALoad_data()
{
    QTest::addColumn<bool>("firstLoad");
    QTest::newRow("first load") << true;
    QTest::newRow("period change") << false;
}

void tst_analyticsview::closingDuringALoad()
{
    QFETCH(bool, firstLoad);
    if (firstLoad)
        m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 500ms});
    open();
    if (!firstLoad) {
        waitLoaded();
        // The first load ran at normal speed; from here on replies take 500 ms. The period change,
        // the refresh and the balance version then each ask for a load, so the page closes with
        // several requests under way.
        m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 500ms});
        choose(usagePills(), 90);
        m_page->refresh();
        m_shell->bumpBalanceVersion();
    }
    // On the first-load row this holds the close back until the portal has the request, so that a
    // reply is really pending when the page goes.
    QTRY_VERIFY(requests(u"analytics/overview"_s) >= 1);
    m_page.reset();
    // The aborted replies end and go; nothing touches the page that went.
    auto* network = m_portal->api().findChild<QNetworkAccessManager*>();
    // Replies are children of their network manager, so an empty list means that they have been
    // deleted, not just finished. The polling keeps the event loop running, which deferred
    // deletion needs.
    QTRY_VERIFY(network->findChildren<QNetworkReply*>().isEmpty());
    // The page's connection to the shell went with it.
    m_shell->bumpBalanceVersion();
    // Runs calls that the bump may have queued, so that a connection left behind would show itself
    // before the test ends.
    QCoreApplication::processEvents();
}

// Supplies main() with the application object that widgets need. The include after it is required
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_analyticsview)
#include "tst_analyticsview.moc"
