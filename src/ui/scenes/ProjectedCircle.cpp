#include "ui/scenes/ProjectedCircle.h"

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
