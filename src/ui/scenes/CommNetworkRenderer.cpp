#include "ui/scenes/CommNetworkRenderer.h"

#include "ui/scenes/BackdropSprites.h"
#include "ui/scenes/NetworkLandmarks.h"
#include "ui/kit/Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Glows are drawn from sprites this many pixels wide, smooth at any size
// they reach on screen.
constexpr int spriteSide = 64;

// The badge shadow sprite covers the disc (radius 0.45·S) and its blur.
constexpr double shadowExtent = 1.3;
// How the camera leans and turns: a slow sway plus the pointer's pull about
// the x axis, the pointer's pull about the z axis, and a steady turn.
constexpr double swayTilt = 0.05;
constexpr double pointerTiltX = 0.18;
constexpr double pointerTiltZ = 0.08;
constexpr double turnRate = 0.05;
// The part of a badge's size its disc covers on either side of its centre.
constexpr double badgeRadius = 0.45;

QRectF drawGlow(QPainter& painter, QPointF centre, double diameter, const QImage& sprite)
{
    const double r = diameter / 2;
    const QRectF place(centre.x() - r, centre.y() - r, diameter, diameter);
    painter.drawImage(place, sprite);
    return place;
}

} // namespace

ScenePerspective CommNetworkRenderer::camera(QSizeF size)
{
    const double w = size.width(), h = size.height();
    return {w, h, w / h < 0.6 ? 10.5 : 9.0, (h / 2) / halfFieldTan};
}

double CommNetworkRenderer::landmarkTopShare(const CommNetworkModel& model, QSizeF size)
{
    const double h = size.height();
    if (!(size.width() > 1 && h > 1))
        return 1;
    const ScenePerspective cam = camera(size);
    const auto& nodes = model.nodes();
    double top = h;
    // One whole turn, in steps small enough for the satellite's own spin,
    // at the strongest leans either way (the eased tilt never goes past them).
    const double tiltX = swayTilt + pointerTiltX;
    constexpr int steps = 360;
    const double turn = 2 * std::numbers::pi / turnRate;
    for (int i = 0; i < steps; ++i) {
        const double t = turn * i / steps;
        for (const double rx : {-tiltX, 0.0, tiltX}) {
            for (const double rz : {-pointerTiltZ, 0.0, pointerTiltZ}) {
                const Rotation3D rotation(rx, turnRate * t, rz);
                const QRectF bounds = NetworkLandmarks{cam, rotation, t, model}.bounds();
                if (!bounds.isNull())
                    top = std::min(top, bounds.top());
                for (const auto& badge : model.badges()) {
                    const Vec3 a = nodes[std::size_t(badge.edge.first)].pos;
                    const Vec3 b = nodes[std::size_t(badge.edge.second)].pos;
                    for (int k = 0; k <= 10; ++k) {
                        Vec3 pos = a + (b - a) * (k / 10.0);
                        pos.z += 0.15;
                        const ProjectedPoint q = cam.project(rotation(pos));
                        if (q.visible)
                            top = std::min(top, q.pos.y() - badgeRadius * 0.55 * cam.focal / q.depth);
                    }
                }
            }
        }
    }
    return top / h;
}

double CommNetworkRenderer::phase(double speed, double t0, double t)
{
    return phaseFraction(speed * t + t0);
}

QRectF CommNetworkRenderer::paint(QPainter& painter, QSizeF size, double t, CommNetworkModel& model,
                                  QPointF mouse)
{
    const double w = size.width(), h = size.height();
    if (!(w > 1 && h > 1))
        return {};
    const CommNetworkModel::Config& cfg = model.cfg();
    const ScenePerspective cam = camera(size);

    // Eased once per painted frame, not per second.
    const double targetX = swayTilt * std::sin(0.4 * t) + pointerTiltX * mouse.y();
    const double targetZ = pointerTiltZ * mouse.x();
    model.tiltX += (targetX - model.tiltX) * 0.05;
    model.tiltZ += (targetZ - model.tiltZ) * 0.05;
    const double yaw = turnRate * t;
    const Rotation3D rotation(model.tiltX, yaw, model.tiltZ);
    auto project = [&](Vec3 p) { return cam.project(rotation(p)); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const auto& nodes = model.nodes();
    m_projected.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        m_projected[i] = project(nodes[i].pos);

    // All links in one path, one stroke; a link with a hidden end is left out.
    QPainterPath links;
    for (const auto& [i, j] : model.edges()) {
        const ProjectedPoint& a = m_projected[std::size_t(i)];
        const ProjectedPoint& b = m_projected[std::size_t(j)];
        if (a.visible && b.visible) {
            links.moveTo(a.pos);
            links.lineTo(b.pos);
        }
    }
    // A one-pixel line: drawn by the cosmetic stroker, several times cheaper
    // than outlining the path, when a point is one pixel.
    QPen linkPen = BackdropSprites::strokePen(Palette::withAlpha(cfg.lineColor, cfg.lineOpacity), 1);
    const QPaintDevice* device = painter.device();
    if (device && device->devicePixelRatio() == 1 && painter.transform().isIdentity())
        linkPen.setCosmetic(true);
    BackdropSprites::strokeThinLines(painter, links, linkPen);
    const double reach = std::max(1.0, linkPen.widthF());
    QRectF painted = links.isEmpty() ? QRectF() : links.controlPointRect().adjusted(-reach, -reach, reach, reach);

    // Nodes farthest first, so nearer glows cover farther ones.
    m_visible.clear();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (m_projected[i].visible)
            m_visible.push_back({m_projected[i].pos, m_projected[i].depth, int(i)});
    }
    std::stable_sort(m_visible.begin(), m_visible.end(),
                     [](const VisibleNode& a, const VisibleNode& b) { return a.depth > b.depth; });
    const double base = (1 + 0.12 * std::sin(0.8 * t)) * cfg.pointSize * h * 0.5;
    for (const VisibleNode& node : m_visible) {
        const double s = base / node.depth;
        if (s > 0.5)
            painted |= drawGlow(painter, node.pos, s, nodeSprite(nodes[std::size_t(node.index)].color));
    }

    auto along = [&](const CommNetworkModel::Edge& edge, double p) {
        const Vec3 a = nodes[std::size_t(edge.first)].pos;
        const Vec3 b = nodes[std::size_t(edge.second)].pos;
        return a + (b - a) * p;
    };

    const QImage& messageSprite = nodeSprite(cfg.messageColor);
    for (const auto& message : model.messages()) {
        const ProjectedPoint q = project(along(message.edge, phase(message.speed, message.t0, t)));
        if (!q.visible)
            continue;
        const double s = cfg.pointSize * 1.25 * h * 0.5 / q.depth;
        if (s > 0.5)
            painted |= drawGlow(painter, q.pos, s, messageSprite);
    }

    for (const auto& badge : model.badges()) {
        Vec3 pos = along(badge.edge, phase(badge.speed, badge.t0, t));
        pos.z += 0.15;
        const ProjectedPoint q = project(pos);
        if (q.visible)
            painted |= drawBadge(painter, q.pos, 0.55 * cam.focal / q.depth, badge.isEmail);
    }

    const NetworkLandmarks landmarks{cam, rotation, t, model};
    painted |= landmarks.drawTower(painter);
    painted |= landmarks.drawSatellite(painter);
    painter.restore();
    return painted;
}

const QImage& CommNetworkRenderer::nodeSprite(const QColor& color)
{
    const QRgb key = color.rgba();
    auto it = m_sprites.find(key);
    if (it == m_sprites.end())
        it = m_sprites.insert(key, BackdropSprites::glow(color, spriteSide));
    return *it;
}

const QImage& CommNetworkRenderer::shadowSprite()
{
    // Black at 0.35 blurred by a radius of 0.1·S (a sigma of half that),
    // made for S = 100 sprite pixels and drawn scaled.
    if (m_shadow.isNull())
        m_shadow = BackdropSprites::blurredDisc(int(shadowExtent * 100), 45, 5,
                                                QColor::fromRgbF(0, 0, 0, 0.35f));
    return m_shadow;
}

QRectF CommNetworkRenderer::drawBadge(QPainter& painter, QPointF centre, double size, bool isEmail)
{
    if (size <= 2)
        return {};
    const double x = centre.x(), y = centre.y();
    const double radius = badgeRadius * size;

    const double extent = shadowExtent * size;
    const QRectF shadow(x - extent / 2, y - extent / 2, extent, extent);
    painter.drawImage(shadow, shadowSprite());
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEmail ? Palette::blue600 : QColor(0x25D366));
    painter.drawEllipse(centre, radius, radius);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(BackdropSprites::strokePen(Palette::withAlpha(Qt::white, 0.75), std::max(1.0, 0.04 * size)));
    painter.drawEllipse(centre, radius, radius);

    if (isEmail) {
        const double gw = 0.44 * size, gh = 0.68 * gw;
        const QRectF envelope(x - gw / 2, y - gh / 2, gw, gh);
        QPen pen(Qt::white, std::max(1.0, 0.05 * size), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.drawRect(envelope);
        const QPointF flap[] = {envelope.topLeft(), QPointF(x, envelope.top() + 0.58 * gh),
                                envelope.topRight()};
        painter.drawPolyline(flap, 3);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(BackdropSprites::chatGlyph(x, y, 0.24 * size, 0.04 * size));
    }
    // The shadow, and the rim's stroke where a small badge's reaches past it.
    const double rim = radius + std::max(1.0, 0.04 * size);
    return shadow | QRectF(x - rim, y - rim, 2 * rim, 2 * rim);
}
