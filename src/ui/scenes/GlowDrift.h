#pragma once

#include <QColor>
#include <QObject>

#include <functional>
#include <initializer_list>

class FrameTicker;
class QWidget;

// A soft glow drifting across a surface and back, easing in and out each
// way, on the decorations' shared beat while its widget can be seen and
// motion is allowed. It starts at rest the first time it moves.
//
// A soft glow changes its picture very little from one frame to the next, so
// it moves in steps: as many over the drift as it takes for no pixel to
// change by more than one level (of 255) from one step to the next, which the
// eye cannot tell from a glide. `changed` fires only when the step changes,
// a few times a second instead of on every beat.
class GlowDrift : public QObject
{
    Q_OBJECT

public:
    // `halfPeriodMs`: the way across, and again the way back.
    GlowDrift(QWidget* widget, int halfPeriodMs);

    // Steps from rest to the far point, at least 1.
    void setSteps(int steps);
    int steps() const { return m_steps; }
    int step() const { return m_step; }
    // The drift at the current step: 0 at rest … 1 at the far point.
    qreal value() const { return qreal(m_step) / m_steps; }
    bool isRunning() const;

    // The seconds the drift has run, for tests (the scenes' clock otherwise).
    void setClock(std::function<double()> clock);

    // The step at `seconds` into the drift, eased in and out each way.
    static int stepAt(double seconds, int halfPeriodMs, int steps);
    // Steps for a glow whose opacity falls from `peakAlpha` to nothing over
    // `falloff` points and which travels `travel` points in all, over a
    // background at most `contrast` levels from its colour in any channel.
    static int stepsFor(qreal travel, qreal falloff, qreal peakAlpha, int contrast);
    // The largest difference in any channel between `glow` and `backgrounds`.
    static int contrast(const QColor& glow, std::initializer_list<QColor> backgrounds);

signals:
    void changed();

private:
    void tick();

    FrameTicker* m_ticker;
    int m_halfPeriodMs;
    int m_steps = 1;
    int m_step = 0;
    double m_origin = -1;
    std::function<double()> m_clock;
};
