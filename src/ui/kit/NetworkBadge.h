#pragma once

#include "model/MobileNumbers.h"
#include "ui/kit/CapsuleBadge.h"

// The mobile network's name in its colour on a 10 % tint of it.
class NetworkBadge : public CapsuleBadge
{
    Q_OBJECT
public:
    explicit NetworkBadge(MobileNetwork network, QWidget* parent = nullptr);

    MobileNetwork network() const { return m_network; }
    void setNetwork(MobileNetwork network);

    static QColor color(MobileNetwork network);

    // The badge without a widget, for a delegate that paints it.
    static QSize sizeFor(MobileNetwork network);
    static void paint(QPainter& painter, const QRectF& box, MobileNetwork network);

private:
    MobileNetwork m_network;
};
