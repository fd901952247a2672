/*
 * Turns the time since the first running tick into a whole step and emits changed() only when that
 * step differs. stepAt() folds and eases the time, while stepsFor() and contrast() give a caller
 * the count for setSteps().
 */
#include "ui/scenes/GlowDrift.h"

#include "ui/scenes/FrameTicker.h"
#include "ui/scenes/SceneClock.h"

#include <QEasingCurve>
#include <QWidget>

#include <algorithm>
#include <cmath>

GlowDrift::GlowDrift(QWidget* widget, int halfPeriodMs)
    : QObject(widget), m_ticker(new FrameTicker(widget)), m_halfPeriodMs(std::max(1, halfPeriodMs)),
      m_clock(sceneClockNow)
{
    connect(m_ticker, &FrameTicker::tick, this, &GlowDrift::tick);
}

void GlowDrift::setSteps(int steps)
{
    steps = std::max(1, steps);
    if (steps == m_steps)
        return;
    // Keeps its place along the drift.
    m_step = int(std::lround(value() * steps));
    // Set only after value() has been read with the old count: step 3 of 10 becomes step 6 of 20.
    m_steps = steps;
    emit changed();
}

bool GlowDrift::isRunning() const
{
    return m_ticker->isRunning();
}

void GlowDrift::setClock(std::function<double()> clock)
{
    m_clock = std::move(clock);
    // A negative origin means not started, so the next running tick starts the drift from rest.
    m_origin = -1;
}

int GlowDrift::stepAt(double seconds, int halfPeriodMs, int steps)
{
    const double half = std::max(1, halfPeriodMs) / 1000.0;
    // Folds time into a way out and back: with a half period of 4 s, 5 s gives loop 1.25 and way
    // 0.75, which eases to 0.854, or step 9 of 10.
    const double loop = std::fmod(std::max(0.0, seconds), 2 * half) / half;
    const double way = loop < 1 ? loop : 2 - loop;
    const qreal drift = QEasingCurve(QEasingCurve::InOutSine).valueForProgress(way);
    return int(std::lround(drift * std::max(1, steps)));
}

int GlowDrift::stepsFor(qreal travel, qreal falloff, qreal peakAlpha, int contrast)
{
    if (!(falloff > 0) || !(travel > 0))
        return 1;
    // The opacity changes by at most peakAlpha / falloff per point moved.
    const qreal levelsPerPoint = peakAlpha * contrast / falloff;
    // With travel 100, falloff 50, peak alpha 0.5 and contrast 40, a point moved changes 0.4
    // levels, so 40 steps are needed.
    return std::max(1, int(std::ceil(travel * levelsPerPoint)));
}

int GlowDrift::contrast(const QColor& glow, std::initializer_list<QColor> backgrounds)
{
    int most = 0;
    for (const QColor& back : backgrounds)
        most = std::max({most, std::abs(glow.red() - back.red()), std::abs(glow.green() - back.green()),
                         std::abs(glow.blue() - back.blue())});
    return most;
}

void GlowDrift::tick()
{
    // Still: stays where it is.
    if (!m_ticker->isRunning())
        return;
    const double now = m_clock();
    if (m_origin < 0)
        m_origin = now;
    const int step = stepAt(now - m_origin, m_halfPeriodMs, m_steps);
    if (step == m_step)
        return;
    m_step = step;
    emit changed();
}
