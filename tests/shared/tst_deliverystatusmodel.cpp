// The delivery-status model and the section that follows it, against the
// demo portal in this process: each period, a reply for a period no longer
// chosen (dropped), a failed load (the last summary stays, the page's toast
// says why), a null reply (cleared on the dashboard, kept on analytics), a
// period without traffic, and going away while a load runs.
#include "pages/shared/DeliveryStatusModel.h"
#include "pages/shared/DeliveryStatusSection.h"
#include "pages/shared/StatusDistribution.h"
#include "pages/shared/StatusRing.h"
#include "pages/shared/StatusTile.h"
#include "pages/shared/TopReferencesList.h"
#include "pages/shared/DailyStatusChart.h"
#include "support/PendingTask.h"
#include "support/SignedInPortal.h"
#include "ui/charts/RingChart.h"
#include "ui/charts/StackedBarChart.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/kit/ToastOverlay.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using NullReply = DeliveryStatusModel::NullReply;

Q_DECLARE_METATYPE(NullReply)
Q_DECLARE_METATYPE(PortalFault)

namespace {

const QString deliveryPath = QStringLiteral("dashboard/delivery-status");
// Long enough for another request to go out and come back first.
constexpr std::chrono::milliseconds slowReply{1500};

// The figures the section shows for a summary, tile by tile.
QStringList tileCounts(const DeliveryStatusSection& section)
{
    QStringList counts;
    for (int i = 0; i < 6; ++i)
        counts.append(section.tile(i)->countText());
    return counts;
}

QStringList expectedCounts(const DeliveryStatusSummary& summary)
{
    QStringList counts;
    for (DeliveryStatus status : DeliveryStatus::allCases())
        counts.append(QLocale().toString(status.count(summary.totals)));
    return counts;
}

} // namespace

class tst_deliverystatusmodel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installAppFonts();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init();
    void cleanup();

    void eachPeriod_data();
    void eachPeriod();
    void staleReplyIsDropped();
    void refreshOvertakenByAnotherRefresh();
    void failedLoadKeepsTheLastSummary_data();
    void failedLoadKeepsTheLastSummary();
    void portalFaults_data();
    void portalFaults();
    void nullReply_data();
    void nullReply();
    void periodWithoutTraffic();
    void goingAwayDuringALoad();

private:
    // A page-like host: the section following the model, and the page's
    // toast showing the model's failures.
    void openSection();
    bool requestsInFlight() const { return !m_portal->api().findChildren<QNetworkReply*>().isEmpty(); }
    QString lastDays() const { return m_portal->demo().requests().last().query.queryItemValue("days"); }
    void pickPeriod(int index) const
    {
        QTest::mouseClick(m_section->findChild<SegmentedPills*>("deliveryPeriodPills")->pill(index), Qt::LeftButton);
    }

    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<DeliveryStatusModel> m_model;
    std::unique_ptr<QWidget> m_page;
    DeliveryStatusSection* m_section = nullptr;
    ToastOverlay* m_toast = nullptr;
};

void tst_deliverystatusmodel::init()
{
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
    m_model = std::make_unique<DeliveryStatusModel>(m_portal->api());
}

void tst_deliverystatusmodel::cleanup()
{
    m_page.reset();
    m_section = nullptr;
    m_model.reset();
    QTRY_VERIFY(!requestsInFlight());
    m_portal.reset();
}

void tst_deliverystatusmodel::openSection()
{
    m_page = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(m_page.get());
    column->setSizeConstraint(QLayout::SetNoConstraint);
    m_section = new DeliveryStatusSection;
    m_section->follow(m_model.get());
    column->addWidget(m_section);
    m_toast = new ToastOverlay(m_page.get());
    connect(m_model.get(), &DeliveryStatusModel::loadFailed, m_toast,
            [this](const QString& text) { m_toast->showToast(ToastMessage::error(text)); });
    m_page->resize(1100, 1400);
    m_page->show();
}

void tst_deliverystatusmodel::eachPeriod_data()
{
    QTest::addColumn<int>("pill");
    QTest::addColumn<int>("days");
    QTest::newRow("7 days") << 0 << 7;
    QTest::newRow("30 days") << 1 << 30;
    QTest::newRow("90 days") << 2 << 90;
}

void tst_deliverystatusmodel::eachPeriod()
{
    QFETCH(int, pill);
    QFETCH(int, days);

    openSection();
    // The owner's first load, of the default 30 days.
    PendingTask first(m_model->load());
    QTRY_VERIFY(first.isDone());
    QCOMPARE(lastDays(), QStringLiteral("30"));
    QVERIFY(m_model->summary());

    QSignalSpy changed(m_model.get(), &DeliveryStatusModel::summaryChanged);
    pickPeriod(pill);
    QCOMPARE(m_model->days(), days);
    QCOMPARE(m_section->titleText(), QStringLiteral("DELIVERY STATUS · LAST %1 DAYS").arg(days));
    if (days == 30) {
        // The period already shown: no new request.
        QCOMPARE(m_portal->requestCount(u"GET", deliveryPath), 1);
        return;
    }
    QVERIFY(m_model->isLoading());
    QTRY_COMPARE(changed.size(), 1);
    QVERIFY(!m_model->isLoading());
    QCOMPARE(lastDays(), QString::number(days));
    QCOMPARE(m_portal->requestCount(u"GET", deliveryPath), 2);
    const DeliveryStatusSummary& summary = *m_model->summary();
    QCOMPARE(summary.days, days);
    QCOMPARE(summary.daily.size(), days);
    QVERIFY(summary.total > 0);
    QCOMPARE(tileCounts(*m_section), expectedCounts(summary));
    QCOMPARE(m_section->dailyChart()->categories().size(), days);
    QCOMPARE(m_section->ring()->captionText(),
             QStringLiteral("%1 of %2 messages delivered")
                 .arg(QLocale().toString(summary.totals.value("Delivered")), QLocale().toString(summary.total)));
    QVERIFY(!m_toast->toast());
}

// 90 days shown; the user picks 7, then 30; the portal holds the 7-day reply
// back, so it arrives after the 30-day one. "LAST 30 DAYS" must show the
// 30-day figures, not the late 7-day ones.
void tst_deliverystatusmodel::staleReplyIsDropped()
{
    openSection();
    m_model->setDays(90);
    QTRY_VERIFY(m_model->summary() && !m_model->isLoading());
    const qint64 ninetyDayTotal = m_model->summary()->total;

    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .rate = 0, .slowDelay = slowReply});
    QSignalSpy changed(m_model.get(), &DeliveryStatusModel::summaryChanged);
    pickPeriod(0);
    // The 7-day request has reached the portal (and is held there) before 30 is picked.
    QTRY_COMPARE(m_portal->requestCount(u"GET", deliveryPath), 2);
    pickPeriod(1);
    QCOMPARE(m_section->titleText(), QStringLiteral("DELIVERY STATUS · LAST 30 DAYS"));
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(m_model->summary()->days, 30);
    // Then the late 7-day reply arrives, and is dropped.
    QTRY_VERIFY(!requestsInFlight());
    QCOMPARE(m_portal->requestCount(u"GET", deliveryPath), 3);

    QCOMPARE(changed.size(), 1);
    QVERIFY(!m_model->isLoading());
    const DeliveryStatusSummary& shown = *m_model->summary();
    QCOMPARE(shown.days, 30);
    QCOMPARE(shown.daily.size(), 30);
    QVERIFY(shown.total < ninetyDayTotal);
    QCOMPARE(m_section->days(), 30);
    QCOMPARE(m_section->dailyChart()->categories().size(), 30);
    QCOMPARE(tileCounts(*m_section), expectedCounts(shown));
    QVERIFY(!m_toast->toast());
}

// Two refreshes of one period: the first one's reply, held back by the
// portal, arrives last and is dropped; the loading flag follows the latest.
void tst_deliverystatusmodel::refreshOvertakenByAnotherRefresh()
{
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .rate = 0, .slowDelay = slowReply});
    QSignalSpy changed(m_model.get(), &DeliveryStatusModel::summaryChanged);
    PendingTask older(m_model->load());
    QTRY_COMPARE(m_portal->requestCount(u"GET", deliveryPath), 1);
    // The second refresh finds other figures: the traffic is gone.
    m_portal->demo().state().messages.clear();
    PendingTask newer(m_model->load());
    QTRY_VERIFY(newer.isDone());
    QVERIFY(!m_model->isLoading());
    QCOMPARE(m_model->summary()->total, 0);
    QTRY_VERIFY(older.isDone());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_model->summary()->total, 0);
}

void tst_deliverystatusmodel::failedLoadKeepsTheLastSummary_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    QTest::newRow("server down") << 500 << QByteArray(R"({"message":"Reports are offline."})")
                                 << "Reports are offline.";
    QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>") << "Unexpected response from the server.";
    QTest::newRow("empty body") << 200 << QByteArray() << "Unexpected response from the server.";
    QTest::newRow("an array") << 200 << QByteArray("[]") << "Unexpected response from the server.";
}

void tst_deliverystatusmodel::failedLoadKeepsTheLastSummary()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);

    openSection();
    PendingTask first(m_model->load());
    QTRY_VERIFY(first.isDone());
    const DeliveryStatusSummary good = *m_model->summary();
    const QStringList shown = tileCounts(*m_section);

    m_portal->demo().overrideRawReply("GET", deliveryPath, status, body);
    QSignalSpy failed(m_model.get(), &DeliveryStatusModel::loadFailed);
    QSignalSpy changed(m_model.get(), &DeliveryStatusModel::summaryChanged);
    pickPeriod(0);
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), text);
    QCOMPARE(changed.size(), 0);
    QVERIFY(!m_model->isLoading());
    QCOMPARE(m_model->summary()->total, good.total);
    QCOMPARE(tileCounts(*m_section), shown);
    QCOMPARE(m_section->dailyChart()->categories().size(), 30);
    // The page says why, and the period picked stays picked.
    QVERIFY(m_toast->toast());
    QCOMPARE(m_toast->toast()->kind, ToastMessage::Kind::Error);
    QCOMPARE(m_toast->toast()->text, text);
    QCOMPARE(m_model->days(), 7);

    // The portal recovers: the refresh brings the 7-day figures.
    m_portal->demo().clearOverride("GET", deliveryPath);
    PendingTask retry(m_model->load());
    QTRY_VERIFY(retry.isDone());
    QCOMPARE(m_model->summary()->days, 7);
    QCOMPARE(tileCounts(*m_section), expectedCounts(*m_model->summary()));
}

void tst_deliverystatusmodel::portalFaults_data()
{
    QTest::addColumn<PortalFault>("fault");
    QTest::addColumn<QString>("text");  // of the failure; empty: no failure

    QTest::newRow("500") << PortalFault::ServerError << "The server returned an error (500).";
    QTest::newRow("garbage") << PortalFault::Garbage << "Unexpected response from the server.";
    QTest::newRow("truncated") << PortalFault::Truncated << "*";
    QTest::newRow("401") << PortalFault::Unauthorized << "*";
    QTest::newRow("422") << PortalFault::Validation << "*";
    QTest::newRow("slow") << PortalFault::Slow << "";
}

// A good 30-day load, then the 7-day one meets the fault: the section keeps
// the 30-day figures and the page's toast says what went wrong; nothing hangs.
void tst_deliverystatusmodel::portalFaults()
{
    QFETCH(PortalFault, fault);
    QFETCH(QString, text);

    auto signedOut = std::make_shared<int>(0);
    m_portal->api().onUnauthorized = [signedOut] { ++*signedOut; };
    openSection();
    PendingTask first(m_model->load());
    QTRY_VERIFY(first.isDone());
    const QStringList shown = tileCounts(*m_section);

    m_portal->demo().setFaults({.next = {fault}, .rate = 0, .slowDelay = slowReply});
    QSignalSpy failed(m_model.get(), &DeliveryStatusModel::loadFailed);
    pickPeriod(0);
    QTRY_VERIFY(!m_model->isLoading());
    if (text.isEmpty()) {
        QCOMPARE(failed.size(), 0);
        QCOMPARE(m_model->summary()->days, 7);
        QVERIFY(!m_toast->toast());
        return;
    }
    QCOMPARE(failed.size(), 1);
    QCOMPARE(m_model->summary()->days, 30);
    QCOMPARE(tileCounts(*m_section), shown);
    QVERIFY(m_toast->toast());
    QVERIFY(!m_toast->toast()->text.isEmpty());
    if (text != "*")
        QCOMPARE(m_toast->toast()->text, text);
    // A 401 ends the session through the client's hook, before the model hears.
    QCOMPARE(*signedOut, fault == PortalFault::Unauthorized ? 1 : 0);
}

void tst_deliverystatusmodel::nullReply_data()
{
    QTest::addColumn<NullReply>("onNull");
    QTest::newRow("dashboard: cleared") << NullReply::Clears;
    QTest::newRow("analytics: kept") << NullReply::Keeps;
}

void tst_deliverystatusmodel::nullReply()
{
    QFETCH(NullReply, onNull);

    m_model = std::make_unique<DeliveryStatusModel>(m_portal->api(), onNull);
    openSection();
    PendingTask first(m_model->load());
    QTRY_VERIFY(first.isDone());
    QVERIFY(m_model->summary());

    m_portal->demo().overrideRawReply("GET", deliveryPath, 200, "null");
    QSignalSpy failed(m_model.get(), &DeliveryStatusModel::loadFailed);
    PendingTask second(m_model->load());
    QTRY_VERIFY(second.isDone());
    QCOMPARE(failed.size(), 0);
    if (onNull == NullReply::Clears) {
        QVERIFY(!m_model->summary());
        QCOMPARE(tileCounts(*m_section), QStringList(6, "0"));
        QVERIFY(m_section->distribution()->isEmptyState());
    } else {
        QVERIFY(m_model->summary());
        QVERIFY(m_section->tile(0)->countText() != "0");
    }
}

void tst_deliverystatusmodel::periodWithoutTraffic()
{
    m_portal->demo().state().messages.clear();
    openSection();
    m_model->setDays(7);
    QTRY_VERIFY(m_model->summary() && !m_model->isLoading());
    QCOMPARE(m_model->summary()->total, 0);
    QCOMPARE(tileCounts(*m_section), QStringList(6, "0"));
    QCOMPARE(m_section->ring()->chart()->sectors().size(), 0);
    QCOMPARE(m_section->ring()->centreValueText(), QStringLiteral("0.0%"));
    QVERIFY(!m_section->findChild<QWidget*>("pendingReportNote")->isVisible());
    // A row per day, all zero: the daily chart stands, flat.
    QVERIFY(m_section->dailyChart()->isVisible());
    QCOMPARE(m_section->dailyChart()->categories().size(), 7);
    QVERIFY(m_section->distribution()->isEmptyState());
    QVERIFY(!m_section->senderChart()->isVisible());
    QVERIFY(m_section->references()->isEmptyState());
    QVERIFY(!m_toast->toast());
}

void tst_deliverystatusmodel::goingAwayDuringALoad()
{
    // The section goes first, then the model with its request in flight.
    openSection();
    m_model->setDays(7);
    QVERIFY(m_model->isLoading());
    m_page.reset();
    QVERIFY(requestsInFlight());
    m_model.reset();
    QTRY_VERIFY(!requestsInFlight());

    // A load awaited by someone else ends when its model goes.
    m_model = std::make_unique<DeliveryStatusModel>(m_portal->api());
    QSignalSpy failed(m_model.get(), &DeliveryStatusModel::loadFailed);
    PendingTask orphan(m_model->load());
    m_model.reset();
    QTRY_VERIFY(orphan.isDone());
    QCOMPARE(failed.size(), 0);
}

QTEST_MAIN(tst_deliverystatusmodel)
#include "tst_deliverystatusmodel.moc"
