#include "ui/scenes/CommNetworkScene.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// The pointer's last place on screen, taken from the mouse moves the
// application's windows receive: asking the windowing system for it on every
// frame costs a round trip.
class PointerTracker : public QObject
{
public:
    static QPointF position()
    {
        static PointerTracker* tracker = [] {
            auto* t = new PointerTracker(QCursor::pos());
            QCoreApplication::instance()->installEventFilter(t);
            return t;
        }();
        return tracker->m_position;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && watched->isWindowType())
            m_position = static_cast<QMouseEvent*>(event)->globalPosition();
        return false;
    }

private:
    explicit PointerTracker(QPointF start) : QObject(QCoreApplication::instance()), m_position(start) {}

    QPointF m_position;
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
    return normalizedMousePosition(PointerTracker::position(), frame);
}

void CommNetworkScene::prepareFrame()
{
    m_frameMouse = m_mouse ? m_mouse() : normalizedMousePosition();
}

void CommNetworkScene::drawAnimation(QPainter& painter, QSizeF size, double t)
{
    m_renderer.paint(painter, size, t, m_model, m_frameMouse);
}
