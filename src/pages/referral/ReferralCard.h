#pragma once

#include "ui/blocks/ContentCard.h"

#include <optional>

class QVBoxLayout;

// The white card every section of the referral page sits on: radius 18, a
// soft shadow, its content inset by `padding` (24 unless said).
class ReferralCard : public ContentCard
{
    Q_OBJECT
public:
    explicit ReferralCard(QWidget* parent = nullptr, int padding = 24);

    // A column for the card's content, leading-aligned with `spacing`.
    QVBoxLayout* contentColumn(int spacing);

    // The head line of a card: an indigo symbol (when given), then the title.
    static QWidget* header(const std::optional<QString>& icon, const QString& title, QWidget* parent);
};
