/*
 * Shows the title in capitals in a bold caption font with 1.1 pixels of letter spacing, and keeps
 * its original spelling as the accessible name.
 */
#include "pages/integrations/DocLabel.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"

namespace {
QFont captionFont()
{
    QFont font = uiFont(10, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    return font;
}
} // namespace

DocLabel::DocLabel(const QString& title, QWidget* parent)
    : PlainLabel(title.toUpper(), captionFont(), Palette::slate500, parent)
{
    setAccessibleName(title);
}
