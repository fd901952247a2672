#include "ui/scenes/BackdropSprites.h"

#include "ui/kit/Palette.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace BackdropSprites {

QImage glow(const QColor& color, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0);
    QRadialGradient gradient(centre, side / 2.0);
    gradient.setColorAt(0, Palette::withAlpha(color, 0.95));
    gradient.setColorAt(0.45, Palette::withAlpha(color, 0.95));
    gradient.setColorAt(0.6, Palette::withAlpha(color, 0.3325));
    gradient.setColorAt(1, Palette::withAlpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(centre, side / 2.0, side / 2.0);
    return image;
}

QImage blurredDisc(int side, double radius, double sigma, const QColor& color)
{
    // Coverage of a blurred disc at distance r from its centre: the Gaussian
    // along x times the blurred chord height (an error function) along y,
    // integrated across the disc. Tabulated once, then looked up per pixel.
    const double half = side / 2.0;
    // Steps of an eighth of sigma across the disc: the blur is smooth at
    // that scale, and the coverage then differs from a far finer sum by under
    // one level in 255. A glow of the sign-in screen takes 86 steps, not 256.
    const int steps = std::clamp(int(std::ceil(16 * radius / sigma)), 32, 256);
    const int tableSize = int(std::ceil(half * std::numbers::sqrt2)) * 4 + 2;
    std::vector<double> table(std::size_t(tableSize), 0.0);
    const double dx = 2 * radius / steps;
    const double norm = 1 / (sigma * std::sqrt(2 * std::numbers::pi));
    // The chord's share does not depend on r: worked out once per step.
    std::vector<double> chordShare(static_cast<std::size_t>(steps));
    for (int k = 0; k < steps; ++k) {
        const double x = -radius + (k + 0.5) * dx;
        const double chord = std::sqrt(std::max(0.0, radius * radius - x * x));
        chordShare[std::size_t(k)] = std::erf(chord / (sigma * std::numbers::sqrt2)) * dx;
    }
    for (int i = 0; i < tableSize; ++i) {
        const double r = i / 4.0;
        double sum = 0;
        for (int k = 0; k < steps; ++k) {
            const double x = -radius + (k + 0.5) * dx;
            const double g = norm * std::exp(-(x - r) * (x - r) / (2 * sigma * sigma));
            sum += g * chordShare[std::size_t(k)];
        }
        table[std::size_t(i)] = std::clamp(sum, 0.0, 1.0);
    }

    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    const double alpha = color.alphaF();
    const double red = color.redF(), green = color.greenF(), blue = color.blueF();
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double r = std::hypot(x + 0.5 - half, y + 0.5 - half) * 4;
            const auto i = std::size_t(std::min(double(tableSize - 2), r));
            const double frac = std::min(1.0, r - double(i));
            const double a = alpha * (table[i] + (table[i + 1] - table[i]) * frac);
            line[x] = qRgba(int(std::lround(red * a * 255)), int(std::lround(green * a * 255)),
                            int(std::lround(blue * a * 255)), int(std::lround(a * 255)));
        }
    }
    return image;
}

const QPainterPath& unitChatGlyph()
{
    // The union is worked out on a large copy: path operations flatten curves
    // to a fixed tolerance, which would make a unit circle a polygon.
    static const QPainterPath glyph = [] {
        constexpr double big = 1000;
        QPainterPath bubble;
        bubble.addEllipse(QPointF(0, 0), big, big);
        QPainterPath tail;
        tail.addPolygon(QPolygonF({QPointF(-0.9 * big, 0.2 * big), QPointF(-0.15 * big, 0.95 * big),
                                   QPointF(-0.55 * big, 1.1 * big)}));
        tail.closeSubpath();
        return QTransform::fromScale(1 / big, 1 / big).map(bubble.united(tail));
    }();
    return glyph;
}

QPainterPath chatGlyph(double x, double y, double unit, double lift)
{
    QTransform transform;
    transform.translate(x, y - lift);
    transform.scale(unit, unit);
    return transform.map(unitChatGlyph());
}

QPen strokePen(const QColor& color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void strokeThinLines(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    const QPaintDevice* device = painter.device();
    const QTransform& world = painter.worldTransform();
    // A clip already set, or one a turned transform would make a path of,
    // stays as it is.
    if (!device || device->devType() != QInternal::Image || painter.hasClipping() ||
        world.type() > QTransform::TxScale || !world.isInvertible()) {
        painter.strokePath(path, pen);
        return;
    }
    const qreal dpr = device->devicePixelRatioF();
    painter.save();
    // The whole image: clips nothing away.
    painter.setClipRect(world.inverted().mapRect(QRectF(0, 0, device->width() / dpr, device->height() / dpr)));
    painter.strokePath(path, pen);
    painter.restore();
}

} // namespace BackdropSprites
