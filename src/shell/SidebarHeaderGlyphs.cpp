/*
 * Draws the two small moving ornaments of the sidebar's header. Each owns a ticker whose ticks
 * only ask for a repaint; paintEvent() reads the ticker's frame time and derives the motion from
 * it through a static function of time, so no animation state is kept here between frames. The
 * badge redraws its ring each time and lays the unchanging tile over it from a cached picture.
 */
#include "shell/SidebarHeaderGlyphs.h"

#include "ui/kit/LogoImage.h"
#include "ui/kit/Palette.h"

#include "ui/scenes/FrameTicker.h"
#include "ui/scenes/SceneClock.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace {

const QColor green(0x34D399);


} // namespace

LogoBadge::LogoBadge(QWidget* parent) : QWidget(parent), m_ticker(new FrameTicker(this, sidebarMotionFps))
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_ticker, &FrameTicker::tick, this, qOverload<>(&QWidget::update));
}

bool LogoBadge::isPulsing() const
{
    return m_ticker->isRunning();
}

// At 1.8 s the cycle is 0.6 / 1.2 = 0.5, which OutCubic maps to 1 - 0.125 = 0.875. std::fmod()
// keeps the sign of t, so a negative time gives a negative cycle that is moved up by one: -0.3 s
// becomes 0.75 before easing.
qreal LogoBadge::pulsePhase(double t)
{
    // One growing ring every 1.2 s, easing out.
    constexpr double period = 1.2;
    const double cycle = std::fmod(t, period) / period;
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(cycle < 0 ? cycle + 1 : cycle);
}

void LogoBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 40-point tile sits centred in a frame with room for the dot.
    const QRectF tile(4, 4, 40, 40);

    const qreal phase = pulsePhase(m_ticker->frameTime());
    QColor ring = green;
    // Fades while growing: at phase 0.5 the alpha is 0.2 and the side 40 * 1.175 = 47. The corner
    // radius scales along, keeping the shape.
    ring.setAlphaF(float(0.4 * (1 - phase)));
    const qreal scale = 1 + 0.35 * phase;
    QPainterPath ringPath;
    const QSizeF ringSize = tile.size() * scale;
    ringPath.addRoundedRect(QRectF(tile.center() - QPointF(ringSize.width(), ringSize.height()) / 2, ringSize),
                            12 * scale, 12 * scale);
    // Repainted on every frame: kept on this thread (see paintInBands()).
    paintInBands(painter, rect(), [&] { painter.fillPath(ringPath, ring); }, bandLinesForShapes);

    m_tile.draw(painter, size(), devicePixelRatioF(), true, [tile](QPainter& picture) {
        picture.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        plate.addRoundedRect(tile, 12, 12);
        picture.fillPath(plate, QColor(255, 255, 255, 51));
        QSvgRenderer(QString::fromLatin1(logoIconResource))
            .render(&picture, QRectF(tile.center() - QPointF(12, 12), QSizeF(24, 24)));
        const QRectF dot(tile.right() - 5 + 2, tile.top() - 5 - 2, 10, 10);
        picture.setBrush(green);
        picture.setPen(QPen(Palette::indigo900, 1));
        picture.drawEllipse(dot);
    });
}

SignalBars::SignalBars(QWidget* parent) : QWidget(parent), m_ticker(new FrameTicker(this, sidebarMotionFps))
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_ticker, &FrameTicker::tick, this, qOverload<>(&QWidget::update));
}

// Swings between 20 and 100 percent of the bar's full height, so bar 2 moves between 2 and 10.
// Each bar trails the one before by 0.8 radians, which makes a wave. The index goes straight into
// the table and must be 0, 1 or 2.
qreal SignalBars::barHeight(int index, double t)
{
    static constexpr qreal base[] = {0.33, 0.66, 1.0};
    return base[index] * 10 * (0.6 + 0.4 * std::sin(4 * t - 0.8 * index));
}

void SignalBars::paintEvent(QPaintEvent*)
{
    // Seconds since 1 January 2001, 00:00:00 UTC, on the scenes' clock.
    const double t = sceneClockOrigin() + m_ticker->frameTime();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        const qreal h = barHeight(i, t);
        painter.fillRect(QRectF(i * 3.5, height() - h, 2, h), green);
    }
}
