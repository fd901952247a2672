#pragma once

#include "ui/kit/SurfaceShadow.h"

#include <QMargins>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QGraphicsOpacityEffect;

// A white rounded card that rises `lift` points while the pointer is over
// it and fades in a deeper shadow. The card sits `lift` points low in its
// rectangle and rises into that room, so its neighbours never move. The
// subclass builds its layout, then calls applyLift() once; it may paint more
// over the plain card by overriding paintCard().
class LiftingCard : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        int lift;
        qreal cornerRadius;
        QMargins padding;
        QList<SurfaceShadow::Layer> restShadow;   // may be empty
        QList<SurfaceShadow::Layer> hoverShadow;
    };

    explicit LiftingCard(const Look& look, QWidget* parent = nullptr);
    ~LiftingCard() override;

    bool isHovering() const { return m_hovering; }

protected:
    // 0 resting … 1 lifted.
    qreal lifted() const { return m_lifted; }
    qreal cardRadius() const { return m_look.cornerRadius; }
    void applyLift();
    // Paints the card's face in `card` (already moved by the lift).
    virtual void paintCard(QPainter& painter, const QRectF& card);

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovering(bool hovering);

    Look m_look;
    bool m_hovering = false;
    qreal m_lifted = 0;
    QVariantAnimation m_hover;
    QPointer<SurfaceShadow> m_restShadow;
    QPointer<SurfaceShadow> m_hoverShadow;
    QGraphicsOpacityEffect* m_hoverFade = nullptr;
};
