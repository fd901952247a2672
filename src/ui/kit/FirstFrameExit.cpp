#include "ui/kit/FirstFrameExit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Watches every widget's paints: a window wholly covered by opaque children
// gets no paint event of its own.
class FirstFrameWatch : public QObject
{
public:
    explicit FirstFrameWatch(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window) {
            m_seen = true;
            // After this paint the frame is flushed to the screen; quit then.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};

} // namespace

void quitAfterFirstFrameIfAsked(QWidget& window)
{
    if (qEnvironmentVariableIsEmpty("PELLIX_QUIT_AFTER_FIRST_FRAME"))
        return;
    QCoreApplication::instance()->installEventFilter(new FirstFrameWatch(&window));
}
