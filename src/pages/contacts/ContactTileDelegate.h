#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>

class ContactGridView;

// Paints one contact as a tile: the phone symbol on a disc in the network's
// colour, the number as stored (tabular digits), the network badge and the
// date it was added, and the delete button, faint until the pointer is over
// the tile (it is clickable either way). While its removal waits for the
// server the button shows a spinner instead.
//
// A keystroke in the search can bring a screenful of new tiles: the parts
// that repeat from tile to tile (disc, badge, button, each character of the
// numbers) are drawn once and then reused.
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
    // A part drawn once per network (or state) and pixel ratio.
    const QPixmap& part(int key, qreal ratio, QSize size, const std::function<void(QPainter&)>& draw) const;
    void drawNumber(QPainter& painter, const QString& number, const QPointF& baselineStart, qreal width) const;

    ContactGridView* m_view;
    QFont m_numberFont;
    QFontMetricsF m_numberMetrics;
    qreal m_digitWidth;
    QFont m_dateFont;
    QFontMetricsF m_dateMetrics;
    mutable QHash<QPair<int, qreal>, QPixmap> m_parts;
    mutable QHash<QChar, QStaticText> m_characters;
};
