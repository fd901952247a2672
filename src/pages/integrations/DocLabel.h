#pragma once

#include "ui/kit/PlainLabel.h"

// The small capital caption above a block of the developer guide
// ("PARAMETERS"): the title upper-cased, 10 points bold, spaced out.
class DocLabel : public PlainLabel
{
    Q_OBJECT
public:
    explicit DocLabel(const QString& title, QWidget* parent = nullptr);
};
