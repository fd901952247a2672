#pragma once

#include <QAbstractButton>
#include <QSignalBlocker>

// A checkable control has one way its value changes: its owner listens to
// toggled(), which every change of the user emits - a click, Space, or the
// Toggle action of assistive technology (which emits no clicked()). When the
// owner shows its model's value it sets the mark with this, so that the
// model is not told its own value back as a change.
inline void setCheckedQuietly(QAbstractButton* button, bool checked)
{
    const QSignalBlocker quiet(button);
    button->setChecked(checked);
}
