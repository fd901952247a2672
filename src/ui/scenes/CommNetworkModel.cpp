#include "ui/scenes/CommNetworkModel.h"

#include "ui/scenes/Mulberry32.h"
#include "ui/kit/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr std::uint32_t networkSeed = 46;
constexpr double cloudRadius = 6.4;
constexpr double linkDistance = 3.1;

} // namespace

CommNetworkModel::Config CommNetworkModel::Config::forVariant(Variant variant)
{
    switch (variant) {
    case Variant::sidebar:
        // The menu's labels run down the middle of the column: the landmarks
        // and the badges keep to its lower part, under the last sections.
        return {34, {0.42, 1.55, 0.5}, 0.17, QColor(0xFBBF77), 0.22, Qt::white, 7,
                {-1.05, -4.7, -1.2}, {0.95, -3.6, -1.4}, 0.7, {{3, 8}, {23, 27}}};
    case Variant::light:
        return {50, {1.25, 0.65, 0.6}, 0.13, QColor(0xF59E4A), 0.3, Palette::indigo500, 10,
                {-6.4, -2.6, -2.0}, {6.2, 2.5, -2.2}, 0.9};
    case Variant::dark:
        break;
    }
    return {46, {1.0, 0.6, 0.6}, 0.15, QColor(0xF8A24A), 0.2, Qt::white, 10,
            {-2.5, -2.6, -1.2}, {2.4, 2.6, -1.4}, 0.85};
}

CommNetworkModel::CommNetworkModel(Variant variant) : CommNetworkModel(Config::forVariant(variant)) {}

CommNetworkModel::CommNetworkModel(const Config& config) : m_cfg(config)
{
    Mulberry32 rng(networkSeed);
    const Vec3 spread = m_cfg.spread;

    // Uniform density in a ball, then stretched per axis and pushed back.
    m_nodes.reserve(std::size_t(std::max(0, m_cfg.nodeCount)));
    for (int i = 0; i < m_cfg.nodeCount; ++i) {
        const double u1 = rng.next(), u2 = rng.next(), u3 = rng.next(), u4 = rng.next();
        const double theta = 2 * std::numbers::pi * u1;
        const double phi = std::acos(2 * u2 - 1);
        const double r = cloudRadius * std::cbrt(u3);
        const Vec3 pos{r * std::sin(phi) * std::cos(theta) * spread.x,
                       r * std::sin(phi) * std::sin(theta) * spread.y,
                       r * std::cos(phi) * spread.z - 1.5};
        const QColor color = makeSRGBColor(1.0 + (0.973 - 1.0) * u4, 0.784 + (0.353 - 0.784) * u4,
                                           0.271 + (0.251 - 0.271) * u4);
        m_nodes.push_back({pos, color});
    }

    // The stretch is divided out, so the same node indices link in every look.
    const double depthScale = spread.z / 0.6;
    for (int i = 0; i < m_cfg.nodeCount; ++i) {
        for (int j = i + 1; j < m_cfg.nodeCount; ++j) {
            const Vec3 a = m_nodes[std::size_t(i)].pos, b = m_nodes[std::size_t(j)].pos;
            const double dx = (a.x - b.x) / spread.x;
            const double dy = (a.y - b.y) / spread.y;
            const double dz = (a.z - b.z) / depthScale;
            if (std::hypot(std::hypot(dx, dy), dz) < linkDistance)
                m_edges.emplace_back(i, j);
        }
    }
    if (m_edges.empty())
        return;

    const int messageCount = std::min(int(m_edges.size()), m_cfg.messageCount);
    for (int k = 0; k < messageCount; ++k) {
        const Edge edge = randomEdge(rng);
        const double t0 = rng.next();
        const double speed = 0.12 + 0.22 * rng.next();
        m_messages.push_back({edge, t0, speed});
    }

    // A link the look places a badge on; the draw is made all the same, so
    // the phases that follow do not change.
    auto badgeEdge = [this](std::size_t badge, Edge drawn) {
        if (badge < m_cfg.badgeLinks.size()
            && std::find(m_edges.begin(), m_edges.end(), m_cfg.badgeLinks[badge]) != m_edges.end())
            return m_cfg.badgeLinks[badge];
        return drawn;
    };
    const Edge emailEdge = badgeEdge(0, randomEdge(rng));
    const double emailT0 = rng.next();
    m_badges.push_back({emailEdge, emailT0, 0.09, true});
    const Edge chatEdge = badgeEdge(1, randomEdge(rng));
    const double chatT0 = rng.next();
    m_badges.push_back({chatEdge, chatT0, 0.075, false});
}

CommNetworkModel& CommNetworkModel::shared(Variant variant)
{
    // Never emptied: every scene of a look shares one network and one tilt.
    static std::array<std::unique_ptr<CommNetworkModel>, 3> cache;
    auto& slot = cache[std::size_t(variant)];
    if (!slot)
        slot = std::make_unique<CommNetworkModel>(variant);
    return *slot;
}

CommNetworkModel::Edge CommNetworkModel::randomEdge(Mulberry32& rng) const
{
    const auto index = std::size_t(double(m_edges.size()) * rng.next());
    return m_edges[std::min(index, m_edges.size() - 1)];
}
