#pragma once

#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

// A value made on Qt's global thread pool while the caller goes on, such as a
// picture a widget will paint: made in its constructor, it is ready by the
// first paint. value() waits for it when it is not ready yet. The making must
// touch nothing the caller's thread may change meanwhile.
template <typename T>
class Prepared
{
public:
    Prepared() = default;

    explicit Prepared(std::function<T()> make)
    {
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(make));
        m_value = task->get_future().share();
        QThreadPool::globalInstance()->start([task] { (*task)(); });
    }

    bool isValid() const { return m_value.valid(); }

    const T& value() const
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        if (m_value.wait_for(std::chrono::seconds(0)) != std::future_status::ready
            && pool->contains(QThread::currentThread())) {
            // Waiting on a thread of the pool: its place goes to the making
            // meanwhile, or a full pool would wait for itself.
            pool->releaseThread();
            m_value.wait();
            pool->reserveThread();
        }
        return m_value.get();
    }

private:
    std::shared_future<T> m_value;
};
