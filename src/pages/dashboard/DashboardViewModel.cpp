/*
 * Fetches the overview, recent activity and chart from the API, has a child model fetch the
 * delivery summary, and signals what changed. Each of the three loads here takes a number from its
 * own counter before it waits, and drops its reply if a newer load has begun or the model is gone.
 * A failed load leaves the last good data in place and reports through handle and recordFailure.
 * The full refresh starts the four loads together and ends the initial loading once they have
 * finished, whether or not they succeeded.
 */
#include "pages/dashboard/DashboardViewModel.h"

#include "api/APIClient.h"
#include "pages/shared/DeliveryStatusModel.h"

#include <QPointer>

DashboardViewModel::DashboardViewModel(APIClient& api, QObject* parent)
    : QObject(parent), m_api(api),
      m_delivery(new DeliveryStatusModel(api, DeliveryStatusModel::NullReply::Clears, this))
{
    // The child model holds the delivery summary and period; its signals are passed on, so
    // listeners need to know this model only.
    connect(m_delivery, &DeliveryStatusModel::summaryChanged, this, &DashboardViewModel::deliveryChanged);
    connect(m_delivery, &DeliveryStatusModel::daysChanged, this, &DashboardViewModel::deliveryDaysChanged);
    connect(m_delivery, &DeliveryStatusModel::loadFailed, this, &DashboardViewModel::recordFailure);
}

const std::optional<DeliveryStatusSummary>& DashboardViewModel::delivery() const
{
    return m_delivery->summary();
}

int DashboardViewModel::deliveryDays() const
{
    return m_delivery->days();
}

void DashboardViewModel::setChartDays(int days)
{
    if (days == m_chartDays)
        return;
    // Stored before the load starts, because loadChart reads the period both for its query and for
    // the check on the reply.
    m_chartDays = days;
    emit chartDaysChanged(days);
    QCoro::connect(loadChart(), this, [] {});
}

void DashboardViewModel::setDeliveryDays(int days)
{
    // Loads the new period itself.
    m_delivery->setDays(days);
}

void DashboardViewModel::setActivity(const QList<ActivityItem>& activity)
{
    // A poll that brings the same items signals nothing, which spares the listeners a needless
    // rebuild.
    if (activity == m_activity)
        return;
    m_activity = activity;
    emit activityChanged();
}

void DashboardViewModel::setErrorMessage(const std::optional<QString>& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

// The text is stored first, so a slot of loadFailed can already read it. The same text twice still
// sends loadFailed twice, though errorMessageChanged stays silent the second time.
void DashboardViewModel::recordFailure(const QString& text)
{
    setErrorMessage(text);
    emit loadFailed(text);
}

void DashboardViewModel::handle(const APIError& error)
{
    // A cancelled request is no failure to tell the user about.
    if (error.isCancelled())
        return;
    recordFailure(error.text());
}

QCoro::Task<> DashboardViewModel::refresh()
{
    // The model can be destroyed while a request is under way. Members may be touched after a
    // co_await only once this pointer has been checked.
    QPointer self(this);
    setErrorMessage(std::nullopt);
    // Tasks start at once, so the four requests run side by side.
    QCoro::Task<> overview = loadOverview();
    QCoro::Task<> activity = loadActivity();
    QCoro::Task<> chart = loadChart();
    QCoro::Task<> delivery = loadDelivery();
    // The awaits stand in a row, but the requests already run: replies after 200, 500 and 300 ms
    // take about 500 ms, not 1000.
    co_await overview;
    co_await activity;
    co_await chart;
    co_await delivery;
    // The pointer is tested before the member is read. After the first completed refresh the flag
    // is down, so later ones end here.
    if (!self || !m_initialLoading)
        co_return;
    m_initialLoading = false;
    emit initialLoadingChanged(false);
}

QCoro::Task<> DashboardViewModel::loadOverview(QObject* context)
{
    QPointer self(this);
    // With loads 1 and 2 both under way the counter stands at 2, so reply 1 is dropped whichever
    // arrives first.
    const quint64 generation = ++m_overviewGeneration;
    const APIResult<DashboardOverview> reply = co_await m_api.request<DashboardOverview>(
        QStringLiteral("dashboard/overview"), "GET", {}, std::nullopt, owner(context));
    if (!self || generation != m_overviewGeneration)
        co_return;
    if (!reply) {
        handle(reply.error());
        co_return;
    }
    m_overview = *reply;
    emit overviewChanged();
}

QCoro::Task<> DashboardViewModel::loadActivity(QObject* context, Caller caller)
{
    QPointer self(this);
    const quint64 generation = ++m_activityGeneration;
    const APIResult<QList<ActivityItem>> reply = co_await m_api.request<QList<ActivityItem>>(
        QStringLiteral("dashboard/activity"), "GET", {}, std::nullopt, owner(context));
    if (!self || generation != m_activityGeneration)
        co_return;
    if (!reply) {
        // A cancelled request says nothing about the server, so the failing flag keeps its value.
        if (reply.error().isCancelled())
            co_return;
        // Every 20 s during an outage: one message for all of it.
        if (caller == Caller::Poll && m_activityFailing)
            setErrorMessage(reply.error().text());
        else
            handle(reply.error());
        // Set for any caller, so a poll after a failed refresh is quiet too. Of three failed polls
        // in a row the first sends loadFailed; the other two only update the stored message.
        m_activityFailing = true;
        co_return;
    }
    // A success ends the outage, so the next failure is announced again.
    m_activityFailing = false;
    setActivity(*reply);
}

QCoro::Task<> DashboardViewModel::loadChart(QObject* context)
{
    QPointer self(this);
    const quint64 generation = ++m_chartGeneration;
    // Kept in a local because the chosen period can change during the wait; the check below
    // compares the two.
    const int days = m_chartDays;
    StringMap query;
    query.insert(QStringLiteral("days"), QString::number(days));
    const APIResult<DashboardChart> reply = co_await m_api.request<DashboardChart>(
        QStringLiteral("dashboard/chart"), "GET", query, std::nullopt, owner(context));
    // Only the latest load speaks, and only for the period still chosen:
    // 30-day bars never stand under "Last 90 days performance".
    if (!self || generation != m_chartGeneration || days != m_chartDays)
        co_return;
    if (!reply) {
        handle(reply.error());
        co_return;
    }
    m_chart = *reply;
    emit chartChanged();
}

QCoro::Task<> DashboardViewModel::loadDelivery()
{
    // Failures come through the loadFailed connection made in the constructor, so there is no
    // result to look at here.
    co_await m_delivery->load();
}

// Unlike refresh, this leaves the stored error message and the loading flag alone.
void DashboardViewModel::reloadOverview()
{
    QCoro::connect(loadOverview(), this, [] {});
}

// Counts as a newer load, so an activity reply still on its way is dropped in favour of this one.
void DashboardViewModel::reloadActivity()
{
    QCoro::connect(loadActivity(), this, [] {});
}
