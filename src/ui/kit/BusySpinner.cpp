/*
 * Draws a faint full ring and, over it, a stronger arc that an endless animation turns. Each
 * animation value lands in m_angle and asks for a repaint; the show and hide events start and stop
 * the animation, so a hidden spinner does no work.
 */
#include "ui/kit/BusySpinner.h"

#include "ui/kit/Palette.h"

#include <QPainter>
#include <QVariantAnimation>

BusySpinner::BusySpinner(const QColor& color, qreal size, QWidget* parent)
    : QWidget(parent), m_color(color), m_spin(new QVariantAnimation(this))
{
    setFixedSize(QSize(int(std::ceil(size)), int(std::ceil(size))));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("In progress"));
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(900);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    });
}

void BusySpinner::showEvent(QShowEvent* event)
{
    m_spin->start();
    QWidget::showEvent(event);
}

void BusySpinner::hideEvent(QHideEvent* event)
{
    m_spin->stop();
    QWidget::hideEvent(event);
}

void BusySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = qMax(1.5, width() / 8.0);
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    painter.setPen(QPen(Palette::withAlpha(m_color, 0.3), pen));
    painter.drawEllipse(box);
    painter.setPen(QPen(m_color, pen, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree, counter-clockwise, so the minus sign makes the arc
    // turn clockwise: at 90 degrees it starts at -1440 and spans 1600.
    painter.drawArc(box, int(-m_angle * 16), 100 * 16);
}
