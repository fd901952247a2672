/*
 * Gives elapsed seconds, counted from an origin set once.
 */
#include "ui/SceneClock.h"

#include <chrono>

double sceneClockNow()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point origin = Clock::now();
    return std::chrono::duration<double>(Clock::now() - origin).count();
}
