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

// The rate of the backdrop scenes: the decorations move in step with them.
constexpr double decorationFps = 30;

} // namespace

LogoBadge::LogoBadge(QWidget* parent) : QWidget(parent), m_ticker(new FrameTicker(this, decorationFps))
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_ticker, &FrameTicker::tick, this, qOverload<>(&QWidget::update));
}

bool LogoBadge::isPulsing() const
{
    return m_ticker->isRunning();
}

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
    ring.setAlphaF(float(0.4 * (1 - phase)));
    const qreal scale = 1 + 0.35 * phase;
    QPainterPath ringPath;
    const QSizeF ringSize = tile.size() * scale;
    ringPath.addRoundedRect(QRectF(tile.center() - QPointF(ringSize.width(), ringSize.height()) / 2, ringSize),
                            12 * scale, 12 * scale);
    painter.fillPath(ringPath, ring);

    QPainterPath plate;
    plate.addRoundedRect(tile, 12, 12);
    painter.fillPath(plate, QColor(255, 255, 255, 51));

    const qreal ratio = devicePixelRatioF();
    if (m_logo.isNull() || m_logo.devicePixelRatio() != ratio) {
        m_logo = QImage((QSizeF(24, 24) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_logo.setDevicePixelRatio(ratio);
        m_logo.fill(Qt::transparent);
        QPainter logo(&m_logo);
        logo.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(QString::fromLatin1(logoIconResource)).render(&logo, QRectF(0, 0, 24, 24));
    }
    painter.drawImage(tile.center() - QPointF(12, 12), m_logo);

    const QRectF dot(tile.right() - 5 + 2, tile.top() - 5 - 2, 10, 10);
    painter.setBrush(green);
    painter.setPen(QPen(Palette::indigo900, 1));
    painter.drawEllipse(dot);
}

SignalBars::SignalBars(QWidget* parent) : QWidget(parent), m_ticker(new FrameTicker(this, decorationFps))
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_ticker, &FrameTicker::tick, this, qOverload<>(&QWidget::update));
}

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
