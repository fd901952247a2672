#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoroTask>

#include <chrono>

class ShellStore;

// Loads the store's notifications at once and then again one interval after
// each load has ended, until stopped or destroyed (it is a child of its
// owner, the signed-in shell, and ends with it). Stopping cancels a load in
// flight; its reply is dropped.
class NotificationPoll : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultInterval = std::chrono::seconds(30);

    NotificationPoll(ShellStore& store, QObject* owner);

    // Takes effect at the next wait.
    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    std::chrono::milliseconds interval() const { return m_interval; }

    void start();
    void stop();
    bool isActive() const { return m_active; }
    // Sleeping until the next load.
    bool isWaiting() const { return m_timer.isActive(); }

private:
    QCoro::Task<> loadOnce();

    QPointer<ShellStore> m_store;
    std::chrono::milliseconds m_interval = defaultInterval;
    QTimer m_timer;
    QObject* m_context = nullptr;
    quint64 m_generation = 0;
    bool m_active = false;
};
