/*
 * Draws a dot with a ring that swells and fades in a loop. Each tick turns the ticker's frame time
 * into an eased phase, stores it in m_phase and asks for a repaint; painting works out the ring's
 * size and opacity from that phase.
 */
#include "pages/dashboard/PulseDot.h"

#include "ui/scenes/FrameTicker.h"

#include <QEasingCurve>
#include <QPainter>

#include <algorithm>
#include <cmath>

PulseDot::PulseDot(const Look& look, QWidget* parent)
    : QWidget(parent), m_look(look), m_ticker(new FrameTicker(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // On the decorations' shared beat, only while seen and motion is allowed.
    connect(m_ticker, &FrameTicker::tick, this, [this] {
        const double period = std::max(1, m_look.periodMs) / 1000.0;
        // The remainder divided by the period gives the place in the cycle: with 1000 ms, a frame
        // time of 2.25 gives 0.25, which OutQuad eases to 0.4375.
        const double cycle = std::fmod(m_ticker->frameTime(), period) / period;
        m_phase = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(cycle);
        update();
    });
}

bool PulseDot::isPulsing() const
{
    return m_ticker->isRunning();
}

QSize PulseDot::sizeHint() const
{
    const int side = int(std::ceil(m_look.diameter * m_look.maxScale));
    return QSize(side, side);
}

void PulseDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const qreal radius = m_look.diameter / 2;
    QColor ring = m_look.ring;
    ring.setAlphaF(float(m_look.ringOpacity * (1 - m_phase)));
    // Diameter 10 and maxScale 2 at phase 0.5 give a ring radius of 7.5.
    const qreal grown = radius * (1 + (m_look.maxScale - 1) * m_phase);
    painter.setBrush(ring);
    painter.drawEllipse(centre, grown, grown);
    painter.setBrush(m_look.dot);
    painter.drawEllipse(centre, radius, radius);
}
