#include "ui/kit/FirstFrameExit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstFrameWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After this paint the frame is flushed to the screen; quit then.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

void quitAfterFirstFrameIfAsked(QWidget& window)
{
    if (qEnvironmentVariableIsEmpty("PELLIX_QUIT_AFTER_FIRST_FRAME"))
        return;
    window.installEventFilter(new FirstFrameWatch(&window));
}
