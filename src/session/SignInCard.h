#pragma once

#include "ui/kit/Prepared.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;

// The look of a sign-in card.
struct SignInCardLook
{
    qreal radius = 18;
    int padding = 32;
    int spacing = 0;
    int maxWidth = 420;
    // None: the system's base colour (the card follows the appearance).
    std::optional<QColor> fill = QColor(Qt::white);
    std::optional<QColor> border;
    QColor shadow;
    qreal shadowBlur = 24;
    QPointF shadowOffset{0, 4};
};

// A rounded card with a soft shadow, at most maxWidth wide. The widget
// keeps room for the shadow around the card; lay the content out in
// contentLayout(). Its picture is drawn once per size, so the animated
// backdrop under it costs a copy per frame.
class SignInCard : public QWidget
{
    Q_OBJECT
public:
    explicit SignInCard(const SignInCardLook& look, QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return m_layout; }
    // Room kept for the shadow on every side.
    int shadowMargin() const { return m_margin; }
    // The card's rectangle inside the widget.
    QRectF cardRect() const;
    QColor fillColor() const;

    // As wide as the card may grow; the layout narrows it where it must.
    QSize sizeHint() const override;

    // The card centred in a row of its own. (A row, not an alignment flag:
    // only a row asks the card's height for the width the card really gets,
    // so wrapped lines keep their room.)
    QHBoxLayout* centredRow();
    // Gives `host` a layout with the card centred in it: the card's visible
    // edge at least `margin` points from every side of the host.
    void centreIn(QWidget* host, int margin);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintCard(QPainter& painter);

    SignInCardLook m_look;
    int m_margin;
    QVBoxLayout* m_layout;
    QImage m_picture;
    QImage m_shadowPatch;  // the blurred corner piece of the shadow
    Prepared<QImage> m_preparedPatch;
    bool m_painted = false;
};
