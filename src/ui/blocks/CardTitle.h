#pragma once

#include <QColor>
#include <QWidget>

// The head of a dashboard card: a symbol in the card's tint, then the title.
class CardTitle : public QWidget
{
    Q_OBJECT
public:
    CardTitle(const QString& title, const QString& systemImage, const QColor& tint,
              QWidget* parent = nullptr);
};
