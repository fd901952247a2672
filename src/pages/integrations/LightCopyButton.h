#pragma once

#include "ui/kit/CopyButton.h"

// The copy button of the dark surfaces (code panels, the credentials card):
// a 26-point tile of translucent white. It cannot be pressed while there is
// nothing to copy.
class LightCopyButton : public CopyButton
{
    Q_OBJECT
public:
    LightCopyButton(const QString& value, const QString& label, QWidget* parent = nullptr);

    // Also enables the button only for a value that is not empty.
    void setValue(const QString& value);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshFace();
};
