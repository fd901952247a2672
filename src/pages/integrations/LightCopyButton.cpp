/*
 * Ties the button's enabled state to its value and its symbol colour to that state: setValue
 * decides whether there is something to copy, and refreshFace picks the matching opacity.
 */
#include "pages/integrations/LightCopyButton.h"

#include "ui/kit/Palette.h"

#include <QEvent>

namespace {
const QColor copiedMint(0x34, 0xD3, 0x99);
}

LightCopyButton::LightCopyButton(const QString& value, const QString& label, QWidget* parent)
    : CopyButton(value, label, parent)
{
    setTile(QSizeF(26, 26), 7, Palette::withAlpha(Qt::white, 0.14), Palette::withAlpha(Qt::white, 0.24));
    // Passing the value to the base constructor does not enable or disable the button; this call
    // does, so an empty value starts it faded.
    setValue(value);
}

void LightCopyButton::setValue(const QString& value)
{
    CopyButton::setValue(value);
    setEnabled(!value.isEmpty());
    refreshFace();
}

void LightCopyButton::changeEvent(QEvent* event)
{
    CopyButton::changeEvent(event);
    // Catches enabled changes that do not come through setValue.
    if (event->type() == QEvent::EnabledChange)
        refreshFace();
}

void LightCopyButton::refreshFace()
{
    // Faded while there is nothing to copy.
    setFaceColors(Palette::withAlpha(Qt::white, isEnabled() ? 0.8 : 0.3), copiedMint);
}
