/*
 * Breaks a list of item sizes into rows and places the items row by row. The static rows() and
 * size() do the arithmetic on plain sizes; heightForWidth(), sizeHint() and setGeometry() feed
 * them the hints of the visible items, so the height promised for a width agrees with the
 * placement made at that width. The layout owns its items until takeAt() hands them out.
 */
#include "ui/blocks/FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(int spacing, QWidget* parent) : QLayout(parent), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // takeAt() gives null once the list is empty, which ends the loop. Deleting an item does not
    // delete its widget, which belongs to its parent.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

QList<FlowLayout::Row> FlowLayout::rows(const QList<QSize>& sizes, int maxWidth, int spacing)
{
    QList<Row> result;
    Row current;
    for (int i = 0; i < sizes.size(); ++i) {
        const int w = sizes[i].width();
        const int h = sizes[i].height();
        const bool empty = current.indices.isEmpty();
        // 64 bits: an unlimited width must not overflow the sum.
        const qint64 candidate = empty ? w : qint64(current.width) + spacing + w;
        // Widths 50, 40 and 30 with spacing 6 and a limit of 100: 50 + 6 + 40 = 96 fits, 96 + 6 +
        // 30 = 132 does not, so the third item opens a second row.
        if (candidate > maxWidth && !empty) {
            result.append(current);
            current = Row();
        }
        current.width = current.indices.isEmpty() ? w : current.width + spacing + w;
        current.height = qMax(current.height, h);
        current.indices.append(i);
    }
    if (!current.indices.isEmpty())
        result.append(current);
    return result;
}

QSize FlowLayout::size(const QList<Row>& rows, int spacing)
{
    if (rows.isEmpty())
        return QSize(0, 0);
    int width = 0;
    // Spacing stands only between rows: heights 20 and 24 with spacing 6 give 50.
    int height = spacing * int(rows.size() - 1);
    for (const Row& row : rows) {
        width = qMax(width, row.width);
        height += row.height;
    }
    return QSize(width, height);
}

void FlowLayout::setSpacing(int spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // Qt walks a layout by raising the index until it gets null, so an index past the end must be
    // answered this way.
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

QList<QLayoutItem*> FlowLayout::visibleItems() const
{
    QList<QLayoutItem*> items;
    for (QLayoutItem* item : m_items)
        if (!item->isEmpty())
            items.append(item);
    return items;
}

QList<QSize> FlowLayout::sizesOf(const QList<QLayoutItem*>& items)
{
    QList<QSize> sizes;
    sizes.reserve(items.size());
    for (QLayoutItem* item : items)
        sizes.append(item->sizeHint());
    return sizes;
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // Rows are wrapped in the width inside the margins; the vertical margins are added back below.
    const QList<Row> built = rows(sizesOf(visibleItems()), width - m.left() - m.right(), m_spacing);
    return size(built, m_spacing).height() + m.top() + m.bottom();
}

QSize FlowLayout::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QList<Row> built = rows(sizesOf(visibleItems()), unlimitedWidth, m_spacing);
    return size(built, m_spacing) + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    QSize largest(0, 0);
    for (const QSize& s : sizesOf(visibleItems()))
        largest = largest.expandedTo(s);
    // The real height follows the width (heightForWidth); one row is the least.
    return largest + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> items = visibleItems();
    // Row indices count visible items, not m_items, so both lists must come from the same filtered
    // list in the same order.
    const QList<QSize> sizes = sizesOf(items);
    int y = area.top();
    for (const Row& row : rows(sizes, area.width(), m_spacing)) {
        int x = area.left();
        for (int i : row.indices) {
            const QSize s = sizes[i];
            // An item 20 high in a row 24 high is set 2 points down.
            items[i]->setGeometry(QRect(QPoint(x, y + (row.height - s.height()) / 2), s));
            x += s.width() + m_spacing;
        }
        y += row.height + m_spacing;
    }
}
