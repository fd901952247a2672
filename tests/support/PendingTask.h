#pragma once

#include <QCoroTask>

#include <memory>

// Pending for a task without a result: starts it at once and tells when it
// has ended.
//
//   PendingTask load(store.loadMenus());
//   QTRY_VERIFY(load.isDone());
class PendingTask
{
public:
    explicit PendingTask(QCoro::Task<> task) : m_done(std::make_shared<bool>(false))
    {
        keep(std::move(task), m_done);
    }

    bool isDone() const { return *m_done; }

private:
    static QCoro::Task<> keep(QCoro::Task<> task, std::shared_ptr<bool> done)
    {
        co_await task;
        *done = true;
    }

    std::shared_ptr<bool> m_done;
};
