#include "shell/SidebarHeaderGlyphs.h"

#include "ui/kit/LogoImage.h"
#include "ui/kit/Palette.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVariantAnimation>

#include <cmath>

namespace {

const QColor green(0x34D399);

} // namespace

LogoBadge::LogoBadge(QWidget* parent)
    : QWidget(parent)
    , m_pulse(new QVariantAnimation(this))
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pulse->setStartValue(0.0);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(1200);
    m_pulse->setEasingCurve(QEasingCurve::OutCubic);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_phase = v.toReal();
        update();
    });
}

bool LogoBadge::isPulsing() const
{
    return m_pulse->state() == QAbstractAnimation::Running;
}

void LogoBadge::showEvent(QShowEvent* event)
{
    m_pulse->start();
    QWidget::showEvent(event);
}

void LogoBadge::hideEvent(QHideEvent* event)
{
    m_pulse->stop();
    QWidget::hideEvent(event);
}

void LogoBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 40-point tile sits centred in a frame with room for the dot.
    const QRectF tile(4, 4, 40, 40);

    QColor ring = green;
    ring.setAlphaF(float(0.4 * (1 - m_phase)));
    const qreal scale = 1 + 0.35 * m_phase;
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

SignalBars::SignalBars(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

qreal SignalBars::barHeight(int index, double t)
{
    static constexpr qreal base[] = {0.33, 0.66, 1.0};
    return base[index] * 10 * (0.6 + 0.4 * std::sin(4 * t - 0.8 * index));
}

void SignalBars::showEvent(QShowEvent* event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void SignalBars::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void SignalBars::paintEvent(QPaintEvent*)
{
    // Seconds since 1 January 2001, 00:00:00 UTC.
    const double t = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - 978307200.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        const qreal h = barHeight(i, t);
        painter.fillRect(QRectF(i * 3.5, height() - h, 2, h), green);
    }
}
