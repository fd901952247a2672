#pragma once

#include <QPoint>
#include <QRect>

// Where tiles stand in a grid of adaptive columns: as many columns of at
// least `minimumTileWidth` as fit the width with `spacing` between them,
// widened together to fill it; rows of one height, `spacing` apart. Tiles
// are placed left to right, then top to bottom.
struct AdaptiveGrid
{
    int width = 0;
    int columns = 1;
    qreal tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;

    // At least one column, even when the width is below the minimum.
    static AdaptiveGrid forWidth(int width, int minimumTileWidth, int tileHeight, int spacing);

    QRect tileRect(int index) const;
    // The tile under `point`, or -1 (a gap, or past the last of `count`).
    int indexAt(const QPoint& point, int count) const;
    // Rows needed for `count` tiles, and their height with the spacing between.
    int rows(int count) const;
    int height(int count) const;
};
