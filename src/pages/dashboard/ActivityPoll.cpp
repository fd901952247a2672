#include "pages/dashboard/ActivityPoll.h"

#include "pages/dashboard/DashboardViewModel.h"

#include <QPointer>

#include <utility>

ActivityPoll::ActivityPoll(DashboardViewModel& model, QObject* owner) : QObject(owner), m_model(model)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { loadOnce(); });
}

ActivityPoll::~ActivityPoll()
{
    stop();
}

void ActivityPoll::start()
{
    if (m_active)
        return;
    m_active = true;
    ++m_generation;
    m_context = new QObject(this);
    // The page's first refresh brought the first list: wait before asking.
    m_timer.start(m_interval);
}

void ActivityPoll::stop()
{
    if (!m_active)
        return;
    m_active = false;
    m_loading = false;
    ++m_generation;
    m_timer.stop();
    // Aborts a load in flight; it ends as cancelled, which reports nothing.
    delete std::exchange(m_context, nullptr);
}

QCoro::Task<> ActivityPoll::loadOnce()
{
    QPointer self(this);
    const quint64 generation = m_generation;
    m_loading = true;
    co_await m_model.loadActivity(m_context, DashboardViewModel::Caller::Poll);
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    // Measured from the end of the load.
    m_timer.start(m_interval);
}
