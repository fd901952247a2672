#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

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

// The rectangles (in the image's pixels) that hold every pixel of the picture
// with paint, side by side: columns with paint grouped into runs, each run
// cut to the rows it paints. Runs closer than a few pixels are joined, so a
// line of text stays one rectangle.
std::vector<QRect> paintedParts(const QImage& picture);

// Draws the parts of a picture at the painter's origin.
void drawParts(QPainter& painter, const QImage& picture, const std::vector<QRect>& parts);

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
