/*
 * Builds the sphere's geometry in one constructor pass: shells by splitting the faces of an
 * icosahedron, then orbits and dust from one seeded random sequence. The shells draw no random
 * numbers, but the orbits and the dust share the generator, so an added, dropped or reordered draw
 * changes everything after it. Only the tech style gets an inner shell; the other leaves it empty.
 */
#include "ui/scenes/CoreModel.h"

#include "ui/scenes/Mulberry32.h"
#include "ui/kit/Palette.h"

#include <array>
#include <cmath>
#include <numbers>
#include <set>

namespace {

constexpr std::uint32_t coreSeed = 7;

using Face = std::array<int, 3>;

// Keeps the direction and sets the length; v must not be the zero vector, since its length
// divides.
Vec3 onSphere(Vec3 v, double radius)
{
    return v * (radius / v.length());
}

} // namespace

CoreModel::Icosphere CoreModel::icosphere(int subdivisions, double radius)
{
    constexpr double phi = 1.618033988749895;
    Icosphere sphere;
    for (Vec3 v : {Vec3{-1, phi, 0}, Vec3{1, phi, 0}, Vec3{-1, -phi, 0}, Vec3{1, -phi, 0},
                   Vec3{0, -1, phi}, Vec3{0, 1, phi}, Vec3{0, -1, -phi}, Vec3{0, 1, -phi},
                   Vec3{phi, 0, -1}, Vec3{phi, 0, 1}, Vec3{-phi, 0, -1}, Vec3{-phi, 0, 1}})
        sphere.verts.push_back(onSphere(v, radius));

    // The numbers index the corners in the order they were pushed above, so the two lists must
    // change together.
    std::vector<Face> faces{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};

    for (int pass = 0; pass < subdivisions; ++pass) {
        // Neighbouring faces share a split edge through this cache, so no vertex is doubled: the
        // first pass turns 12 vertices and 30 edges into 42 vertices. Later passes split new,
        // shorter edges and need no older entries.
        std::map<Line, int> cache;
        std::vector<Face> next;
        next.reserve(faces.size() * 4);
        for (const auto& [a, b, c] : faces) {
            const int ab = midpoint(a, b, sphere.verts, cache, radius);
            const int bc = midpoint(b, c, sphere.verts, cache, radius);
            const int ca = midpoint(c, a, sphere.verts, cache, radius);
            // Three corner triangles and the middle one, all wound the same way as the parent
            // face.
            next.push_back({a, ab, ca});
            next.push_back({b, bc, ab});
            next.push_back({c, ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }

    // Each edge once, in the direction of the face where it first appears.
    std::set<Line> seen;
    for (const auto& f : faces) {
        for (int k = 0; k < 3; ++k) {
            const int p = f[std::size_t(k)], q = f[std::size_t((k + 1) % 3)];
            if (seen.insert({std::min(p, q), std::max(p, q)}).second)
                sphere.lines.emplace_back(p, q);
        }
    }
    return sphere;
}

int CoreModel::midpoint(int a, int b, std::vector<Vec3>& verts, std::map<Line, int>& cache,
                        double radius)
{
    const Line key{std::min(a, b), std::max(a, b)};
    if (const auto hit = cache.find(key); hit != cache.end())
        return hit->second;
    // The middle of the straight chord lies inside the sphere and is pushed out to the radius.
    // Opposite points would give a zero vector, so a and b must not be antipodal.
    const Vec3 mid = (verts[std::size_t(a)] + verts[std::size_t(b)]) * 0.5;
    verts.push_back(onSphere(mid, radius));
    const int index = int(verts.size()) - 1;
    cache.emplace(key, index);
    return index;
}

CoreModel::CoreModel(Style style) : m_style(style)
{
    const bool tech = style == Style::tech;
    Mulberry32 rng(coreSeed);

    m_outer = icosphere(1, tech ? 1.6 : 1.5);
    if (tech)
        m_inner = icosphere(0, 0.9);

    const std::vector<QColor> palette =
        tech ? std::vector<QColor>{Palette::indigo500, QColor(0xF59E0B)}
             : std::vector<QColor>{QColor(0x25D366), QColor(0x128C7E), QColor(0x34B7F1)};
    const int orbitCount = tech ? 8 : 6;
    for (int i = 0; i < orbitCount; ++i) {
        const double u1 = rng.next(), u2 = rng.next(), u3 = rng.next();
        Orbit orbit;
        orbit.speed = tech ? 0.15 + 0.25 * u1 : 0.12 + 0.2 * u1;
        // Between a quarter turn one way and a quarter turn the other.
        orbit.tilt = (u2 - 0.5) * std::numbers::pi;
        orbit.phase = 2 * std::numbers::pi * u3;
        orbit.radius = tech ? 2.6 + 0.35 * (i % 3) : 2.5 + 0.4 * (i % 3);
        // Radii repeat every three orbits. With the three-colour palette each colour therefore
        // keeps one radius, while the two tech colours alternate across the radii.
        orbit.color = palette[std::size_t(i) % palette.size()];
        m_orbits.push_back(orbit);
    }

    // A shell-shaped cloud of radius 4.5 to 7.5 centred behind the core.
    const int dustCount = tech ? 120 : 100;
    m_dust.reserve(std::size_t(dustCount));
    for (int i = 0; i < dustCount; ++i) {
        // Separate statements fix the order of the three draws; inside one expression it could
        // vary between compilers.
        const double r = 4.5 + 3 * rng.next();
        const double theta = 2 * std::numbers::pi * rng.next();
        // The arc cosine spreads directions evenly over the sphere; a uniform angle would crowd
        // points at the poles.
        const double phi = std::acos(2 * rng.next() - 1);
        m_dust.push_back({r * std::sin(phi) * std::cos(theta), r * std::sin(phi) * std::sin(theta),
                          r * std::cos(phi) - 2});
    }
}
