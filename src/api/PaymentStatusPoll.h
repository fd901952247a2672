#pragma once

#include "api/APIError.h"

#include <QElapsedTimer>
#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QTimer;

// Waits for a card payment: asks for its status every interval until the
// caller reads a reply as paid or failed, or the time limit has passed.
//
//   m_poll = new PaymentStatusPoll(this); // the sheet that shows the wait
//   m_poll->start(
//       [api, path](QObject* context) {
//           return api->request<std::optional<RechargeStatus>>(path, "GET", {}, {}, context);
//       },
//       [](const std::optional<RechargeStatus>& status) {
//           if (!status || !status->found) return PaymentStatusPoll::Reading::NotFinished;
//           ...
//       },
//       [this](PaymentStatusPoll::Outcome<std::optional<RechargeStatus>> outcome) {
//           switch (outcome.end) { ... }
//       });
//
// One request at a time: the first goes out one interval after start(), the
// next one interval after the previous reply. Every request error counts as
// not finished. After a reply that is not finished, the poll ends as TimedOut
// once more than the limit has passed since start() (a monotonic clock).
//
// ask(context) starts one request and passes `context` to the client as the
// request's owner: each run has its own context, destroyed when the run ends,
// so stop(), a restart or the poll's destruction aborts a request in flight.
// read() and done() run only while the poll exists and the run is current.
// The client behind ask() must outlive the poll.
//
// done() is called exactly once per start(): with Paid, Failed or TimedOut,
// or with Stopped by stop() or by a later start(). It is not called when the
// poll is destroyed (its owner is going away). It may start or stop the poll
// again, or delete it.
class PaymentStatusPoll final : public QObject
{
    Q_OBJECT

public:
    // What one reply says.
    enum class Reading { NotFinished, Paid, Failed };
    Q_ENUM(Reading)

    // Why a poll ended.
    enum class End { Paid, Failed, TimedOut, Stopped };
    Q_ENUM(End)

    template<class T>
    struct Outcome
    {
        End end = End::Stopped;
        // The reply read as Paid or Failed; none for TimedOut and Stopped.
        std::optional<T> reply;
    };

    static constexpr std::chrono::milliseconds defaultInterval = std::chrono::seconds(3);
    static constexpr std::chrono::milliseconds defaultLimit = std::chrono::seconds(1200);

    // The poll is a child of its owner and ends, silently, with it.
    explicit PaymentStatusPoll(QObject* owner);
    ~PaymentStatusPoll() override;

    // Both take effect at the next start().
    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    void setLimit(std::chrono::milliseconds limit) { m_limit = limit; }
    std::chrono::milliseconds interval() const { return m_interval; }
    std::chrono::milliseconds limit() const { return m_limit; }

    // ask: QObject* -> QCoro::Task<APIResult<T>>; read: const T& -> Reading;
    // done: Outcome<T> -> void. A running poll ends as Stopped first.
    template<class Ask, class Read, class Done>
    void start(Ask ask, Read read, Done done);

    // Ends a running poll as Stopped; does nothing otherwise.
    void stop();

    bool isActive() const { return m_run != nullptr; }

private:
    // One start(), with the reply type erased.
    class Run
    {
    public:
        virtual ~Run() = default;
        // Asks once and keeps the result.
        virtual QCoro::Task<> fetch(QObject* context) = 0;
        virtual Reading read() = 0;
        virtual void finish(End end) = 0;
    };

    template<class T>
    class TypedRun;

    template<class T>
    static T replyOf(QCoro::Task<APIResult<T>>*);

    void begin(std::shared_ptr<Run> run);
    void tick();
    QCoro::Task<> askOnce();
    void end(End why);

    std::chrono::milliseconds m_interval = defaultInterval;
    std::chrono::milliseconds m_limit = defaultLimit;
    QTimer* m_timer;
    QElapsedTimer m_clock;
    quint64 m_generation = 0;
    std::shared_ptr<Run> m_run;
    QObject* m_context = nullptr;
};

template<class T>
class PaymentStatusPoll::TypedRun final : public Run
{
public:
    TypedRun(std::function<QCoro::Task<APIResult<T>>(QObject*)> ask,
             std::function<Reading(const T&)> read, std::function<void(Outcome<T>)> done)
        : m_ask(std::move(ask)), m_read(std::move(read)), m_done(std::move(done))
    {
    }

    // The caller keeps this run alive until the task ends.
    QCoro::Task<> fetch(QObject* context) override
    {
        m_result = co_await m_ask(context);
    }

    Reading read() override
    {
        if (!m_result || !*m_result)
            return Reading::NotFinished;
        return m_read(**m_result);
    }

    void finish(End end) override
    {
        Outcome<T> outcome{end, std::nullopt};
        if ((end == End::Paid || end == End::Failed) && m_result && *m_result)
            outcome.reply = std::move(**m_result);
        // Moved out: done() may destroy this run by starting another.
        auto done = std::move(m_done);
        done(std::move(outcome));
    }

private:
    std::function<QCoro::Task<APIResult<T>>(QObject*)> m_ask;
    std::function<Reading(const T&)> m_read;
    std::function<void(Outcome<T>)> m_done;
    std::optional<APIResult<T>> m_result;
};

template<class Ask, class Read, class Done>
void PaymentStatusPoll::start(Ask ask, Read read, Done done)
{
    using T = decltype(replyOf(static_cast<std::invoke_result_t<Ask&, QObject*>*>(nullptr)));
    static_assert(std::is_invocable_r_v<Reading, Read&, const T&>, "read: const T& -> Reading");
    static_assert(std::is_invocable_v<Done&, Outcome<T>>, "done: Outcome<T> -> void");
    begin(std::make_shared<TypedRun<T>>(std::move(ask), std::move(read), std::move(done)));
}
