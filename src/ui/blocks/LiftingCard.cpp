/*
 * Drives the whole hover effect from one number, m_lifted, which runs between 0 and 1. Entering
 * and leaving start the animation through setHovering(); each step stores the value and calls
 * applyLift(), which shifts the layout margins, sets the hover shadow's opacity and asks for a
 * repaint at the new height.
 */
#include "ui/blocks/LiftingCard.h"

#include "ui/kit/Palette.h"

#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr int hoverMs = 200;
}

LiftingCard::LiftingCard(const Look& look, QWidget* parent) : QWidget(parent), m_look(look)
{
    m_hover.setDuration(hoverMs);
    m_hover.setEasingCurve(QEasingCurve::OutQuad);
    connect(&m_hover, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_lifted = value.toReal();
        applyLift();
    });
}

LiftingCard::~LiftingCard()
{
    // The shadows live in the parent, which may outlive the card.
    delete m_restShadow;
    // Both are QPointers, so a shadow the parent has already destroyed reads as null and is not
    // deleted twice.
    delete m_hoverShadow;
}

void LiftingCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Made once there is a parent to cast them on.
    if (!m_hoverShadow && parentWidget()) {
        if (!m_look.restShadow.isEmpty())
            m_restShadow = new SurfaceShadow(this, m_look.cornerRadius, m_look.restShadow);
        m_hoverShadow = new SurfaceShadow(this, m_look.cornerRadius, m_look.hoverShadow);
        m_hoverFade = new QGraphicsOpacityEffect(m_hoverShadow);
        // Takes the current value, since the animation may have moved before the shadow existed.
        m_hoverFade->setOpacity(m_lifted);
        m_hoverShadow->setGraphicsEffect(m_hoverFade);
    }
}

void LiftingCard::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovering(true);
}

void LiftingCard::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovering(false);
}

void LiftingCard::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    m_hover.stop();
    // Starts from where the card is, so a pointer leaving at 0.4 lets it sink from 0.4 instead of
    // jumping to the top first.
    m_hover.setStartValue(m_lifted);
    m_hover.setEndValue(hovering ? 1.0 : 0.0);
    m_hover.start();
}

void LiftingCard::applyLift()
{
    const int lift = m_look.lift;
    const int up = int(std::round(lift * m_lifted));
    const QMargins& pad = m_look.padding;
    // What the top margin loses the bottom one gains, so the content moves without changing size:
    // with a lift of 4 at 0.5, each gets 2 extra.
    if (layout())
        layout()->setContentsMargins(pad.left(), pad.top() + lift - up, pad.right(), pad.bottom() + up);
    if (m_hoverFade)
        m_hoverFade->setOpacity(m_lifted);
    update();
}

void LiftingCard::paintCard(QPainter& painter, const QRectF& card)
{
    QPainterPath shape;
    shape.addRoundedRect(card, m_look.cornerRadius, m_look.cornerRadius);
    painter.fillPath(shape, Qt::white);
    QPainterPath border;
    border.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), m_look.cornerRadius, m_look.cornerRadius);
    painter.strokePath(border, QPen(Palette::slate200, 1));
}

void LiftingCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal lift = m_look.lift;
    paintCard(painter, QRectF(rect()).adjusted(0, lift * (1 - m_lifted), 0, -lift * m_lifted));
}
