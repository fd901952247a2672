#pragma once

#include "ui/blocks/CardTableView.h"

// Draws the message history's rows: the status column as a pill, the money
// columns with digits of equal width so that the figures line up, the rest
// as text.
class HistoryTableDelegate : public CardTableDelegate
{
    Q_OBJECT
public:
    explicit HistoryTableDelegate(CardTableView* view);

    int contentWidth(const QModelIndex& index) const override;

protected:
    void paintCell(QPainter* painter, const QRect& textRect, const QModelIndex& index) const override;
};
