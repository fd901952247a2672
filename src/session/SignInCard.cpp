/*
 * Draws a rounded card with a soft shadow and keeps the result as a picture. The constructor turns
 * the look into margins, a maximum width and a shadow patch prepared ahead of painting.
 * paintEvent() sends a window's first frame straight through paintCard(); otherwise it copies
 * m_picture, rebuilt when size or pixel ratio has changed. Layout, cardRect() and centreIn() share
 * m_margin, so they must keep the same reckoning.
 */
#include "session/SignInCard.h"

#include "ui/kit/SoftShadow.h"
#include "ui/kit/WindowExposure.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

SignInCard::SignInCard(const SignInCardLook& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_margin(int(std::ceil(look.shadowBlur * 1.5 + std::max(std::abs(look.shadowOffset.x()),
                                                              std::abs(look.shadowOffset.y())))))
    , m_layout(new QVBoxLayout(this))
{
    // With the default look the margin is ceil(24 * 1.5 + max(0, 4)) = 40, so content starts 40 +
    // 32 = 72 from the widget's edge and the widget may grow to 420 + 80 = 500.
    m_layout->setContentsMargins(m_margin + look.padding, m_margin + look.padding, m_margin + look.padding,
                                 m_margin + look.padding);
    m_layout->setSpacing(look.spacing);
    setMaximumWidth(look.maxWidth + 2 * m_margin);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Made while the screen is laid out: it held up the first frame.
    const qreal ratio = devicePixelRatioF();
    // The lambda holds copies of the look and the ratio, not `this` or the caller's reference, so
    // neither has to outlive the work.
    m_preparedPatch = Prepared<QImage>(
        [=] { return roundedShadowPatch(look.radius, look.shadow, look.shadowBlur, ratio); });
}

QRectF SignInCard::cardRect() const
{
    return QRectF(rect()).adjusted(m_margin, m_margin, -m_margin, -m_margin);
}

QColor SignInCard::fillColor() const
{
    return m_look.fill.value_or(palette().color(QPalette::Base));
}

QSize SignInCard::sizeHint() const
{
    const int width = qMax(maximumWidth(), minimumSizeHint().width());
    const int height = m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width)
                                                     : m_layout->totalSizeHint().height();
    return QSize(width, height);
}

QHBoxLayout* SignInCard::centredRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // The large stretch gives the card nearly the whole row until it reaches its maximum width;
    // the side stretches then share what is left.
    row->addWidget(this, 100);
    row->addStretch(1);
    return row;
}

void SignInCard::centreIn(QWidget* host, int margin)
{
    auto* column = new QVBoxLayout(host);
    // The shadow margin already counts towards the distance: with 40 kept, a margin of 50 adds 10,
    // and one of 24 adds nothing.
    const int outer = qMax(0, margin - m_margin);
    column->setContentsMargins(outer, outer, outer, outer);
    column->addStretch(1);
    column->addLayout(centredRow());
    column->addStretch(1);
}

void SignInCard::changeEvent(QEvent* event)
{
    // The fill may come from the palette. A null picture fails the size test in paintEvent(), so
    // the next paint draws it again.
    if (event->type() == QEvent::PaletteChange)
        m_picture = QImage();
    QWidget::changeEvent(event);
}

void SignInCard::paintCard(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(cardRect(), m_look.radius, m_look.radius);
    // In pieces from a small blurred patch: blurring the whole card held up
    // the first frame of the sign-in screen.
    if (m_preparedPatch.isValid()) {
        m_shadowPatch = m_preparedPatch.value();
        m_preparedPatch = {};
    }
    if (!paintRoundedShadow(p, cardRect(), m_look.radius, m_look.shadow, m_look.shadowBlur, m_look.shadowOffset,
                            m_shadowPatch))
        paintSoftShadow(p, shape, m_look.shadow, m_look.shadowBlur, m_look.shadowOffset);
    p.fillPath(shape, fillColor());
    if (m_look.border) {
        // Drawn inside the shape.
        QPainterPath inner;
        // A pen 1 wide reaches 0.5 to both sides of its path, so the path moves in by 0.5 and its
        // radius shrinks equally to stay concentric.
        inner.addRoundedRect(cardRect().adjusted(0.5, 0.5, -0.5, -0.5), m_look.radius - 0.5, m_look.radius - 0.5);
        p.setPen(QPen(*m_look.border, 1));
        p.drawPath(inner);
    }
}

void SignInCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool firstPaint = !m_painted;
    m_painted = true;
    if (firstPaint && WindowExposure::of(this)->isPaintingFirstFrame()) {
        // Drawn straight: the kept picture, for the repaints under a moving
        // backdrop, is made when the card is next painted.
        paintCard(painter);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The ratio is compared too, since the same pixel count can belong to another logical size:
    // 750 pixels are 500 points at 1.5 but 375 at 2.
    if (m_picture.size() != pixels || m_picture.devicePixelRatio() != ratio) {
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter p(&m_picture);
        paintCard(p);
    }
    painter.drawImage(QPointF(0, 0), m_picture);
}
