#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// A transparent picture of `pixels` at pixel ratio `dpr`, to paint into.
inline QImage blankPicture(QSize pixels, qreal dpr)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

// A picture of a card: the rounded rectangle of `size` (points) filled with a
// gradient from its top-left to its bottom-right corner, transparent outside.
QImage roundedCardPicture(QSizeF size, qreal dpr, qreal radius, const QGradientStops& stops);

// The rectangles (in the image's pixels) that hold every pixel of the picture
// with paint, side by side: columns with paint grouped into runs, each run
// cut to the rows it paints. Runs closer than a few pixels are joined, so a
// line of text stays one rectangle.
std::vector<QRect> paintedParts(const QImage& picture);

// Draws the parts of a picture at the painter's origin.
void drawParts(QPainter& painter, const QImage& picture, const std::vector<QRect>& parts);

// Qt's raster engine shares out a fill or blend of more than about a hundred
// spans among its worker threads; for the small, frequent repaints of a
// decoration, waking them costs more than it saves. Calls `paint()` with the
// painter clipped to bands of `area` small enough, so each stays on the
// painting thread. An image or a plain fill is one span a pixel line; an
// antialiased shape is several, and along a curve up to a dozen.
inline constexpr int bandLinesForImages = 64;
inline constexpr int bandLinesForShapes = 8;
template <typename Paint>
void paintInBands(QPainter& painter, const QRect& area, Paint&& paint, int pixelLines = bandLinesForImages)
{
    // The device's pixel lines, however the painter reaches it (a widget
    // rendered into a picture of another ratio, say).
    const QTransform& toDevice = painter.deviceTransform();
    const qreal scale = std::hypot(toDevice.m12(), toDevice.m22());
    const int rows = std::max(1, int(pixelLines / std::max(1.0, scale)));
    for (int top = area.top(); top <= area.bottom(); top += rows) {
        painter.save();
        painter.setClipRect(QRect(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top)),
                            Qt::IntersectClip);
        paint();
        painter.restore();
    }
}

// The four squares of `side` in the corners of `area`.
inline QRegion cornerSquares(const QRect& area, int side)
{
    const int right = area.right() + 1 - side, bottom = area.bottom() + 1 - side;
    return QRegion(area.left(), area.top(), side, side) + QRegion(right, area.top(), side, side) +
           QRegion(area.left(), bottom, side, side) + QRegion(right, bottom, side, side);
}

// Calls `paint()` to lay something on the picture of a rounded `surface`,
// opaque within its edge and corners, so that it covers the surface only:
// atop (taking the surface's coverage) along the edge and in the corners,
// plainly over within them, which gives the same picture several times
// quicker.
template <typename Paint>
void paintOnRoundedSurface(QPainter& painter, const QRect& surface, qreal cornerRadius, Paint&& paint)
{
    const QRegion inside =
        QRegion(surface.adjusted(1, 1, -1, -1)) - cornerSquares(surface, int(std::ceil(cornerRadius)));
    // Called within a band, most parts lie outside the clip: they are left out.
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF(surface);
    const auto lay = [&](const QRegion& area, QPainter::CompositionMode mode) {
        for (const QRect& part : area) {
            if (!clip.intersects(QRectF(part)))
                continue;
            painter.save();
            painter.setClipRect(part, Qt::IntersectClip);
            painter.setCompositionMode(mode);
            paint();
            painter.restore();
        }
    };
    lay(inside, QPainter::CompositionMode_SourceOver);
    lay(QRegion(surface) - inside, QPainter::CompositionMode_SourceAtop);
}

// A widget's picture kept between paints. Widgets over an animated backdrop
// are painted again on every frame of it; shaping text and drawing symbols
// anew each time would cost more than the backdrop itself. The picture is
// redrawn only when the key (everything the picture depends on, compared
// with ==), the size or the pixel ratio changed.
template <typename Key>
class PaintCache
{
public:
    // Draws the picture at the painter's origin, first painting it with
    // `paint(QPainter&)` on a transparent image when it is out of date.
    template <typename Paint>
    void draw(QPainter& painter, QSize size, qreal dpr, const Key& key, Paint&& paint)
    {
        const QSize pixels = (QSizeF(size) * dpr).toSize();
        if (pixels.isEmpty())
            return;
        // Text sized in points measures by the device's resolution.
        const int dotsPerMeter = painter.device() ? qRound(painter.device()->logicalDpiY() / 0.0254) : 0;
        if (m_image.size() != pixels || m_image.devicePixelRatio() != dpr || !(m_key == key) ||
            (dotsPerMeter > 0 && m_image.dotsPerMeterY() != dotsPerMeter)) {
            m_image = blankPicture(pixels, dpr);
            if (dotsPerMeter > 0) {
                m_image.setDotsPerMeterX(qRound(painter.device()->logicalDpiX() / 0.0254));
                m_image.setDotsPerMeterY(dotsPerMeter);
            }
            QPainter picture(&m_image);
            std::forward<Paint>(paint)(picture);
            picture.end();
            m_parts = paintedParts(m_image);
            m_key = key;
        }
        // Mostly empty pictures (a label, an icon and a chevron over the
        // backdrop) blend only where they paint.
        drawParts(painter, m_image, m_parts);
    }

    // Forgets the picture (after a change the key does not show).
    void clear() { m_image = QImage(); }

private:
    QImage m_image;
    std::vector<QRect> m_parts;
    Key m_key{};
};
