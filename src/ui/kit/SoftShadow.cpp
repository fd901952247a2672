#include "ui/kit/SoftShadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace {

// Device pixels of blur radius from which a shadow is blurred at half the
// resolution.
constexpr qreal wideBlur = 16;

// One box-blur pass over the alpha channel, along rows (or columns).
void boxBlur(std::vector<float>& alpha, int width, int height, int radius, bool alongRows)
{
    if (radius < 1)
        return;
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    std::vector<float> line(length);
    const float scale = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return alongRows ? alpha[size_t(l) * width + i] : alpha[size_t(i) * width + l];
        };
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0.0f;
        for (int i = 0; i < length; ++i) {
            at(i) = sum * scale;
            const int out = i - radius;
            const int in = i + radius + 1;
            sum += (in < length ? line[in] : 0.0f) - (out >= 0 ? line[out] : 0.0f);
        }
    }
}

} // namespace

qreal softShadowReach(qreal blurRadius)
{
    return std::ceil(blurRadius * 1.5) + 2;
}

void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QColor& color,
                     qreal blurRadius, const QPointF& offset)
{
    if (shape.isEmpty() || color.alpha() == 0)
        return;
    const qreal deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A blur this wide leaves nothing finer than a few pixels: worked out at
    // half the resolution and drawn smoothly scaled, it comes within three
    // levels in 255 of the full one, at a quarter of the cost.
    const qreal ratio = blurRadius * deviceRatio >= wideBlur ? deviceRatio / 2 : deviceRatio;
    const qreal margin = softShadowReach(blurRadius);
    const QRectF area = shape.boundingRect().adjusted(-margin, -margin, margin, margin);
    const int width = int(std::ceil(area.width() * ratio));
    const int height = int(std::ceil(area.height() * ratio));
    if (width <= 0 || height <= 0)
        return;

    QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.translate(-area.topLeft());
        p.fillPath(shape, Qt::black);
    }

    std::vector<float> alpha(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[size_t(y) * width + x] = float(qAlpha(row[x]));
    }
    // Three box passes approximate a Gaussian; its sigma is taken as half the radius.
    const double sigma = blurRadius * ratio / 2.0;
    const int box = int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0));
    for (int i = 0; i < 3; ++i) {
        boxBlur(alpha, width, height, box, true);
        boxBlur(alpha, width, height, box, false);
    }

    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    const QColor c = color.toRgb();
    const int red = c.red(), green = c.green(), blue = c.blue();
    const float colorAlpha = float(c.alphaF());
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float a = alpha[size_t(y) * width + x] / 255.0f * colorAlpha;
            row[x] = qPremultiply(qRgba(red, green, blue, int(std::lround(a * 255.0f))));
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(area.topLeft() + offset, QSizeF(width, height) / ratio), shadow);
    painter.restore();
}

namespace {

// The side of the rounded square in the patch, in points.
qreal patchSide(qreal cornerRadius, qreal blurRadius)
{
    return 2 * (cornerRadius + softShadowReach(blurRadius)) + 1;
}

} // namespace

QImage roundedShadowPatch(qreal cornerRadius, const QColor& color, qreal blurRadius, qreal ratio)
{
    const qreal r = softShadowReach(blurRadius);
    const qreal side = patchSide(cornerRadius, blurRadius);
    QImage patch((QSizeF(side + 2 * r, side + 2 * r) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    patch.setDevicePixelRatio(ratio);
    patch.fill(Qt::transparent);
    QPainter p(&patch);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(r, r, side, side), cornerRadius, cornerRadius);
    paintSoftShadow(p, shape, color, blurRadius, QPointF(0, 0));
    p.end();
    return patch;
}

bool paintRoundedShadow(QPainter& painter, const QRectF& rect, qreal cornerRadius, const QColor& color,
                        qreal blurRadius, const QPointF& offset, QImage& patch)
{
    const qreal r = softShadowReach(blurRadius);
    const qreal core = cornerRadius + r;  // corner piece, measured from the shape's edge
    const qreal side = patchSide(cornerRadius, blurRadius);
    if (rect.width() < side || rect.height() < side)
        return false;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal extent = side + 2 * r;
    if (patch.size() != (QSizeF(extent, extent) * ratio).toSize() || patch.devicePixelRatio() != ratio)
        patch = roundedShadowPatch(cornerRadius, color, blurRadius, ratio);

    // Target and source edges: outer edge, end of the first corner piece,
    // start of the last one, outer edge (source in image pixels).
    const QRectF target = rect.translated(offset).adjusted(-r, -r, r, r);
    const qreal corner = r + core;
    const qreal xs[] = {target.left(), target.left() + corner, target.right() - corner, target.right()};
    const qreal ys[] = {target.top(), target.top() + corner, target.bottom() - corner, target.bottom()};
    const qreal src[] = {0, corner * ratio, (extent - corner) * ratio, extent * ratio};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            painter.drawImage(QRectF(QPointF(xs[col], ys[row]), QPointF(xs[col + 1], ys[row + 1])), patch,
                              QRectF(QPointF(src[col], src[row]), QPointF(src[col + 1], src[row + 1])));
    return true;
}
