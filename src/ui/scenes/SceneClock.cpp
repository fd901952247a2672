/*
 * Measures seconds from a wall-clock origin that a static local fixes once, at whichever function
 * is called first.
 */
#include "ui/scenes/SceneClock.h"

#include <chrono>

namespace {

// 1 January 2001 00:00 UTC as seconds of the Unix epoch.
constexpr double referenceDate = 978307200.0;

double secondsSinceReferenceDate()
{
    using namespace std::chrono;
    const auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return double(now.count()) / 1e6 - referenceDate;
}

} // namespace

double sceneClockOrigin()
{
    static const double origin = secondsSinceReferenceDate();
    return origin;
}

double sceneClockNow()
{
    // Taken before the clock is read again; the other order could make the first result negative.
    const double origin = sceneClockOrigin();
    return secondsSinceReferenceDate() - origin;
}
