/*
 * Splits an axis into equal category slots, finds the slot under a coordinate and picks which
 * slots get labels.
 */
#include "ui/charts/BandScale.h"

#include <algorithm>
#include <cmath>

double BandScale::slotWidth() const
{
    return count > 0 ? length / count : 0.0;
}

double BandScale::center(int index) const
{
    return start + (index + 0.5) * slotWidth();
}

std::optional<int> BandScale::indexAt(double position) const
{
    if (count <= 0 || length <= 0 || !(position >= start) || position > start + length)
        return std::nullopt;
    // With length 100 and 4 slots, position 100 floors to 4; the clamp returns slot 3.
    const int index = int(std::floor((position - start) / slotWidth()));
    return std::clamp(index, 0, count - 1);
}

int labelStride(int count, int desiredLabels)
{
    if (count <= 0 || desiredLabels <= 0)
        return 1;
    return std::max(1, (count + desiredLabels - 1) / desiredLabels);
}

QList<int> labelledIndices(int count, int stride)
{
    QList<int> indices;
    // A stride of 0 would never advance the loop.
    stride = std::max(1, stride);
    for (int i = 0; i < count; i += stride)
        indices.append(i);
    return indices;
}
