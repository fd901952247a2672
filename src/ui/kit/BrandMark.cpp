/*
 * Presets LogoImage with the icon resource and an object name.
 */
#include "ui/kit/BrandMark.h"

BrandMark::BrandMark(qreal size, QWidget* parent)
    : LogoImage(QString::fromLatin1(logoIconResource), size, QStringLiteral("PellixSMS"), parent)
{
    setObjectName(QStringLiteral("brandMark"));
}
