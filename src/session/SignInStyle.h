#pragma once

#include "ui/kit/Palette.h"

#include <QColor>
#include <QFont>

// Colours and text styles the sign-in screens share. Text styles are the
// system's named sizes at fixed points.
namespace SignInStyle {

inline const QColor red = QColor(0xFF, 0x3B, 0x30);
inline const QColor green = QColor(0x16, 0xA3, 0x4A);
// Secondary and tertiary text on the light cards.
inline const QColor secondaryText = Palette::gray500;
inline const QColor tertiaryText = Palette::gray400;

QFont title2(QFont::Weight weight = QFont::Bold);   // 17
QFont title3(QFont::Weight weight = QFont::Normal); // 15
QFont body(QFont::Weight weight = QFont::Normal);   // 13
QFont callout(QFont::Weight weight = QFont::Normal); // 12
QFont subheadline(QFont::Weight weight = QFont::Normal); // 11
QFont footnote(QFont::Weight weight = QFont::Normal); // 10
QFont caption(QFont::Weight weight = QFont::Normal); // 10
QFont caption2(QFont::Weight weight = QFont::Normal); // 10

// The same font with letters `tracking` points apart.
QFont tracked(QFont font, qreal tracking);

// The secondary text colour of a widget that follows the system appearance.
QColor secondaryColor(const QPalette& palette);

// The footer line of the sign-in screens for the current year.
QString copyrightLine();

// Text with spaces (of any width) and tabs removed from both ends; line
// breaks stay.
QString trimmedSpacesAndTabs(const QString& text);

} // namespace SignInStyle
