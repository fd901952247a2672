#include "ui/kit/PaintCache.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace {

// Runs of painted columns closer than this are one part: a blend of a few
// empty pixels costs less than another draw.
constexpr int joinGap = 8;

} // namespace

QImage roundedCardPicture(QSizeF size, qreal dpr, qreal radius, const QGradientStops& stops)
{
    QImage picture = blankPicture((size * dpr).toSize(), dpr);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(QPointF(0, 0), size);
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    QLinearGradient gradient(card.topLeft(), card.bottomRight());
    gradient.setStops(stops);
    painter.fillPath(shape, gradient);
    return picture;
}

std::vector<QRect> paintedParts(const QImage& picture)
{
    std::vector<QRect> parts;
    const int w = picture.width(), h = picture.height();
    if (picture.format() != QImage::Format_ARGB32_Premultiplied) {
        if (w > 0 && h > 0)
            parts.emplace_back(0, 0, w, h);
        return parts;
    }
    // The first and last painted row of each column; first > last: none.
    std::vector<int> first(std::size_t(w), h), last(std::size_t(w), -1);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) != 0) {
                first[std::size_t(x)] = std::min(first[std::size_t(x)], y);
                last[std::size_t(x)] = y;
            }
        }
    }
    int x = 0;
    while (x < w) {
        if (last[std::size_t(x)] < 0) {
            ++x;
            continue;
        }
        int end = x, top = h, bottom = -1, gap = 0;
        for (int c = x; c < w && gap <= joinGap; ++c) {
            if (last[std::size_t(c)] < 0) {
                ++gap;
                continue;
            }
            gap = 0;
            end = c;
            top = std::min(top, first[std::size_t(c)]);
            bottom = std::max(bottom, last[std::size_t(c)]);
        }
        parts.emplace_back(QPoint(x, top), QPoint(end, bottom));
        x = end + 1;
    }
    return parts;
}

void drawParts(QPainter& painter, const QImage& picture, const std::vector<QRect>& parts)
{
    const qreal dpr = picture.devicePixelRatio();
    // A part must start on a whole point to land on the pixels it came from.
    if (dpr != std::floor(dpr)) {
        painter.drawImage(QPointF(0, 0), picture);
        return;
    }
    for (const QRect& part : parts)
        painter.drawImage(QPointF(part.topLeft()) / dpr, picture, part);
}
