#pragma once

#include <QObject>
#include <QPointer>

class FrameClock;
class QWidget;
class ReducedMotion;
class WindowExposure;

// The clock of a small decoration (a pulsing badge, swinging bars): ticks on
// the shared frame clock of `fps`, in the same turn as the scenes of that
// rate, while its widget is shown in a window someone can see and motion is
// allowed; otherwise still. Read the time to draw from sceneClockNow(), or
// stillTime while still, so every decoration moves in step with the backdrops.
class FrameTicker : public QObject
{
    Q_OBJECT

public:
    // The rate of the application's small decorations (pulsing dots and
    // badges, drifting glows): they move slowly, and at one shared rate they
    // repaint together, once per frame.
    static constexpr double decorationFps = 15;

    FrameTicker(QWidget* widget, double fps = decorationFps);
    ~FrameTicker() override;

    // Whether a decoration moves: shown, its window seen, motion allowed.
    static bool shouldRun(bool shown, bool windowSeen, bool motionReduced) { return shown && windowSeen && !motionReduced; }

    bool isRunning() const;
    // The time the next frame shows, in seconds on the scenes' clock.
    double frameTime() const;

    // The source of the reduced-motion setting; ReducedMotion::shared() unless set.
    void setReducedMotion(ReducedMotion* source);

signals:
    // Time for a new frame (also once when the decoration stops, to draw it still).
    void tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    ReducedMotion* motion();

    QWidget* m_widget;
    QPointer<FrameClock> m_clock;
    QPointer<ReducedMotion> m_motion;
    QPointer<WindowExposure> m_exposure;
};
