#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class ContactGridView;

// The contact grid as assistive technology reads it: a list with one item
// per tile, named by its number, network and date. A tile's Press (or
// SetFocus) makes it current, as a click does, so that Delete then removes
// that contact; its delete button is the tile's child, whose Press asks for
// the removal as a click on it does.
class ContactGridAccessible : public QAccessibleWidget
{
public:
    explicit ContactGridAccessible(ContactGridView* grid);
    ~ContactGridAccessible() override;

    // Makes the grid's interface come from this class (once is enough).
    static void install();

    ContactGridView* grid() const;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    class Tile;
    class DeleteButton;

    mutable QHash<int, QAccessible::Id> m_tiles;
};
