#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QStringView>

class QPainter;
class QRawFont;

// Screens name their icons with the design's symbol names
// ("checkmark.circle.fill", "paperplane.fill"); these functions draw them from
// the bundled Material Icons font, in any colour and size.
//
// A symbol "at N points" is sized like text of N points: its glyph box is
// symbolBoxSize(N) wide and high, with the shape centred in it.

bool isKnownSymbol(QStringView name);
// The glyph of a name; an unknown name gets a visible fallback glyph.
char32_t symbolCodepoint(QStringView name);

qreal symbolBoxSize(qreal points);

// The outline of a symbol, centred on the origin.
QPainterPath symbolPath(QStringView name, qreal points);

// Draws the symbol centred in `rect`; heavier weights thicken the outline.
void drawSymbol(QPainter& painter, const QRectF& rect, QStringView name, const QColor& color,
                qreal points, QFont::Weight weight = QFont::Normal);

// A square image of symbolBoxSize(points); a ratio of 0 takes the application's.
QPixmap symbolPixmap(QStringView name, const QColor& color, qreal points,
                     QFont::Weight weight = QFont::Normal, qreal devicePixelRatio = 0);
QIcon symbolIcon(QStringView name, const QColor& color, qreal points,
                 QFont::Weight weight = QFont::Normal);

// The icon font itself, loaded from the resources.
const QRawFont& symbolRawFont();
