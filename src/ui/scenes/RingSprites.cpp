#include "ui/scenes/RingSprites.h"

#include "ui/scenes/BackdropSprites.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

std::optional<Matrix3> inverse(const Matrix3& m)
{
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    const double scale = std::abs(m[0][0]) + std::abs(m[1][1]) + std::abs(m[2][2]);
    if (!(std::abs(det) > 1e-12 * scale * scale * scale))
        return std::nullopt;
    const double k = 1 / det;
    return Matrix3{{{c00 * k, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k, (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k},
                    {c01 * k, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k, (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k},
                    {c02 * k, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k, (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k}}};
}

// Image pixels across a ring picture: the smallest of these that holds the
// ring at its size on screen (or the largest), so a picture is never drawn
// at less than half its size, which would lose the thin outline's smoothness.
constexpr int smallestSide = 64;
constexpr int largestSide = 256;

// Shapes (minor to major axis) are told apart in steps of 10 %: the picture
// of the nearest step is stretched to the exact shape, which leaves the
// outline where it belongs and changes only the stroke's width at the ends
// of the minor axis, by 5 % at most. Strokes (width to major axis) are told
// apart in steps of 5 %. Rings grow and turn on every frame, and perspective
// changes their shape as they grow: finer steps would make new pictures
// all the time.
const double shapeStep = std::log(1.10);
const double strokeStep = std::log(1.05);

} // namespace

std::optional<ScreenEllipse> projectedCircle(const ScenePerspective& camera, Vec3 centre, Vec3 u, Vec3 v)
{
    // Every point must be in front of the camera, as projection requires.
    const double nearest = camera.distance - centre.z - std::hypot(u.z, v.z);
    if (!(nearest > 0.1))
        return std::nullopt;

    // The homography from the circle's plane (unit circle) to canvas points
    // in homogeneous coordinates: column j is the image of basis vector j.
    const double f = camera.focal, cx = camera.width / 2, cy = camera.height / 2;
    auto column = [&](Vec3 q, double w) { return std::array<double, 3>{cx * w + f * q.x, cy * w - f * q.y, w}; };
    const auto cu = column(u, -u.z), cv = column(v, -v.z), c0 = column(centre, camera.distance - centre.z);
    const Matrix3 h{{{cu[0], cv[0], c0[0]}, {cu[1], cv[1], c0[1]}, {cu[2], cv[2], c0[2]}}};
    const auto n = inverse(h);
    if (!n)
        return std::nullopt;

    // The unit circle x² + y² - 1 = 0 carried to the canvas: Q = N^T diag(1, 1, -1) N.
    auto q = [&](int i, int j) {
        const auto& m = *n;
        return m[0][i] * m[0][j] + m[1][i] * m[1][j] - m[2][i] * m[2][j];
    };
    const double a = q(0, 0), b = q(0, 1), c = q(1, 1), d = q(0, 2), e = q(1, 2), g = q(2, 2);
    const double det = a * c - b * b;
    if (!(det > 0))
        return std::nullopt;
    const double x0 = (b * e - c * d) / det;
    const double y0 = (b * d - a * e) / det;
    const double rhs = -(g + d * x0 + e * y0);
    const double mean = (a + c) / 2;
    const double spread = std::hypot((a - c) / 2, b);
    const double small = mean - spread, large = mean + spread;
    if (!(small > 0) || !(rhs > 0))
        return std::nullopt;
    // The major axis runs along the eigenvector of the smaller eigenvalue.
    const double angle = 0.5 * std::atan2(2 * b, a - c) + std::numbers::pi / 2;
    return ScreenEllipse{{x0, y0}, std::sqrt(rhs / small), std::sqrt(rhs / large), angle};
}

void RingSprites::draw(QPainter& painter, const ScreenEllipse& ellipse, double width, const QColor& color,
                       double opacity)
{
    if (!(ellipse.major > 0) || !(opacity > 0))
        return;
    const QRgb rgb = color.rgb();
    const double ratio = std::clamp(ellipse.minor / ellipse.major, 1e-3, 1.0);
    const int shape = int(std::lround(std::log(ratio) / shapeStep));
    const double spriteRatio = std::min(1.0, std::exp(shape * shapeStep));
    const int stroke = int(std::lround(std::log(std::clamp(width / ellipse.major, 1e-3, 1.0)) / strokeStep));
    const double relativeStroke = std::exp(stroke * strokeStep);
    int side = smallestSide;
    while (side < largestSide && side < 2 * (ellipse.major * (1 + relativeStroke / 2) + 1))
        side *= 2;

    auto it = std::find_if(m_sprites.begin(), m_sprites.end(), [&](const Sprite& s) {
        return s.color == rgb && s.shape == shape && s.stroke == stroke && s.image.width() == side;
    });
    if (it == m_sprites.end()) {
        if (m_sprites.size() >= capacity)
            m_sprites.erase(std::min_element(m_sprites.begin(), m_sprites.end(),
                                             [](const Sprite& x, const Sprite& y) { return x.used < y.used; }));
        const double semiMajor = (side / 2.0 - 1) / (1 + relativeStroke / 2);
        // Only as tall as the ring: a flat ring drawn from a square picture
        // would sample mostly empty pixels.
        const double halfHeight = semiMajor * (spriteRatio + relativeStroke / 2) + 1;
        const int height = std::min(side, 2 * int(std::ceil(halfHeight)));
        QImage image(side, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(BackdropSprites::strokePen(QColor(rgb), relativeStroke * semiMajor));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(side / 2.0, height / 2.0), semiMajor, semiMajor * spriteRatio);
        p.end();
        m_sprites.push_back({rgb, shape, stroke, std::move(image), semiMajor, 0});
        it = m_sprites.end() - 1;
        ++m_made;
    }
    it->used = ++m_uses;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(painter.opacity() * opacity);
    painter.translate(ellipse.centre);
    painter.rotate(ellipse.angle * 180 / std::numbers::pi);
    const double scale = ellipse.major / it->semiMajor;
    painter.scale(scale, scale * ratio / spriteRatio);
    painter.drawImage(QPointF(-side / 2.0, -it->image.height() / 2.0), it->image);
    painter.restore();
}
