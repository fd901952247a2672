/*
 * Fetches the delivery-status summary in a coroutine and publishes it through signals. setDays()
 * stores the period before it starts load(), which copies that period, stamps itself with a
 * generation and, once the reply is in, stores it or reports the error.
 */
#include "pages/shared/DeliveryStatusModel.h"

#include "api/APIClient.h"

#include <QPointer>

DeliveryStatusModel::DeliveryStatusModel(APIClient& api, NullReply onNull, QObject* parent)
    : QObject(parent), m_api(api), m_onNull(onNull)
{
}

void DeliveryStatusModel::setDays(int days)
{
    if (days == m_days)
        return;
    m_days = days;
    emit daysChanged(days);
    QCoro::connect(load(), this, [] {});
}

void DeliveryStatusModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged(loading);
}

QCoro::Task<> DeliveryStatusModel::load()
{
    QPointer self(this);
    // Two overlapping loads take 1 and 2. When the first reply resumes, m_generation is 2, so it
    // leaves without touching the loading flag, which stays true until the second one clears it.
    const quint64 generation = ++m_generation;
    const int days = m_days;
    StringMap query;
    query.insert(QStringLiteral("days"), QString::number(days));
    setLoading(true);
    const APIResult<std::optional<DeliveryStatusSummary>> reply =
        co_await m_api.request<std::optional<DeliveryStatusSummary>>(QStringLiteral("dashboard/delivery-status"),
                                                                     "GET", query, std::nullopt, this);
    // Only the latest load speaks, and only for the period still chosen.
    if (!self || generation != m_generation || days != m_days)
        co_return;
    setLoading(false);
    if (!reply) {
        if (!reply.error().isCancelled())
            emit loadFailed(reply.error().text());
        co_return;
    }
    if (!*reply && m_onNull == NullReply::Keeps)
        co_return;
    m_summary = *reply;
    emit summaryChanged();
}
