#pragma once

#include <QStyledItemDelegate>

class ContactGridView;

// Paints one contact as a tile: the phone symbol on a disc in the network's
// colour, the number as stored (tabular digits), the network badge and the
// date it was added, and the delete button, faint until the pointer is over
// the tile (it is clickable either way). While its removal waits for the
// server the button shows a spinner instead.
class ContactTileDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int padding = 12;
    static constexpr int iconSize = 40;
    static constexpr int deleteSize = 28;
    static constexpr int tileHeight = padding + iconSize + padding;

    explicit ContactTileDelegate(ContactGridView* view);

    // Inside a tile's rectangle.
    static QRect deleteButtonRect(const QRect& tile);
    static QRect iconRect(const QRect& tile);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ContactGridView* m_view;
};
