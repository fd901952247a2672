#pragma once

#include <QThreadPool>

#include <utility>

// Lets go of a large value (a list of a million records) on Qt's thread
// pool: freeing its million strings takes the window's thread tens of
// milliseconds. The value must be this thread's only reference to its data
// (nothing else reads it, as implicitly shared lists guarantee once moved).
template<class T>
void releaseOnPool(T&& value)
{
    QThreadPool::globalInstance()->start([dying = std::forward<T>(value)]() mutable {
        [[maybe_unused]] T last = std::move(dying);
    });
}
