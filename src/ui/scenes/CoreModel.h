#pragma once

#include "ui/scenes/Vec3.h"

#include <QColor>

#include <map>
#include <utility>
#include <vector>

// The two styles of the core sphere backdrop.
enum class CoreStyle { whatsapp, tech };

// The geometry of one core sphere: geodesic shells, orbiting markers and a
// dust cloud, built from a fixed seed. Only the eased wobble changes later.
class CoreModel
{
public:
    using Style = CoreStyle;
    using Line = std::pair<int, int>;

    struct Orbit
    {
        double radius = 0;
        double speed = 0;
        double tilt = 0;
        double phase = 0;
        QColor color;
    };

    struct Icosphere
    {
        std::vector<Vec3> verts;
        std::vector<Line> lines;
    };

    explicit CoreModel(Style style);

    // A subdivided icosahedron on a sphere of the radius, with its unique edges.
    static Icosphere icosphere(int subdivisions, double radius);
    // The index of the vertex halfway between a and b on the sphere, appended
    // and cached (by the unordered pair) on first request.
    static int midpoint(int a, int b, std::vector<Vec3>& verts, std::map<Line, int>& cache,
                        double radius);

    Style style() const { return m_style; }
    const std::vector<Vec3>& verts() const { return m_outer.verts; }
    const std::vector<Line>& lines() const { return m_outer.lines; }
    const std::vector<Vec3>& innerVerts() const { return m_inner.verts; }
    const std::vector<Line>& innerLines() const { return m_inner.lines; }
    const std::vector<Orbit>& orbits() const { return m_orbits; }
    const std::vector<Vec3>& dust() const { return m_dust; }

    double rotX = 0;
    double rotY = 0;

private:
    Style m_style;
    Icosphere m_outer;
    Icosphere m_inner;
    std::vector<Orbit> m_orbits;
    std::vector<Vec3> m_dust;
};
