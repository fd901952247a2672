#pragma once

#include "ui/kit/Palette.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

// The card a chart shows for the hovered category: a title, one row per
// series (an optional colour swatch, a label and a value) and an optional
// total row under a divider. Its look varies between charts, so the style
// carries every size; the defaults are the compact tooltip of a single series.
struct ChartTooltip
{
    struct Row
    {
        std::optional<QColor> swatch;
        QString label;
        QString value;
        QColor labelColor = Palette::slate500;
        QColor valueColor = Palette::slate900;

        friend bool operator==(const Row&, const Row&) = default;
    };

    struct Style
    {
        qreal titleSize = 11;
        QFont::Weight titleWeight = QFont::Bold;
        QColor titleColor = Palette::slate900;
        qreal titleGap = 0;            // extra space under the title
        qreal textSize = 11;
        QFont::Weight valueWeight = QFont::DemiBold;
        qreal lineSpacing = 4;         // between title and rows
        qreal itemSpacing = 6;         // between swatch, label and value
        bool valueAtTrailingEdge = false;  // a flexible space before the value
        qreal dividerPadding = 3;
        qreal paddingX = 10;
        qreal paddingY = 7;
        qreal fixedWidth = 0;          // 0: as wide as the content
        qreal cornerRadius = 9;
        QColor shadowColor = QColor(0, 0, 0, 20);
        qreal shadowBlur = 6;
        qreal shadowOffsetY = 3;
    };

    // The blurred shadow of the last card size drawn, kept by the chart: a
    // blur per frame would cost more than the rest of the chart.
    struct ShadowCache
    {
        QImage image;
        QSizeF size;
        qreal ratio = 0;
        qreal margin = 0;
    };

    QString title;
    QList<Row> rows;
    std::optional<Row> total;

    QSizeF size(const Style& style) const;
    // Draws the card (shadow, white rounded rectangle, slate border, content) in `rect`.
    void paint(QPainter& painter, const QRectF& rect, const Style& style, ShadowCache* cache = nullptr) const;

    friend bool operator==(const ChartTooltip&, const ChartTooltip&) = default;
};
