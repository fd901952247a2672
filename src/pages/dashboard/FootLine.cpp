/*
 * Sets up a capsule badge with a fixed font, colours and padding, and gives its text to screen
 * readers too.
 */
#include "pages/dashboard/FootLine.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"

FootLine::FootLine(const QString& systemImage, const QString& text, QWidget* parent)
    : CapsuleBadge(text, uiFont(12, QFont::Medium), Palette::slate500, Palette::slate100, QMargins(10, 6, 10, 6),
                   systemImage, parent)
{
    setObjectName(QStringLiteral("footLine"));
    setAccessibleName(text);
}
