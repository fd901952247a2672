/*
 * Computes tile positions by arithmetic alone. forWidth() fixes the columns and the exact tile
 * width, from which the other methods derive rectangles, hits and heights.
 */
#include "ui/blocks/AdaptiveGrid.h"

#include <algorithm>
#include <cmath>

AdaptiveGrid AdaptiveGrid::forWidth(int width, int minimumTileWidth, int tileHeight, int spacing)
{
    AdaptiveGrid grid;
    grid.width = std::max(width, 0);
    grid.tileHeight = tileHeight;
    grid.spacing = spacing;
    // The last column needs no spacing after it, so one is added to the width: 500 with tiles of
    // 150 and spacing 10 gives 510 / 160 = 3 columns, each (500 - 20) / 3 = 160 wide.
    grid.columns = std::max(1, (grid.width + spacing) / (minimumTileWidth + spacing));
    grid.tileWidth = std::max(0.0, qreal(grid.width - spacing * (grid.columns - 1)) / grid.columns);
    return grid;
}

QRect AdaptiveGrid::tileRect(int index) const
{
    const int column = index % columns;
    const int row = index / columns;
    // Edges rounded from the exact positions, so that every gap is as wide
    // as the spacing give or take a point and the last tile ends at the edge.
    const int left = int(std::lround(column * (tileWidth + spacing)));
    const int right = int(std::lround(column * (tileWidth + spacing) + tileWidth));
    return QRect(left, row * (tileHeight + spacing), right - left, tileHeight);
}

int AdaptiveGrid::indexAt(const QPoint& point, int count) const
{
    if (point.x() < 0 || point.y() < 0 || tileWidth <= 0)
        return -1;
    const int row = point.y() / (tileHeight + spacing);
    const int column = std::min(columns - 1, int(point.x() / (tileWidth + spacing)));
    const int index = row * columns + column;
    // The divisions count a gap as part of the tile before it; the rectangle test rejects it.
    if (index >= count || !tileRect(index).contains(point))
        return -1;
    return index;
}

int AdaptiveGrid::rows(int count) const
{
    // Rounds up: 7 tiles in 3 columns take (7 + 2) / 3 = 3 rows.
    return count <= 0 ? 0 : (count + columns - 1) / columns;
}

int AdaptiveGrid::height(int count) const
{
    const int r = rows(count);
    return r == 0 ? 0 : r * tileHeight + (r - 1) * spacing;
}
