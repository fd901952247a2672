#pragma once

#include <cmath>

// A point in scene units: +x right, +y up, the camera on +z looking toward -z.
struct Vec3
{
    double x = 0;
    double y = 0;
    double z = 0;

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;

    double length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Rotates about z by rz, then about y by ry, then about x by rx, with the
// sines and cosines worked out once for the many points of one frame. Both
// backdrop scenes depend on exactly this order.
struct Rotation3D
{
    double cx = 1, sx = 0, cy = 1, sy = 0, cz = 1, sz = 0;

    Rotation3D() = default;
    Rotation3D(double rx, double ry, double rz)
        : cx(std::cos(rx)), sx(std::sin(rx)), cy(std::cos(ry)), sy(std::sin(ry)),
          cz(std::cos(rz)), sz(std::sin(rz))
    {
    }

    Vec3 operator()(Vec3 p) const
    {
        const double x1 = p.x * cz - p.y * sz;
        const double y1 = p.x * sz + p.y * cz;
        const double x2 = x1 * cy + p.z * sy;
        const double z1 = p.z * cy - x1 * sy;
        return {x2, y1 * cx - z1 * sx, z1 * cx + y1 * sx};
    }
};

// The same rotation for a single point.
inline Vec3 rotate3D(Vec3 p, double rx, double ry, double rz)
{
    return Rotation3D(rx, ry, rz)(p);
}
