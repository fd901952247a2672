/*
 * Measures and paints a tooltip card, with size() and paint() walking through the same vertical
 * steps so that a rectangle of the measured size holds what is drawn. Both build the same Fonts
 * from the style and share its row height, so a change to spacing in one has to be made in the
 * other. paint() lays down shadow, card, border and then content, and can keep the blurred shadow
 * in the caller's ShadowCache between calls.
 */
#include "ui/charts/ChartTooltip.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/SoftShadow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal swatchSize = 8;
constexpr qreal swatchRadius = 2;

struct Fonts
{
    // The fonts are declared before the metrics because members are initialised in declaration
    // order and each metrics object is built from its font.
    QFont title;
    QFont label;
    QFont value;
    QFontMetricsF titleMetrics;
    QFontMetricsF labelMetrics;
    QFontMetricsF valueMetrics;

    explicit Fonts(const ChartTooltip::Style& style)
        : title(uiFont(style.titleSize, style.titleWeight)), label(uiFont(style.textSize)),
          value(uiFont(style.textSize, style.valueWeight)), titleMetrics(title), labelMetrics(label),
          valueMetrics(value)
    {
    }

    // The swatch counts too, so with a very small font it still does not spill into the next row.
    qreal rowHeight() const { return std::max({labelMetrics.height(), valueMetrics.height(), swatchSize}); }

    qreal rowWidth(const ChartTooltip::Row& row, const ChartTooltip::Style& style) const
    {
        qreal width = labelMetrics.horizontalAdvance(row.label);
        if (row.swatch)
            width += swatchSize + style.itemSpacing;
        // An empty value takes no gap either, matching the early return in paintRow().
        if (!row.value.isEmpty())
            width += style.itemSpacing + valueMetrics.horizontalAdvance(row.value);
        return width;
    }
};

void paintRow(QPainter& painter, const ChartTooltip::Row& row, qreal left, qreal right, qreal top,
              const Fonts& fonts, const ChartTooltip::Style& style)
{
    const qreal height = fonts.rowHeight();
    qreal x = left;
    if (row.swatch) {
        QPainterPath swatch;
        swatch.addRoundedRect(QRectF(x, top + (height - swatchSize) / 2, swatchSize, swatchSize), swatchRadius,
                              swatchRadius);
        painter.fillPath(swatch, *row.swatch);
        x += swatchSize + style.itemSpacing;
    }
    painter.setFont(fonts.label);
    painter.setPen(row.labelColor);
    const qreal labelWidth = fonts.labelMetrics.horizontalAdvance(row.label);
    painter.drawText(QRectF(x, top, labelWidth + 1, height), Qt::AlignLeft | Qt::AlignVCenter, row.label);
    if (row.value.isEmpty())
        return;
    painter.setFont(fonts.value);
    painter.setPen(row.valueColor);
    const qreal valueWidth = fonts.valueMetrics.horizontalAdvance(row.value);
    // With a right edge of 190 and a value 30 wide, the trailing form starts at 160 whatever the
    // label; otherwise the value follows the label by itemSpacing.
    const qreal valueLeft = style.valueAtTrailingEdge ? right - valueWidth : x + labelWidth + style.itemSpacing;
    painter.drawText(QRectF(valueLeft, top, valueWidth + 1, height), Qt::AlignLeft | Qt::AlignVCenter, row.value);
}

} // namespace

QSizeF ChartTooltip::size(const Style& style) const
{
    const Fonts fonts(style);
    qreal width = fonts.titleMetrics.horizontalAdvance(title);
    qreal height = fonts.titleMetrics.height() + style.titleGap;
    for (const Row& row : rows) {
        width = std::max(width, fonts.rowWidth(row, style));
        height += style.lineSpacing + fonts.rowHeight();
    }
    if (total) {
        width = std::max(width, fonts.rowWidth(*total, style));
        // Space above the rule, the rule itself and space below it: with the default style 4 + 6 +
        // 1 + 4 = 15, on top of the row's height.
        height += style.lineSpacing + 2 * style.dividerPadding + 1 + style.lineSpacing + fonts.rowHeight();
    }
    // The padding is taken off here and added back below, so a fixedWidth of 180 gives a card 180
    // wide whatever the content measured.
    if (style.fixedWidth > 0)
        width = style.fixedWidth - 2 * style.paddingX;
    return QSizeF(std::ceil(width + 2 * style.paddingX), std::ceil(height + 2 * style.paddingY));
}

void ChartTooltip::paint(QPainter& painter, const QRectF& rect, const Style& style, ShadowCache* cache) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(rect, style.cornerRadius, style.cornerRadius);
    const QPointF offset(0, style.shadowOffsetY);
    if (cache) {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // Only size and pixel ratio are compared, so one cache has to stay with one set of shadow
        // and corner values.
        if (cache->size != rect.size() || cache->ratio != ratio) {
            // The shadow of a card of this size, drawn once into an image with room for the blur.
            const qreal margin = softShadowReach(style.shadowBlur) + std::abs(style.shadowOffsetY);
            const QSizeF extent = rect.size() + QSizeF(2 * margin, 2 * margin);
            // Allocated in device pixels but painted in logical units: a 100 by 50 card with a
            // margin of 10 at ratio 2 needs 240 by 140 pixels.
            cache->image = QImage((extent * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            cache->image.setDevicePixelRatio(ratio);
            cache->image.fill(Qt::transparent);
            QPainter p(&cache->image);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(QPointF(margin, margin), rect.size()), style.cornerRadius, style.cornerRadius);
            paintSoftShadow(p, shape, style.shadowColor, style.shadowBlur, offset);
            cache->size = rect.size();
            cache->ratio = ratio;
            cache->margin = margin;
        }
        painter.drawImage(rect.topLeft() - QPointF(cache->margin, cache->margin), cache->image);
    } else {
        paintSoftShadow(painter, card, style.shadowColor, style.shadowBlur, offset);
    }
    painter.fillPath(card, Qt::white);
    QPainterPath border;
    // Half a unit inwards, the 1-wide stroke covers the card's outermost unit instead of
    // straddling its edge.
    border.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), style.cornerRadius, style.cornerRadius);
    painter.strokePath(border, QPen(Palette::slate200, 1));

    const Fonts fonts(style);
    const qreal left = rect.left() + style.paddingX;
    const qreal right = rect.right() - style.paddingX;
    qreal y = rect.top() + style.paddingY;
    painter.setFont(fonts.title);
    painter.setPen(style.titleColor);
    // Elided because fixedWidth can leave less room than the title needs.
    painter.drawText(QRectF(left, y, right - left, fonts.titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     fonts.titleMetrics.elidedText(title, Qt::ElideRight, right - left));
    y += fonts.titleMetrics.height() + style.titleGap;
    for (const Row& row : rows) {
        y += style.lineSpacing;
        paintRow(painter, row, left, right, y, fonts, style);
        y += fonts.rowHeight();
    }
    if (total) {
        y += style.lineSpacing + style.dividerPadding;
        painter.fillRect(QRectF(left, y, right - left, 1), Palette::slate200);
        y += 1 + style.dividerPadding + style.lineSpacing;
        paintRow(painter, *total, left, right, y, fonts, style);
    }
    painter.restore();
}
