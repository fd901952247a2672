#include "ui/kit/SoftShadow.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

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
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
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
    shadow.setDevicePixelRatio(ratio);
    painter.drawImage(area.topLeft() + offset, shadow);
}
