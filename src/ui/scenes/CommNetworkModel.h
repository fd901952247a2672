#pragma once

#include "ui/scenes/Vec3.h"

#include <QColor>

#include <utility>
#include <vector>

class Mulberry32;

// The three looks of the network backdrop.
enum class CommNetworkVariant { dark, sidebar, light };

// The seeded network that the network backdrop draws: nodes in a flattened
// cloud, links between near nodes, travelling pulses and two badges. Built
// once per look; only the eased camera tilt changes afterwards.
class CommNetworkModel
{
public:
    using Variant = CommNetworkVariant;
    using Edge = std::pair<int, int>;

    struct Config
    {
        int nodeCount = 0;
        Vec3 spread;
        double pointSize = 0;
        QColor lineColor;
        double lineOpacity = 0;
        QColor messageColor;
        int messageCount = 0;
        Vec3 tower;
        Vec3 satellite;
        double landmarkScale = 0;
        // The links the e-mail and the chat badge travel, when the look
        // places them; otherwise (or for a pair that is no link) they are
        // drawn at random.
        std::vector<Edge> badgeLinks;

        static Config forVariant(Variant variant);
    };

    struct Node
    {
        Vec3 pos;
        QColor color;
    };

    struct Message
    {
        Edge edge;
        double t0 = 0;
        double speed = 0;
    };

    struct Badge
    {
        Edge edge;
        double t0 = 0;
        double speed = 0;
        bool isEmail = false;
    };

    explicit CommNetworkModel(Variant variant);
    explicit CommNetworkModel(const Config& config);

    // The process-wide model of a look, built on first request and kept.
    static CommNetworkModel& shared(Variant variant);

    const Config& cfg() const { return m_cfg; }
    const std::vector<Node>& nodes() const { return m_nodes; }
    const std::vector<Edge>& edges() const { return m_edges; }
    const std::vector<Message>& messages() const { return m_messages; }
    const std::vector<Badge>& badges() const { return m_badges; }

    double tiltX = 0;
    double tiltZ = 0;

private:
    // One link picked by one draw of the construction's generator.
    Edge randomEdge(Mulberry32& rng) const;

    Config m_cfg;
    std::vector<Node> m_nodes;
    std::vector<Edge> m_edges;
    std::vector<Message> m_messages;
    std::vector<Badge> m_badges;
};
