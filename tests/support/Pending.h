#pragma once

#include <QCoroTask>

#include <memory>
#include <optional>

// Starts a task at once and keeps its result when it ends, so a test can go
// on (destroy things, drive the fake portal) while the task is in flight.
//
//   Pending load(api.request<Item>(u"me"_s, "GET"));
//   QTRY_VERIFY(load.isDone());
//
// A task must end before the program does, or its frame leaks.
template<class T>
class Pending
{
public:
    explicit Pending(QCoro::Task<T> task)
        : m_result(std::make_shared<std::optional<T>>())
    {
        keep(std::move(task), m_result);
    }

    bool isDone() const { return m_result->has_value(); }
    T& result() { return **m_result; }

private:
    static QCoro::Task<> keep(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> result)
    {
        *result = co_await task;
    }

    std::shared_ptr<std::optional<T>> m_result;
};
