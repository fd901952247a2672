#pragma once

#include "ui/kit/CapsuleBadge.h"

// The detail line at the bottom of most overview tiles: a symbol and a short
// text in slate on a light capsule.
class FootLine : public CapsuleBadge
{
    Q_OBJECT
public:
    FootLine(const QString& systemImage, const QString& text, QWidget* parent = nullptr);
};
