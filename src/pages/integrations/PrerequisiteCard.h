#pragma once

#include "pages/integrations/IntegrationCard.h"

#include <QColor>
#include <QList>
#include <optional>

class QAbstractButton;

// One of the three cards of what a developer needs before the first request:
// an icon badge, the title, the text and, on one card, an action.
class PrerequisiteCard : public IntegrationCard
{
    Q_OBJECT
public:
    PrerequisiteCard(const QString& title, const QString& text, const QString& systemImage,
                     const QList<QColor>& colors, const std::optional<QString>& action = std::nullopt,
                     QWidget* parent = nullptr);

    // The action's button, when the card has one.
    QAbstractButton* actionButton() const { return m_action; }

signals:
    void actionTriggered();

private:
    QAbstractButton* m_action = nullptr;
};
