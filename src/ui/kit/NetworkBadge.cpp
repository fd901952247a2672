#include "ui/kit/NetworkBadge.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"

QColor NetworkBadge::color(MobileNetwork network)
{
    return QColor::fromRgb(network.color());
}

NetworkBadge::NetworkBadge(MobileNetwork network, QWidget* parent)
    : CapsuleBadge(network.name(), uiFont(10, QFont::Bold), color(network), Palette::withAlpha(color(network), 0.10),
                   QMargins(8, 3, 8, 3), std::nullopt, parent),
      m_network(network)
{
    setObjectName(QStringLiteral("networkBadge"));
}

void NetworkBadge::setNetwork(MobileNetwork network)
{
    m_network = network;
    setText(network.name());
    setColors(color(network), Palette::withAlpha(color(network), 0.10));
}
