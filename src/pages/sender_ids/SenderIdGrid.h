#pragma once

#include "model/SenderIdRecords.h"
#include "ui/blocks/VisibleTilesView.h"

#include <QList>

class SenderIdCard;

// The cards of the listed sender IDs in as many columns of at least 290
// points as the width allows, 20 points apart, all as tall as a card with
// every part. Only the cards in view exist (VisibleTilesView).
//
// Object name: "senderIdGrid".
class SenderIdGrid : public VisibleTilesView
{
    Q_OBJECT
public:
    static constexpr int minimumColumnWidth = 290;
    static constexpr int spacing = 20;

    explicit SenderIdGrid(QWidget* parent = nullptr);

    // Shows the items at `shown` (positions in `all`). Another selection of
    // the same list keeps the cards still in view.
    void setItems(const QList<SenderIdItem>& all, const QList<qsizetype>& shown);
    // The cards that exist now (those in view), in the list's order.
    QList<SenderIdCard*> cards() const;
    SenderIdCard* card(qint64 id) const;
    int columnCount() const { return grid().columns; }

    // How many columns fit in `width`.
    static int columnsFor(int width);

signals:
    void payRequested(const SenderIdItem& item);
    void nocRequested(const SenderIdItem& item);

private:
    QList<SenderIdItem> m_all;
    QList<qsizetype> m_shown;
};
