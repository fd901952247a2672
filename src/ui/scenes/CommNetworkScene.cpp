/*
 * Turns the pointer's place into a lean and passes it to the renderer. One step samples the
 * pointer into m_frameMouse, from the injected source or from an application-wide event filter,
 * and drawing then reads that stored value. The model belongs to a look rather than to a scene, so
 * scenes of one variant ease the same tilt.
 */
#include "ui/scenes/CommNetworkScene.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

// The pointer's last place on screen, taken from the pointer events the
// application's windows receive: asking the windowing system costs a round
// trip, which on the first frame waits for the server to map the window.
// Unknown until the pointer enters or moves over a window.
class PointerTracker : public QObject
{
public:
    static std::optional<QPointF> position()
    {
        // The first call installs the filter, so earlier moves go unseen. It needs a live
        // application object, which becomes the tracker's parent and owns it.
        static PointerTracker* tracker = [] {
            auto* t = new PointerTracker;
            QCoreApplication::instance()->installEventFilter(t);
            return t;
        }();
        return tracker->m_position;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application-wide filter also sees events on their way to widgets and other objects;
        // only those sent to a window itself count here.
        if (!watched->isWindowType())
            return false;
        if (event->type() == QEvent::MouseMove)
            m_position = static_cast<QMouseEvent*>(event)->globalPosition();
        else if (event->type() == QEvent::Enter)
            m_position = static_cast<QEnterEvent*>(event)->globalPosition();
        return false;
    }

private:
    PointerTracker() : QObject(QCoreApplication::instance()) {}

    std::optional<QPointF> m_position;
};

} // namespace

CommNetworkScene::CommNetworkScene(Variant variant, double maxFps, QWidget* parent)
    : AnimatedScene(maxFps, parent), m_variant(variant), m_model(CommNetworkModel::shared(variant))
{
    setObjectName(QStringLiteral("commNetworkScene"));
}

void CommNetworkScene::setMouseSource(MouseSource source)
{
    m_mouse = std::move(source);
}

QPointF CommNetworkScene::normalizedMousePosition(QPointF cursor, const QRectF& frame)
{
    if (!(frame.width() > 0) || !(frame.height() > 0))
        return {0, 0};
    const double x = 2 * (cursor.x() - frame.left()) / frame.width() - 1;
    // Screen y grows downward, hence the flip: with top 100 and height 400, a cursor at 200 gives
    // 1 - 2 * 100 / 400 = 0.5.
    const double y = 1 - 2 * (cursor.y() - frame.top()) / frame.height();
    return {std::clamp(x, -1.0, 1.0), std::clamp(y, -1.0, 1.0)};
}

QPointF CommNetworkScene::normalizedMousePosition()
{
    QRectF frame;
    if (const QWidget* active = QApplication::activeWindow())
        frame = active->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame = screen->geometry();
    else
        return {0, 0};
    const std::optional<QPointF> pointer = PointerTracker::position();
    // Unknown yet: the scene's resting tilt.
    return pointer ? normalizedMousePosition(*pointer, frame) : QPointF(0, 0);
}

void CommNetworkScene::prepareFrame()
{
    m_frameMouse = m_mouse ? m_mouse() : normalizedMousePosition();
}

void CommNetworkScene::setLayoutHeight(double height)
{
    if (height == m_layoutHeight)
        return;
    m_layoutHeight = height;
    redraw();
}

std::optional<QRectF> CommNetworkScene::drawAnimation(QPainter& painter, QSizeF size, double t)
{
    // The returned rectangle belongs to the possibly taller canvas, so it can reach below the
    // scene's own bottom edge.
    return m_renderer.paint(painter, QSizeF(size.width(), std::max(size.height(), m_layoutHeight)), t, m_model, m_frameMouse);
}
