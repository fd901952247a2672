/*
 * Shows a mobile network's name as a capsule, either as a widget or painted straight onto a
 * delegate's painter. Both ways hand CapsuleBadge the same font, padding and tint, and sizeFor()
 * measures with the same name, font and padding that paint() uses.
 */
#include "ui/kit/NetworkBadge.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"

namespace {
QFont badgeFont()
{
    return uiFont(10, QFont::Bold);
}
const QMargins badgePadding(8, 3, 8, 3);
} // namespace

QColor NetworkBadge::color(MobileNetwork network)
{
    return QColor::fromRgb(network.color());
}

QSize NetworkBadge::sizeFor(MobileNetwork network)
{
    return CapsuleBadge::sizeFor(network.name(), badgeFont(), badgePadding);
}

void NetworkBadge::paint(QPainter& painter, const QRectF& box, MobileNetwork network)
{
    CapsuleBadge::paint(painter, box, network.name(), badgeFont(), color(network),
                        Palette::withAlpha(color(network), 0.10), badgePadding);
}

NetworkBadge::NetworkBadge(MobileNetwork network, QWidget* parent)
    : CapsuleBadge(network.name(), badgeFont(), color(network), Palette::withAlpha(color(network), 0.10),
                   badgePadding, std::nullopt, parent),
      m_network(network)
{
    setObjectName(QStringLiteral("networkBadge"));
}

void NetworkBadge::setNetwork(MobileNetwork network)
{
    // The base class was given its text and colours in the constructor, so both must be passed
    // again for the new network.
    m_network = network;
    setText(network.name());
    setColors(color(network), Palette::withAlpha(color(network), 0.10));
}
