#pragma once

#include "ui/kit/LogoImage.h"

// The application's logo mark, `size` points high.
class BrandMark : public LogoImage
{
    Q_OBJECT
public:
    explicit BrandMark(qreal size, QWidget* parent = nullptr);
};
