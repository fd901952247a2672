/*
 * A single timer per interval beats for its members, starting with the first join and stopping
 * with the last leave. join() ties a member's callback and its destruction to the clock, and
 * membersChanged() follows each change to the list.
 */
#include "ui/scenes/FrameClock.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <cmath>

FrameClock::FrameClock(int interval, QObject* parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::beat);
}

int FrameClock::intervalFor(double fps)
{
    // Rounding up keeps to the rate: 15 fps gives 67 ms. A rate of zero or less gives 0, with
    // which membersChanged() never starts the timer.
    return fps > 0 ? int(std::ceil(1000.0 / fps)) : 0;
}

FrameClock* FrameClock::shared(double fps)
{
    // Keyed by interval: rates that round to one interval share a beat.
    static QHash<int, QPointer<FrameClock>> clocks;
    const int interval = intervalFor(fps);
    QPointer<FrameClock>& clock = clocks[interval];
    // The pointer turns null if the application object has deleted the clock.
    if (!clock)
        clock = new FrameClock(interval, QCoreApplication::instance());
    return clock;
}

void FrameClock::join(QObject* member, std::function<void()> onBeat)
{
    if (!member || m_members.contains(member))
        return;
    m_members.insert(member, {connect(this, &FrameClock::beat, member, std::move(onBeat)),
                              connect(member, &QObject::destroyed, this, [this, member] { leave(member); })});
    membersChanged();
}

void FrameClock::leave(QObject* member)
{
    const auto it = m_members.constFind(member);
    if (it == m_members.cend())
        return;
    disconnect(it->beat);
    disconnect(it->gone);
    m_members.erase(it);
    membersChanged();
}

void FrameClock::membersChanged()
{
    if (m_members.isEmpty())
        m_timer.stop();
    else if (!m_timer.isActive() && interval() > 0)
        m_timer.start();
}
