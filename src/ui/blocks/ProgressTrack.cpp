/*
 * Draws a capsule whose filled share follows an animated value, not the stored fraction.
 * m_fraction is the goal, target() clamps it, and m_slide carries m_shown there, repainting at
 * each step. Nothing slides before the first show: until then setFraction() only stores its value,
 * and showEvent() starts the growth.
 */
#include "ui/blocks/ProgressTrack.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int slideMs = 1200;

// A quick start that settles slowly: control points (0.22, 1) and (0.36, 1).
QEasingCurve slideCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.22, 1.0), QPointF(0.36, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

} // namespace

ProgressTrack::ProgressTrack(double fraction, const QBrush& fill, QWidget* parent)
    : QWidget(parent), m_fraction(fraction), m_fill(fill)
{
    setObjectName(QStringLiteral("progressTrack"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideFromAccessibility(this);
    m_slide.setDuration(slideMs);
    m_slide.setEasingCurve(slideCurve());
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toDouble();
        update();
    });
}

double ProgressTrack::target() const
{
    // Written so that NaN also gives an empty bar.
    if (!(m_fraction > 0))
        return 0;
    // 1.7 becomes 1 and 0.4 stays as it is; m_fraction keeps the raw value, which fraction()
    // returns.
    return m_fraction > 1 ? 1 : m_fraction;
}

void ProgressTrack::setFraction(double fraction)
{
    if (fraction == m_fraction)
        return;
    m_fraction = fraction;
    if (m_grown)
        animateTo(target());
}

void ProgressTrack::growAnew(double fraction)
{
    m_fraction = fraction;
    m_slide.stop();
    m_shown = 0;
    // A hidden bar is marked as not grown, so the next showEvent() starts the growth instead.
    m_grown = isVisible();
    if (m_grown)
        animateTo(target());
    update();
}

void ProgressTrack::setFill(const QBrush& fill)
{
    m_fill = fill;
    update();
}

void ProgressTrack::animateTo(double shown)
{
    // Stopping leaves m_shown where the last step put it, so a new goal met midway slides on from
    // there without a jump: at 0.3 on the way to 0.8, a call with 0.5 runs from 0.3 to 0.5.
    m_slide.stop();
    if (shown == m_shown)
        return;
    m_slide.setStartValue(m_shown);
    m_slide.setEndValue(shown);
    m_slide.start();
}

void ProgressTrack::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_grown) {
        m_grown = true;
        animateTo(target());
    }
}

QRectF ProgressTrack::barRect() const
{
    return QRectF(0, (height() - barHeight) / 2.0, width(), barHeight);
}

QRectF ProgressTrack::fillRect() const
{
    QRectF bar = barRect();
    // At 200 wide and m_shown 0.25 the fill is 50 wide.
    bar.setWidth(bar.width() * m_shown);
    return bar;
}

QSize ProgressTrack::sizeHint() const
{
    return QSize(120, barHeight);
}

QSize ProgressTrack::minimumSizeHint() const
{
    return QSize(0, barHeight);
}

void ProgressTrack::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(capsule(barRect()), Palette::slate100);
    const QRectF filled = fillRect();
    if (filled.width() > 0)
        painter.fillPath(capsule(filled), m_fill);
}
