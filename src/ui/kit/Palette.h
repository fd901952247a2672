/*
 * Gives the screens a common set of opaque colours as constants, with two helpers: one builds an
 * opaque colour from fractional components, the other makes a copy of a colour with a different
 * alpha.
 */
#pragma once

#include <QColor>

// An opaque sRGB colour from components in 0…1.
QColor makeSRGBColor(double red, double green, double blue);

// The colours the screens share by name; others are written where they are used.
namespace Palette {
// Components are 8-bit and alpha is left at Qt's default of 255: 0x0D, 0x2D, 0x6B is red 13, green
// 45, blue 107.
inline const QColor navy = QColor(0x0D, 0x2D, 0x6B);
inline const QColor brandBlue = QColor(0x1A, 0x56, 0xDB);
inline const QColor blue400 = QColor(0x60, 0xA5, 0xFA);
inline const QColor indigo200 = QColor(0xC7, 0xD2, 0xFE);
inline const QColor indigo500 = QColor(0x63, 0x66, 0xF1);
inline const QColor indigo600 = QColor(0x4F, 0x46, 0xE5);
inline const QColor indigo700 = QColor(0x43, 0x38, 0xCA);
inline const QColor indigo900 = QColor(0x31, 0x2E, 0x81);
inline const QColor canvas = QColor(0xF4, 0xF6, 0xFB);
inline const QColor slate900 = QColor(0x0F, 0x17, 0x2A);
inline const QColor slate800 = QColor(0x1E, 0x29, 0x3B);
inline const QColor slate600 = QColor(0x47, 0x55, 0x69);
inline const QColor slate500 = QColor(0x64, 0x74, 0x8B);
inline const QColor slate400 = QColor(0x94, 0xA3, 0xB8);
inline const QColor slate200 = QColor(0xE2, 0xE8, 0xF0);
inline const QColor slate100 = QColor(0xF1, 0xF5, 0xF9);
inline const QColor gray800 = QColor(0x1F, 0x29, 0x37);
inline const QColor gray500 = QColor(0x6B, 0x72, 0x80);
inline const QColor gray400 = QColor(0x9C, 0xA3, 0xAF);
inline const QColor blue50 = QColor(0xEF, 0xF6, 0xFF);
inline const QColor blue100 = QColor(0xDB, 0xEA, 0xFE);
inline const QColor blue200 = QColor(0xBF, 0xDB, 0xFE);
inline const QColor blue600 = QColor(0x25, 0x63, 0xEB);
inline const QColor blue700 = QColor(0x1D, 0x4E, 0xD8);

// The colour with its alpha set to `alpha` (0…1).
inline QColor withAlpha(QColor color, qreal alpha)
{
    // Replaces the alpha rather than scaling it: a colour already at 0.5 given 0.5 stays at 0.5,
    // not 0.25. The parameter is a copy, so the shared constants stay unchanged.
    color.setAlphaF(float(alpha));
    return color;
}
} // namespace Palette
