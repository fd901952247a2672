/*
 * Defines the two looks and passes the chosen one to ContentCard, with its single shadow as a
 * one-element list; the spacing applies to the base class's column.
 */
#include "pages/integrations/IntegrationCard.h"

#include <QVBoxLayout>

IntegrationCard::Look IntegrationCard::large()
{
    return {24, 18, {QColor::fromRgbF(0, 0, 0, 0.08f), 12, QPointF(0, 8)}};
}

IntegrationCard::Look IntegrationCard::small()
{
    return {16, 16, {QColor::fromRgbF(0, 0, 0, 0.05f), 4, QPointF(0, 2)}};
}

IntegrationCard::IntegrationCard(const Look& look, int spacing, QWidget* parent)
    : ContentCard(look.padding, look.cornerRadius, {look.shadow}, parent)
{
    column()->setSpacing(spacing);
}
