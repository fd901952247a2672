#pragma once

#include <QObject>
#include <QTimer>

#include <QCoroTask>

#include <chrono>

class DashboardViewModel;

// The dashboard's live-activity poll: one interval after start(), and one
// interval after each load has ended, it loads the model's recent sends
// again, so two of its loads never overlap. A failure goes to the model's
// error handling (which reports an outage once, not once per poll) and the
// poll goes on. It belongs to the page: the page
// starts it when shown and stops it when hidden; stopping (or destroying it)
// cancels a load in flight, whose reply is dropped.
class ActivityPoll : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultInterval = std::chrono::seconds(20);

    ActivityPoll(DashboardViewModel& model, QObject* owner);
    ~ActivityPoll() override;

    // Takes effect at the next wait.
    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    std::chrono::milliseconds interval() const { return m_interval; }

    void start();
    void stop();
    bool isActive() const { return m_active; }
    // Sleeping until the next load.
    bool isWaiting() const { return m_timer.isActive(); }
    // A load of the poll's own is in flight.
    bool isLoading() const { return m_loading; }

private:
    QCoro::Task<> loadOnce();

    DashboardViewModel& m_model;
    std::chrono::milliseconds m_interval = defaultInterval;
    QTimer m_timer;
    QObject* m_context = nullptr;
    quint64 m_generation = 0;
    bool m_active = false;
    bool m_loading = false;
};
