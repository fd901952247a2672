/*
 * Builds the button styles in layers: save() and bordered() start from base() and set only what
 * differs, so a change in base() reaches both unless they override it.
 */
#include "pages/admin/AdminButtonStyles.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"

namespace AdminButtonStyles {

StyledButton::Style base()
{
    StyledButton::Style style;
    style.padding = QMargins(20, 9, 20, 9);
    style.symbolPoints = 12;
    return style;
}

StyledButton::Style save()
{
    StyledButton::Style style = base();
    style.fill = {QColor(0x63, 0x66, 0xF1), QColor(0x3B, 0x82, 0xF6)};
    style.font = uiFont(13, QFont::Bold);
    return style;
}

StyledButton::Style bordered()
{
    StyledButton::Style style = base();
    style.textColor = Palette::slate800;
    style.border = Palette::slate200;
    style.font = uiFont(13, QFont::Medium);
    // Replaces the padding from base(), so a new padding there does not reach this style.
    style.padding = QMargins(16, 8, 16, 8);
    style.radius = 8;
    return style;
}

} // namespace AdminButtonStyles
