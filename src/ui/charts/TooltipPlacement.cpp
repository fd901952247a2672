/*
 * Works out the tooltip's position for the chosen side, then clamps it into the bounds, which take
 * precedence over the gap.
 */
#include "ui/charts/TooltipPlacement.h"

#include <algorithm>

QRectF placeTooltip(const QSizeF& size, double ruleX, double plotTop, TooltipSide side, double gap,
                    const QRectF& bounds)
{
    double x = 0;
    double y = plotTop;
    switch (side) {
    case TooltipSide::Above:
        x = ruleX - size.width() / 2;
        y = plotTop - gap - size.height();
        break;
    case TooltipSide::Trailing:
        x = ruleX + gap;
        break;
    case TooltipSide::Leading:
        x = ruleX - gap - size.width();
        break;
    }
    // max after min: an oversized tooltip sticks to the leading and top edges.
    x = std::max(bounds.left(), std::min(x, bounds.right() - size.width()));
    // With bounds from 0 to 300, a trailing tooltip 80 wide at rule 250 and gap 8 moves from 258
    // to 220 and covers the rule.
    y = std::max(bounds.top(), std::min(y, bounds.bottom() - size.height()));
    return QRectF(QPointF(x, y), size);
}
