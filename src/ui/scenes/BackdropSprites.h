#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>

// Pictures the backdrops draw many times a frame, made once and drawn scaled.
namespace BackdropSprites {

// A glow: a disc filled with a radial gradient of the colour at opacity 0.95
// out to 45 % of the radius, 0.3325 at 60 % and clear at the rim. The image
// is the disc's bounding square.
QImage glow(const QColor& color, int side);

// A disc of the radius blurred by a Gaussian of the sigma, centred in a
// square image of the side, in the colour at its own opacity.
QImage blurredDisc(int side, double radius, double sigma, const QColor& color);

// The chat-bubble glyph at unit 1 around the origin: a bubble of radius 1 with
// a tail down and to the left, as one filled shape.
const QPainterPath& unitChatGlyph();

// The chat glyph with unit l whose bubble is centred at (x, y - lift).
QPainterPath chatGlyph(double x, double y, double unit, double lift);

// A solid pen with butt caps and mitred joins, the backdrops' stroke style.
QPen strokePen(const QColor& color, double width);

// Strokes a path of thin lines into an image as QPainter::strokePath() does,
// pixel for pixel, but several times faster for lines of one device pixel:
// Qt writes those straight into the image's pixels only while a rectangle
// clips the painter, and blends them span by span otherwise.
void strokeThinLines(QPainter& painter, const QPainterPath& path, const QPen& pen);

} // namespace BackdropSprites
