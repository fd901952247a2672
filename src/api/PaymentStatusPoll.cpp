#include "api/PaymentStatusPoll.h"

#include <QPointer>
#include <QTimer>

PaymentStatusPoll::PaymentStatusPoll(QObject* owner)
    : QObject(owner)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &PaymentStatusPoll::tick);
}

// The run's context goes with the poll, which aborts a request in flight; its
// coroutine then finds the poll gone and returns. Nobody is told.
PaymentStatusPoll::~PaymentStatusPoll() = default;

void PaymentStatusPoll::begin(std::shared_ptr<Run> run)
{
    // done(Stopped) may itself start another run; that one ends too.
    while (m_run)
        end(End::Stopped);
    ++m_generation;
    m_run = std::move(run);
    m_context = new QObject(this);
    m_clock.start();
    m_timer->start(m_interval);
}

void PaymentStatusPoll::stop()
{
    if (m_run)
        end(End::Stopped);
}

void PaymentStatusPoll::tick()
{
    askOnce();
}

QCoro::Task<> PaymentStatusPoll::askOnce()
{
    QPointer self(this);
    const quint64 generation = m_generation;
    // Keeps the run (and what ask() captured) alive while its request runs.
    const std::shared_ptr<Run> run = m_run;
    co_await run->fetch(m_context);
    if (!self || m_generation != generation)
        co_return;

    const Reading reading = run->read();
    if (!self || m_generation != generation)
        co_return;
    switch (reading) {
    case Reading::Paid:
        end(End::Paid);
        co_return;
    case Reading::Failed:
        end(End::Failed);
        co_return;
    case Reading::NotFinished:
        break;
    }
    if (std::chrono::milliseconds(m_clock.elapsed()) > m_limit) {
        end(End::TimedOut);
        co_return;
    }
    m_timer->start(m_interval);
}

void PaymentStatusPoll::end(End why)
{
    // Nothing of this poll is touched after finish(): done() may delete it.
    const std::shared_ptr<Run> run = std::exchange(m_run, nullptr);
    ++m_generation;
    m_timer->stop();
    // Aborts a request in flight (the client does it once control returns
    // to the event loop); its reply is dropped by the generation check.
    delete std::exchange(m_context, nullptr);
    run->finish(why);
}
