#pragma once

#include "ui/blocks/ContentCard.h"

class QVBoxLayout;

// The white cards of the developer page: a column of parts inset by
// `padding`, on a rounded rectangle with one soft shadow.
class IntegrationCard : public ContentCard
{
    Q_OBJECT
public:
    struct Look
    {
        int padding;
        qreal cornerRadius;
        SurfaceShadow::Layer shadow;
    };

    // The large cards (plugin, endpoints, guide): 24 points in, radius 18.
    static Look large();
    // The prerequisite cards: 16 points in, radius 16, a lighter shadow.
    static Look small();

    IntegrationCard(const Look& look, int spacing, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return column(); }
};
