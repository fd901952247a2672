#pragma once

#include "ui/kit/PlainLabel.h"

// The centred grey line a panel shows when it has nothing to draw.
class EmptyPanelText : public PlainLabel
{
    Q_OBJECT
public:
    explicit EmptyPanelText(const QString& text, QWidget* parent = nullptr);
};
