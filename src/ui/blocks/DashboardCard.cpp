/*
 * Gives the base card a corner radius of 16 and two translucent black shadow layers.
 */
#include "ui/blocks/DashboardCard.h"

DashboardCard::DashboardCard(int padding, QWidget* parent)
    : ContentCard(padding, 16,
                  {{QColor::fromRgbF(0, 0, 0, 0.08f), 12, QPointF(0, 8)},
                   {QColor::fromRgbF(0, 0, 0, 0.04f), 3, QPointF(0, 2)}},
                  parent)
{
}
