#include "pages/dashboard/PulseDot.h"

#include <QPainter>

#include <cmath>

PulseDot::PulseDot(const Look& look, QWidget* parent) : QWidget(parent), m_look(look)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pulse.setStartValue(0.0);
    m_pulse.setEndValue(1.0);
    m_pulse.setDuration(look.periodMs);
    m_pulse.setEasingCurve(QEasingCurve::OutQuad);
    m_pulse.setLoopCount(-1);
    connect(&m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_phase = value.toReal();
        update();
    });
}

QSize PulseDot::sizeHint() const
{
    const int side = int(std::ceil(m_look.diameter * m_look.maxScale));
    return QSize(side, side);
}

void PulseDot::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_pulse.start();
}

void PulseDot::hideEvent(QHideEvent* event)
{
    m_pulse.stop();
    QWidget::hideEvent(event);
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
    const qreal grown = radius * (1 + (m_look.maxScale - 1) * m_phase);
    painter.setBrush(ring);
    painter.drawEllipse(centre, grown, grown);
    painter.setBrush(m_look.dot);
    painter.drawEllipse(centre, radius, radius);
}
