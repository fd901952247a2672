#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

// An opaque dark gradient like the coming-soon hero's, of `size` points at
// `dpr`: what widgets over an animated backdrop are painted onto.
inline QImage heroSurface(QSize size, qreal dpr)
{
    QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0x0B1220));
    gradient.setColorAt(0.5, QColor(0x10403A));
    gradient.setColorAt(1, QColor(0x1E1B4B));
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);
    return image;
}

// The largest difference of any channel of any pixel of two pictures; 256
// when their sizes differ.
inline int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
        }
    }
    return largest;
}
