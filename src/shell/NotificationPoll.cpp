#include "shell/NotificationPoll.h"

#include "shell/ShellStore.h"

NotificationPoll::NotificationPoll(ShellStore& store, QObject* owner) : QObject(owner), m_store(&store)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { loadOnce(); });
}

void NotificationPoll::start()
{
    if (m_active)
        return;
    m_active = true;
    ++m_generation;
    m_context = new QObject(this);
    loadOnce();
}

void NotificationPoll::stop()
{
    if (!m_active)
        return;
    m_active = false;
    ++m_generation;
    m_timer.stop();
    // Cancels a load in flight once control is back in the event loop.
    delete std::exchange(m_context, nullptr);
}

QCoro::Task<> NotificationPoll::loadOnce()
{
    if (!m_store)
        co_return;
    QPointer self(this);
    const quint64 generation = m_generation;
    co_await m_store->loadNotifications(m_context);
    if (!self || generation != m_generation || !m_store)
        co_return;
    // Measured from the end of the load.
    m_timer.start(m_interval);
}
