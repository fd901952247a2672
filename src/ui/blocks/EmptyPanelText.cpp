/*
 * Sets up a centred, word-wrapped label in slate with 32 points of room above and below its text.
 */
#include "ui/blocks/EmptyPanelText.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"

EmptyPanelText::EmptyPanelText(const QString& text, QWidget* parent)
    : PlainLabel(text, uiFont(13), Palette::slate500, parent)
{
    setObjectName(QStringLiteral("emptyPanelText"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setContentsMargins(0, 32, 0, 32);
}
