/*
 * Narrows the double components to Qt's float ones, with alpha 1.
 */
#include "ui/kit/Palette.h"

QColor makeSRGBColor(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), 1.0f);
}
