#pragma once

#include <QRectF>
#include <QSizeF>

// Where a chart's tooltip stands against the rule that marks the hovered
// category.
enum class TooltipSide {
    Above,     // centred on the rule, above the plot's top edge
    Trailing,  // right of the rule, its top on the plot's top edge
    Leading,   // left of the rule, likewise
};

// The tooltip's rectangle: placed on `side` of the rule at `ruleX`, `gap`
// points from it (from the plot's top edge for Above), then moved back inside
// `bounds` horizontally and vertically; a tooltip larger than the bounds
// keeps its top-left corner in them.
QRectF placeTooltip(const QSizeF& size, double ruleX, double plotTop, TooltipSide side, double gap,
                    const QRectF& bounds);
