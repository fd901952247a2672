/*
 * Joins the shared clock while the widget is visible, its window is seen and motion is allowed,
 * and leaves it otherwise. Show and hide events, exposure changes and the motion setting all lead
 * to update(), the one place that joins. Membership of the clock is itself the running flag.
 */
#include "ui/scenes/FrameTicker.h"

#include "ui/kit/ReducedMotion.h"
#include "ui/kit/WindowExposure.h"
#include "ui/scenes/AnimatedScene.h"
#include "ui/scenes/FrameClock.h"
#include "ui/scenes/SceneClock.h"

#include <QEvent>
#include <QWidget>

FrameTicker::FrameTicker(QWidget* widget, double fps) : QObject(widget), m_widget(widget), m_clock(FrameClock::shared(fps))
{
    widget->installEventFilter(this);
}

FrameTicker::~FrameTicker()
{
    if (m_clock)
        m_clock->leave(this);
}

bool FrameTicker::isRunning() const
{
    return m_clock && m_clock->hasMember(const_cast<FrameTicker*>(this));
}

void FrameTicker::setReducedMotion(ReducedMotion* source)
{
    if (m_motion)
        disconnect(m_motion, nullptr, this, nullptr);
    m_motion = source;
    if (m_motion)
        connect(m_motion, &ReducedMotion::changed, this, &FrameTicker::update);
    update();
}

ReducedMotion* FrameTicker::motion()
{
    // setReducedMotion() calls update(), which comes back here; the source is set by then, so the
    // recursion ends.
    if (!m_motion)
        setReducedMotion(ReducedMotion::shared());
    return m_motion;
}

double FrameTicker::frameTime() const
{
    return isRunning() ? sceneClockNow() : AnimatedScene::stillTime;
}

bool FrameTicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        if (event->type() == QEvent::Show) {
            WindowExposure* exposure = WindowExposure::of(m_widget);
            // A widget may be shown again in another window, so the old exposure is disconnected
            // before the new one is followed.
            if (exposure != m_exposure) {
                if (m_exposure)
                    disconnect(m_exposure, nullptr, this, nullptr);
                m_exposure = exposure;
                connect(exposure, &WindowExposure::visibilityChanged, this, &FrameTicker::update);
            }
        }
        update();
    }
    return QObject::eventFilter(watched, event);
}

void FrameTicker::update()
{
    const bool run = shouldRun(m_widget->isVisible(), m_exposure && m_exposure->isVisible(), motion()->isOn());
    if (run == isRunning() || !m_clock)
        return;
    if (run)
        m_clock->join(this, [this] { emit tick(); });
    else
        m_clock->leave(this);
    // Emitted after the membership has changed, so a listener that reads frameTime() on a stop
    // already gets the still time.
    emit tick();
}
