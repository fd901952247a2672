#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>

class SymbolLabel;

// One payment method of the recharge sheet: a gradient badge, the title and
// subtitle, and a round selection mark, on the sheet's selectable tile. A
// press asks to choose it; the sheet decides what is chosen.
class MethodOption : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    MethodOption(const QString& systemImage, const QList<QColor>& colors, const QString& title,
                 const QString& subtitle, QWidget* parent = nullptr);

    bool isSelected() const { return isChecked(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showChecked(bool checked);

    SymbolLabel* m_mark;
};
