#pragma once

#include "ui/blocks/ContentCard.h"

// The white card of the dashboard's cards: the content inset by `padding` on
// every edge, on a rounded rectangle with two soft shadows (drawn in the
// card's parent, around the card). The content fills the card's width; a
// stretch inside it keeps its parts at their natural width, leading.
class DashboardCard : public ContentCard
{
    Q_OBJECT
public:
    explicit DashboardCard(int padding, QWidget* parent = nullptr);
};
