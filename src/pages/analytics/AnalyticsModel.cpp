/*
 * Loads the overview itself and leaves the delivery summary to a DeliveryStatusModel it owns,
 * whose change signal it passes on. load() waits for both, while setDays() starts them without
 * waiting. Each overview request remembers its period and compares it with m_days when the reply
 * arrives, which is how overlapping loads are told apart.
 */
#include "pages/analytics/AnalyticsModel.h"

#include "api/APIClient.h"
#include "pages/shared/DeliveryStatusModel.h"

#include <QPointer>

AnalyticsModel::AnalyticsModel(APIClient& api, QObject* parent)
    : QObject(parent), m_api(api),
      m_delivery(new DeliveryStatusModel(api, DeliveryStatusModel::NullReply::Keeps, this))
{
    connect(m_delivery, &DeliveryStatusModel::summaryChanged, this, &AnalyticsModel::deliveryChanged);
}

const std::optional<DeliveryStatusSummary>& AnalyticsModel::delivery() const
{
    return m_delivery->summary();
}

void AnalyticsModel::setDays(int days)
{
    if (days == m_days)
        return;
    // Stored before the load starts, because loadOverview() reads m_days for its query and its
    // later check.
    m_days = days;
    emit daysChanged(days);
    // The delivery model loads its new period itself.
    m_delivery->setDays(days);
    QCoro::connect(loadOverview(), this, [] {});
}

QCoro::Task<> AnalyticsModel::load()
{
    QPointer self(this);
    // Both start now and run side by side.
    QCoro::Task<> overview = loadOverview();
    QCoro::Task<> delivery = m_delivery->load();
    co_await overview;
    co_await delivery;
    // The model may have been destroyed while the coroutine was suspended, so members are touched
    // only after this check.
    if (!self)
        co_return;
    if (m_loading) {
        m_loading = false;
        emit loadingChanged(false);
    }
}

QCoro::Task<> AnalyticsModel::loadOverview()
{
    QPointer self(this);
    const int days = m_days;
    StringMap query;
    query.insert(QStringLiteral("days"), QString::number(days));
    const APIResult<AnalyticsOverview> reply =
        co_await m_api.request<AnalyticsOverview>(QStringLiteral("analytics/overview"), "GET", query, std::nullopt, this);
    // A reply for another period than the one chosen now is stale.
    if (!self || days != m_days)
        co_return;
    // The period check comes first, so a failure for an abandoned period sets no error text. A
    // cancelled request sets none either.
    if (!reply) {
        if (!reply.error().isCancelled())
            setErrorMessage(reply.error().text());
        co_return;
    }
    m_data = *reply;
    emit dataChanged();
    setErrorMessage(std::nullopt);
}

void AnalyticsModel::setErrorMessage(const std::optional<QString>& text)
{
    if (text == m_error)
        return;
    m_error = text;
    emit errorMessageChanged();
}
