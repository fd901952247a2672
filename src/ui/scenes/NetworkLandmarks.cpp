/*
 * Draws a tower and a satellite, each a body with three spreading rings, and skips a body or ring
 * whose box misses the area the painter shows. Points are turned by the shared rotation and then
 * projected; the satellite's first pass through satellitePoint() for its own turn, scale and
 * place. towerBody() and satelliteBody() repeat the sizes used in drawing to foretell what it
 * covers, so a shape must be changed in both places. The draw calls return the box they painted,
 * while bounds() takes the rings at their largest.
 */
#include "ui/scenes/NetworkLandmarks.h"

#include "ui/scenes/BackdropSprites.h"
#include "ui/scenes/ProjectedCircle.h"
#include "ui/kit/Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

const QColor towerColor = Palette::withAlpha(QColor(0xF8A24A), 0.6);
const QColor beaconColor = QColor::fromRgbF(1.0f, 0.784f, 0.271f);
const QColor satelliteRed = QColor::fromRgbF(0.973f, 0.353f, 0.251f);

// The corners of each face of a box (see boxCorner()).
constexpr int boxFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};

// The radio rings: each spreads from 0.2·S to (0.2 + growth)·S over its period.
constexpr double towerRingPeriod = 2.8;
constexpr double towerRingGrowth = 1.5;
constexpr double satelliteRingPeriod = 3.2;
constexpr double satelliteRingGrowth = 1.4;

// One face of a satellite box, its corners already in camera orientation;
// depth is their mean z (larger is nearer).
struct Quad
{
    std::array<Vec3, 4> pts;
    QColor color;
    double depth = 0;
};

// The satellite's body and its two panels, in its own units.
struct SatelliteBox
{
    Vec3 centre;
    Vec3 half;
    QColor color;
};

// The panels end 0.19 from the centre and the body reaches 0.15, so the boxes stay 0.04 apart.
// Boxes that cut through each other could not be drawn right by sorting whole faces.
std::array<SatelliteBox, 3> satelliteBoxes()
{
    return {{
        {{0, 0, 0}, {0.15, 0.15, 0.15}, Palette::withAlpha(satelliteRed, 0.55)},
        {{-0.5, 0, 0}, {0.31, 0.12, 0.0125}, Palette::withAlpha(Palette::blue400, 0.5)},
        {{0.5, 0, 0}, {0.31, 0.12, 0.0125}, Palette::withAlpha(Palette::blue400, 0.5)},
    }};
}

// The corner of a box by bit: x from bit 0, y from bit 1, z from bit 2.
Vec3 boxCorner(const SatelliteBox& box, std::size_t b)
{
    // Corner 5, binary 101, lies at +x, -y, +z. The face table depends on this numbering:
    // neighbours in a row differ by one bit, so 0, 1, 3, 2 goes round the face at -z without
    // crossing it.
    return {box.centre.x + (b & 1 ? box.half.x : -box.half.x), box.centre.y + (b & 2 ? box.half.y : -box.half.y),
            box.centre.z + (b & 4 ? box.half.z : -box.half.z)};
}

std::array<Vec3, 4> mastCorners(Vec3 T, double S)
{
    // The mast narrows from 0.22·S at the foot to 0.05·S at the top. The corners are listed in
    // order round the outline, as the polygon drawn from them needs.
    return {Vec3{T.x - 0.11 * S, T.y - 0.1 * S, T.z}, Vec3{T.x + 0.11 * S, T.y - 0.1 * S, T.z},
            Vec3{T.x + 0.025 * S, T.y + 2 * S, T.z}, Vec3{T.x - 0.025 * S, T.y + 2 * S, T.z}};
}

Vec3 beaconOf(Vec3 T, double S)
{
    return {T.x, T.y + 2.05 * S, T.z};
}

// The part of the canvas the painter's device shows, in canvas units. A
// sidebar's network is laid out taller than the column, and its landmarks
// often lie wholly or partly below it.
QRectF shownArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    // An empty area intersects nothing, so without a device the bodies and rings are all skipped.
    if (!device)
        return {};
    const qreal dpr = device->devicePixelRatioF();
    // The inverse transform brings the device's rectangle into the units of the boxes that are
    // tested against it.
    QRectF area = painter.worldTransform().inverted().mapRect(QRectF(0, 0, device->width() / dpr, device->height() / dpr));
    if (painter.hasClipping())
        area &= painter.clipBoundingRect();
    return area;
}

} // namespace

NetworkLandmarks::NetworkLandmarks(const ScenePerspective& camera, const Rotation3D& rotation,
                                   double t, const CommNetworkModel& model)
    : m_camera(camera), m_rotation(rotation), m_t(t), m_model(model)
{
}

ProjectedPoint NetworkLandmarks::project(Vec3 p) const
{
    return m_camera.project(m_rotation(p));
}

QRectF NetworkLandmarks::drawTower(QPainter& painter) const
{
    const double S = m_model.cfg().landmarkScale;
    const Vec3 T = m_model.cfg().tower;

    const std::array<Vec3, 4> mast = mastCorners(T, S);
    QPointF corners[4];
    for (std::size_t i = 0; i < mast.size(); ++i) {
        const ProjectedPoint q = project(mast[i]);
        // One mast corner out of view drops the whole tower, rings included.
        if (!q.visible)
            return {};
        corners[i] = q.pos;
    }
    const QRectF shown = shownArea(painter);
    const Vec3 beacon = beaconOf(T, S);
    QRectF painted;
    if (const QRectF body = towerBody(); body.intersects(shown)) {
        drawTowerBody(painter, corners);
        painted = body;
    }
    // A skipped body leaves a null rectangle, which adds nothing to the union. The rings are
    // tested on their own, as they spread well past the mast and may show when it does not.
    return painted | drawRings(painter, shown, beacon, towerRingPeriod, towerRingGrowth, beaconColor);
}

void NetworkLandmarks::drawTowerBody(QPainter& painter, const QPointF (&corners)[4]) const
{
    const double S = m_model.cfg().landmarkScale;
    const Vec3 T = m_model.cfg().tower;
    const double f = m_camera.focal;
    painter.setPen(Qt::NoPen);
    painter.setBrush(towerColor);
    painter.drawPolygon(corners, 4);

    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // The three crossbars shorten as they rise: half widths of 0.21, 0.165 and 0.12·S at 1,
        // 1.3 and 1.6·S above the tower's point.
        const double half = (0.42 - 0.09 * i) / 2 * S;
        const double height = (1.0 + 0.3 * i) * S;
        const ProjectedPoint left = project({T.x - half, T.y + height, T.z});
        const ProjectedPoint right = project({T.x + half, T.y + height, T.z});
        if (left.visible && right.visible) {
            // The thickness follows the depth of the left end and never drops below 1. towerBody()
            // takes its margin from the same formula.
            painter.setPen(BackdropSprites::strokePen(towerColor, std::max(1.0, 0.03 * S * f / left.depth)));
            painter.drawLine(left.pos, right.pos);
        }
    }

    const Vec3 beacon = beaconOf(T, S);
    if (const ProjectedPoint b = project(beacon); b.visible) {
        const double r = 0.06 * S * f / b.depth;
        painter.setPen(Qt::NoPen);
        painter.setBrush(beaconColor);
        painter.drawEllipse(b.pos, r, r);
    }
}

Vec3 NetworkLandmarks::satellitePoint(Vec3 local) const
{
    const Rotation3D turn(0, 0.15 * m_t, 0.12 * std::sin(0.3 * m_t));
    // The turn comes first, about the satellite's own centre; after the move it would swing the
    // satellite round the origin instead. The turn about y is steady, while the one about z sways
    // by at most 0.12 radians.
    return turn(local) * m_model.cfg().landmarkScale + m_model.cfg().satellite;
}

// Adds a disc of the radius around a point to the box, when the point is
// in front of the camera.
void NetworkLandmarks::addPoint(QRectF& box, Vec3 p, double radius) const
{
    const ProjectedPoint q = project(p);
    if (q.visible)
        box |= QRectF(q.pos.x() - radius, q.pos.y() - radius, 2 * radius, 2 * radius);
}

QRectF NetworkLandmarks::towerBody() const
{
    const double S = m_model.cfg().landmarkScale;
    const double f = m_camera.focal;
    const Vec3 T = m_model.cfg().tower;
    QRectF box;
    for (const Vec3& corner : mastCorners(T, S))
        addPoint(box, corner, 1);
    for (int i = 0; i < 3; ++i) {
        const double half = (0.42 - 0.09 * i) / 2 * S;
        const Vec3 left{T.x - half, T.y + (1.0 + 0.3 * i) * S, T.z};
        const ProjectedPoint q = project(left);
        // The margin is the full pen width, though a stroke reaches only half of it to each side,
        // so the box errs on the large side.
        const double width = q.visible ? std::max(1.0, 0.03 * S * f / q.depth) : 1;
        addPoint(box, left, width);
        addPoint(box, {T.x + half, left.y, T.z}, width);
    }
    const Vec3 beacon = beaconOf(T, S);
    if (const ProjectedPoint b = project(beacon); b.visible)
        addPoint(box, beacon, 0.06 * S * f / b.depth + 1);
    return box;
}

QRectF NetworkLandmarks::satelliteBody() const
{
    const double S = m_model.cfg().landmarkScale;
    const double f = m_camera.focal;
    QRectF box;
    for (const SatelliteBox& part : satelliteBoxes()) {
        // A box in front of the camera projects to within the outline of its projected corners, so
        // the eight corners are enough to bound its faces.
        for (std::size_t b = 0; b < 8; ++b)
            addPoint(box, satellitePoint(boxCorner(part, b)), 1);
    }
    const Vec3 dish = satellitePoint({0, 0.26, 0});
    // The dish is drawn only 0.6 as high as it is wide; the box allows for the full radius both
    // ways.
    if (const ProjectedPoint d = project(dish); d.visible)
        addPoint(box, dish, 0.13 * S * f / d.depth + 1);
    return box;
}

// Covers the rings at any phase, but the satellite's body only as it is turned at this object's
// time.
QRectF NetworkLandmarks::bounds() const
{
    const double S = m_model.cfg().landmarkScale;
    QRectF box = towerBody() | satelliteBody();
    // Rings at their largest, in their plane around their centre.
    auto addRing = [&](Vec3 centre, double growth) {
        // This is the outer edge of a fully grown ring: drawRings() puts the centre line at 0.94·R
        // with a pen 0.12·R wide, and 0.94 + 0.06 = 1. For the tower it comes to 1.7·S.
        const double R = (0.2 + growth) * S;
        for (int k = 0; k < 16; ++k) {
            const double a = k * std::numbers::pi / 8;
            addPoint(box, {centre.x + R * std::cos(a), centre.y + R * std::sin(a), centre.z}, 1);
        }
    };
    addRing(beaconOf(m_model.cfg().tower, S), towerRingGrowth);
    addRing(m_model.cfg().satellite, satelliteRingGrowth);
    return box;
}

// Unlike the tower, the satellite has no early exit: faces out of view are dropped one by one, and
// the rings are drawn whatever becomes of the body.
QRectF NetworkLandmarks::drawSatellite(QPainter& painter) const
{
    const QRectF shown = shownArea(painter);
    QRectF painted;
    if (const QRectF body = satelliteBody(); body.intersects(shown)) {
        drawSatelliteBody(painter);
        painted = body;
    }
    return painted |
           drawRings(painter, shown, m_model.cfg().satellite, satelliteRingPeriod, satelliteRingGrowth, satelliteRed);
}

void NetworkLandmarks::drawSatelliteBody(QPainter& painter) const
{
    const double S = m_model.cfg().landmarkScale;
    const double f = m_camera.focal;

    // Three boxes of six faces fill this exactly; another box in satelliteBoxes() needs a larger
    // array, as n is not checked against its size.
    std::array<Quad, 18> quads;
    std::size_t n = 0;
    for (const SatelliteBox& box : satelliteBoxes()) {
        std::array<Vec3, 8> corners;
        for (std::size_t b = 0; b < 8; ++b)
            corners[b] = m_rotation(satellitePoint(boxCorner(box, b)));
        // Faces turned away are kept as well, because the colours are translucent and the far side
        // shows through.
        for (const auto& face : boxFaces) {
            Quad& quad = quads[n++];
            double zSum = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                quad.pts[k] = corners[std::size_t(face[k])];
                zSum += quad.pts[k].z;
            }
            quad.color = box.color;
            quad.depth = 0.25 * zSum;
        }
    }
    // Farthest first; a larger depth is nearer the camera.
    std::stable_sort(quads.begin(), quads.end(),
                     [](const auto& a, const auto& b) { return a.depth < b.depth; });
    painter.setPen(Qt::NoPen);
    for (const auto& quad : quads) {
        QPointF corners[4];
        bool visible = true;
        for (std::size_t k = 0; k < 4 && visible; ++k) {
            // The corners already hold the shared rotation, which the sort needed for its depths.
            // Going through project() here would apply it twice.
            const ProjectedPoint q = m_camera.project(quad.pts[k]);
            visible = q.visible;
            corners[k] = q.pos;
        }
        if (!visible)
            continue;
        painter.setBrush(quad.color);
        painter.drawPolygon(corners, 4);
    }

    // Painted after the sorted faces, so it lies over them whichever way the satellite is turned.
    // It has no outline because the pen is still off from the faces.
    if (const ProjectedPoint dish = project(satellitePoint({0, 0.26, 0})); dish.visible) {
        const double r = 0.13 * S * f / dish.depth;
        painter.setBrush(Palette::withAlpha(beaconColor, 0.8));
        painter.drawEllipse(dish.pos, r, 0.6 * r);
    }
}

QRectF NetworkLandmarks::drawRings(QPainter& painter, const QRectF& shown, Vec3 centre, double period,
                                   double growth, const QColor& color) const
{
    QRectF painted;
    const double S = m_model.cfg().landmarkScale;
    const ProjectedPoint c = project(centre);
    // With the centre out of view there is no depth to divide by, so the scale falls back to 1 and
    // the rings that can still be seen get a plain width.
    const double scale = c.visible ? m_camera.focal / c.depth : 1.0;
    painter.setBrush(Qt::NoBrush);
    // projectedCircle() is given the centre and both radius vectors already rotated, while the
    // fallback loop below passes unrotated points to project().
    const Vec3 c0 = m_rotation(centre);
    for (int k = 0; k < 3; ++k) {
        const double p = phaseFraction(k / 3.0 + m_t / period);
        // At time 0 the tower's rings have p = 0, 1/3 and 2/3, which gives radii of 0.2, 0.7 and
        // 1.2·S and opacities of 0.45, 0.3 and 0.15.
        const double R = (0.2 + growth * p) * S;
        const double width = std::max(1.0, 0.12 * R * scale);
        const double opacity = 0.45 * (1 - p);
        const QPen pen = BackdropSprites::strokePen(Palette::withAlpha(color, opacity), width);
        // The circle seen in perspective is an ellipse: stroked as one, it is
        // the exact outline and costs less than the polygon's joins, or than
        // scaling a picture of it. A ring partly behind the camera has no
        // ellipse and goes round its visible points.
        if (const auto ellipse = projectedCircle(m_camera, c0, m_rotation({0.94 * R, 0, 0}), m_rotation({0, 0.94 * R, 0}))) {
            // Stroking a ring costs the same shown or not.
            const double reach = ellipse->major + width;
            // A square on the longer half axis holds the ellipse at any angle, so the rotation
            // need not be worked into the test.
            const QRectF box(ellipse->centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
            if (!box.intersects(shown))
                continue;
            painted |= box;
            // The move and turn must be undone before the next ring, whose centre is again in
            // canvas units.
            painter.save();
            painter.setPen(pen);
            painter.translate(ellipse->centre);
            painter.rotate(ellipse->angle * 180 / std::numbers::pi);
            painter.drawEllipse(QPointF(0, 0), ellipse->major, ellipse->minor);
            painter.restore();
            continue;
        }
        const QPainterPath ring = projectedLoop(32, [&](double a) {
            return project({centre.x + 0.94 * R * std::cos(a), centre.y + 0.94 * R * std::sin(a), centre.z});
        });
        // The path's rectangle covers only the centre line, so it is widened to take in the
        // stroke.
        const QRectF box = ring.controlPointRect().adjusted(-width, -width, width, width);
        if (!box.intersects(shown))
            continue;
        painted |= box;
        painter.setPen(pen);
        painter.drawPath(ring);
    }
    return painted;
}
