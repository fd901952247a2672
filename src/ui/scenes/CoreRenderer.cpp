/*
 * Paints one frame back to front: dust, the line shells, the pulse rings of one style, then the
 * orbiting markers sorted by depth. paint() derives one camera from the canvas and one rotation
 * from the model's wobble and sends each layer through both, so the layers lean together. The
 * helpers turn scene points into paths on the painter, while m_projected and m_markers are scratch
 * lists refilled on use. Between frames only the model's wobble carries over; the rest follows
 * from t.
 */
#include "ui/scenes/CoreRenderer.h"

#include "ui/scenes/BackdropSprites.h"
#include "ui/kit/Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

QColor mainColor(CoreStyle style)
{
    return style == CoreStyle::tech ? Palette::indigo500 : QColor(0x25D366);
}

QColor dustColor(CoreStyle style)
{
    return style == CoreStyle::tech ? Palette::indigo200 : QColor(0xBBF7D0);
}

// The corners of a pulse ring's outline.
constexpr int ringCorners = 40;

} // namespace

ScenePerspective CoreRenderer::camera(QSizeF size)
{
    // The focal length makes half the canvas height fill half the field of view, so it scales with
    // the height alone: 600 high gives 300 / 0.4663, about 643.
    return {size.width(), size.height(), 7.5, (size.height() / 2) / halfFieldTan};
}

void CoreRenderer::sortByDepth(std::vector<Marker>& markers)
{
    std::stable_sort(markers.begin(), markers.end(),
                     [](const Marker& a, const Marker& b) { return a.z < b.z; });
}

void CoreRenderer::paint(QPainter& painter, QSizeF size, double t, CoreModel& model)
{
    const double h = size.height();
    // The negated test also catches a NaN size. Returning here, before the easing, leaves the
    // model's wobble untouched.
    if (!(size.width() > 1 && h > 1))
        return;
    // Each call goes a twentieth of the way to a slowly swinging target, so the easing counts
    // frames, not time: painting the same t twice moves the model twice. At t = 0 the target of
    // rotY is 0.1, so from 0 it goes to 0.005.
    model.rotX += (0.08 * std::sin(0.3 * t) - model.rotX) * 0.05;
    model.rotY += (0.1 * std::cos(0.25 * t) - model.rotY) * 0.05;
    const ScenePerspective cam = camera(size);
    const Rotation3D whole(model.rotX, model.rotY, 0);
    const CoreStyle style = model.style();
    const QColor main = mainColor(style);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // Dust drifts slowly about the vertical axis.
    const Rotation3D drift(0, 0.02 * t, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::withAlpha(dustColor(style), 0.5));
    for (const Vec3& d : model.dust()) {
        const ProjectedPoint q = cam.project(whole(drift(d)));
        if (!q.visible)
            continue;
        // The floor keeps distant grains from vanishing. At h = 600 a grain at depth 7.5 has
        // radius 1, and beyond depth 12.5 the floor of 0.6 holds.
        const double r = std::max(0.6, 0.0125 * h / q.depth);
        painter.drawEllipse(q.pos, r, r);
    }

    drawShell(painter, cam, model.verts(), model.lines(), Rotation3D(0.05 * t, 0.15 * t, 0), whole,
              Palette::withAlpha(main, 0.55));
    // The inner shell's negative y angle turns it against the outer one. In both, the spin comes
    // before the whole rotation, so a shell turns about its own axes and then leans with the
    // scene.
    if (style == CoreStyle::tech)
        drawShell(painter, cam, model.innerVerts(), model.innerLines(), Rotation3D(0, -0.25 * t, 0.1 * t),
                  whole, Palette::withAlpha(QColor(0xF59E0B), 0.6));

    if (style == CoreStyle::whatsapp) {
        for (int k = 0; k < 3; ++k) {
            // The rings run a third of a cycle apart. As p goes from 0 to 1, rho grows from 0.3 to
            // 2.7 and the opacity falls from 0.4 to 0, so a ring has faded out by the time it
            // starts again small.
            const double p = phaseFraction(k / 3.0 + t / 2.8);
            const double rho = 0.3 + 2.4 * p;
            auto corner = [&](double a) {
                return cam.project(whole({0.93 * rho * std::cos(a), 0.93 * rho * std::sin(a), 0}));
            };
            const QColor color = Palette::withAlpha(main, std::max(0.0, 0.4 * (1 - p)));
            // The corners lie at 0.93 rho and half the width is 0.07 rho, which puts the band's
            // outer edge at rho. One width, taken at distance 7.5, serves the whole ring.
            const double width = std::max(1.0, 0.14 * rho * cam.focal / 7.5);
            QPolygonF corners;
            corners.reserve(ringCorners);
            for (int j = 0; j < ringCorners; ++j) {
                if (const ProjectedPoint q = corner(j * 2 * std::numbers::pi / ringCorners); q.visible)
                    corners.append(q.pos);
            }
            // A band needs the full set of corners, since a missing one would let its neighbours
            // be joined straight across. An incomplete ring, or one ringBand() turns down, is
            // stroked instead.
            if (const QPainterPath band = corners.size() == ringCorners ? ringBand(corners, width) : QPainterPath();
                !band.isEmpty()) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(color);
                painter.drawPath(band);
            } else {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(BackdropSprites::strokePen(color, width));
                painter.drawPath(projectedLoop(ringCorners, corner));
            }
        }
    }

    m_markers.clear();
    for (const CoreModel::Orbit& orbit : model.orbits()) {
        const double a = orbit.speed * t + orbit.phase;
        const Vec3 q = whole(rotate3D({orbit.radius * std::cos(a), orbit.radius * std::sin(a), 0},
                                      orbit.tilt, 0, 0));
        const ProjectedPoint p = cam.project(q);
        // The scale is points per scene unit at the marker's own depth and sets its drawn size.
        // The rotated z is kept only for sorting, so that nearer markers are painted over farther
        // ones.
        if (p.visible)
            m_markers.push_back({p.pos, cam.focal / p.depth, q.z, orbit.color});
    }
    sortByDepth(m_markers);
    for (const Marker& marker : m_markers)
        drawMarker(painter, marker, style, t);
    painter.restore();
}

// Moves each corner outwards and inwards along the mean direction of its two sides' normals,
// giving two polygons with the band between them.
QPainterPath CoreRenderer::ringBand(const QPolygonF& corners, double width)
{
    // Narrow rings cost little to stroke, and there the stroke's overlapping
    // pieces at the inner corners cover a share of the band that shows.
    const qsizetype n = corners.size();
    if (n < 3 || !(width >= minBandWidth))
        return {};
    auto normal = [](QPointF from, QPointF to) {
        const QPointF d = to - from;
        const double length = std::hypot(d.x(), d.y());
        // Coinciding corners give a zero normal instead of a division by zero. The second of the
        // pair then gets a cosine of 0, and the whole band comes back empty.
        return length > 0 ? QPointF(d.y() / length, -d.x() / length) : QPointF();
    };
    QPolygonF outer(n), inner(n);
    for (qsizetype j = 0; j < n; ++j) {
        const QPointF here = corners[j];
        const QPointF before = normal(corners[(j + n - 1) % n], here);
        const QPointF after = normal(here, corners[(j + 1) % n]);
        const QPointF mid = before + after;
        const double length = std::hypot(mid.x(), mid.y());
        const double cosine = length > 0 ? QPointF::dotProduct(before, mid / length) : 0;
        // Past the pen's miter limit (2) a stroke would bevel the corner.
        if (!(cosine > 0.5))
            return {};
        // The cosine is that of half the turn at the corner, and dividing by it keeps the sides at
        // full width. With 40 even corners the turn is 9°, so a width of 10 gives a reach of 5 /
        // cos 4.5°, about 5.02.
        const QPointF reach = mid / length * (width / 2 / cosine);
        outer[j] = here + reach;
        inner[j] = here - reach;
    }
    QPainterPath band;
    // Both polygons run the same way round, so a winding fill would fill the middle too; odd-even
    // leaves it open.
    band.setFillRule(Qt::OddEvenFill);
    band.addPolygon(outer);
    band.closeSubpath();
    band.addPolygon(inner);
    band.closeSubpath();
    return band;
}

void CoreRenderer::drawShell(QPainter& painter, const ScenePerspective& cam,
                             const std::vector<Vec3>& verts, const std::vector<CoreModel::Line>& lines,
                             const Rotation3D& spin, const Rotation3D& whole, const QColor& color)
{
    // Vertices are projected once and then looked up by index, as lines can share them. The next
    // shell overwrites the list.
    m_projected.resize(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i)
        m_projected[i] = cam.project(whole(spin(verts[i])));
    QPainterPath path;
    for (const auto& [a, b] : lines) {
        const ProjectedPoint& pa = m_projected[std::size_t(a)];
        const ProjectedPoint& pb = m_projected[std::size_t(b)];
        // A line with one end out of view is dropped whole, not clipped.
        if (pa.visible && pb.visible) {
            path.moveTo(pa.pos);
            path.lineTo(pb.pos);
        }
    }
    BackdropSprites::strokeThinLines(painter, path, BackdropSprites::strokePen(color, 1));
}

void CoreRenderer::drawMarker(QPainter& painter, const Marker& marker, CoreStyle style, double t)
{
    if (style == CoreStyle::tech) {
        // Half the side of the square: a scale of 80 gives 5.6. The square turns one radian per
        // unit of t, inside save and restore so that the next marker starts unrotated.
        const double h = 0.07 * marker.scale;
        painter.save();
        painter.translate(marker.pos);
        painter.rotate(qRadiansToDegrees(t));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::withAlpha(marker.color, 0.85));
        painter.drawRoundedRect(QRectF(-h, -h, 2 * h, 2 * h), 0.15 * h, 0.15 * h);
        painter.restore();
        return;
    }
    // The disc, its outline and the glyph are all fractions of D and keep their proportions at any
    // depth: a scale of 80 gives D = 40, a radius of 18.4 and an outline of 1.2.
    const double D = 0.5 * marker.scale;
    const double radius = 0.46 * D;
    painter.setPen(Qt::NoPen);
    painter.setBrush(marker.color);
    painter.drawEllipse(marker.pos, radius, radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(BackdropSprites::strokePen(Palette::withAlpha(Qt::white, 0.8), std::max(1.0, 0.03 * D)));
    painter.drawEllipse(marker.pos, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(BackdropSprites::chatGlyph(marker.pos.x(), marker.pos.y(), 0.22 * D, 0.04 * D));
}
