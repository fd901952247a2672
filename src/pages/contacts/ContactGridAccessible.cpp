/*
 * Presents the contact grid to assistive technology as a list of tiles, each with a delete button
 * as its child. Neither tiles nor buttons are widgets, so their interfaces are made here and
 * registered with QAccessible, which owns them by id. The list makes a tile when it is asked for
 * and caches its id by row; the tile makes its own button. Positions, state and text are read from
 * the grid and its model on each call, and actions go back through the grid.
 */
#include "pages/contacts/ContactGridAccessible.h"

#include "pages/contacts/ContactGridView.h"
#include "pages/contacts/ContactListModel.h"

#include <QAccessibleActionInterface>
#include <QPersistentModelIndex>

namespace {

QAccessibleInterface* gridFactory(const QString&, QObject* object)
{
    // Returning null for other objects lets Qt go on to its other factories.
    if (auto* grid = qobject_cast<ContactGridView*>(object))
        return new ContactGridAccessible(grid);
    return nullptr;
}

// What the tile and its button share: a place in the grid, and no object.
class GridPart : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid() ? grid()->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The action interface is a second base class, so its address differs from that of the first.
    // The cast supplies the right one; a bare this returned as void* would be misread by the
    // caller.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

protected:
    virtual ContactGridView* grid() const = 0;
};

} // namespace

// Borrows its tile through a plain pointer. That holds because the tile's destructor deletes the
// button, so the button does not outlive it.
class ContactGridAccessible::DeleteButton : public GridPart
{
public:
    explicit DeleteButton(const Tile* tile) : m_tile(tile) {}

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

protected:
    ContactGridView* grid() const override;

private:
    const Tile* m_tile;
};

// Follows one contact through a persistent index, which the model moves when rows above it come or
// go and makes invalid when the row is removed.
class ContactGridAccessible::Tile : public GridPart
{
public:
    // Members are initialised in the order they are declared, so m_delete must stay before
    // m_deleteId, which registers it. The button only stores the pointer to this unfinished tile.
    Tile(ContactGridView* grid, const QModelIndex& index)
        : m_grid(grid), m_index(index), m_delete(new DeleteButton(this)),
          m_deleteId(QAccessible::registerAccessibleInterface(m_delete))
    {
    }
    // The button goes with its tile (the cache deletes it).
    ~Tile() override { QAccessible::deleteAccessibleInterface(m_deleteId); }

    // Turns false when the grid is destroyed or the row is gone. The other methods test it before
    // they use either.
    bool isValid() const override { return m_grid && m_index.isValid(); }
    int row() const { return m_index.row(); }
    QModelIndex index() const { return m_index; }

    QAccessibleInterface* parent() const override { return m_grid ? QAccessible::queryAccessibleInterface(m_grid) : nullptr; }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        // Looked up by id, so a button that has left the cache gives null and not a stale pointer.
        return index == 0 ? QAccessible::accessibleInterface(m_deleteId) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override { return child == m_delete ? 0 : -1; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point and the button's rectangle are both in screen coordinates.
        return m_delete->rect().contains(x, y) ? child(0) : nullptr;
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid() || !m_grid->isVisible()) {
            state.invisible = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        // The grid's selection mode is NoSelection, so the current tile is what gets reported as
        // selected. It counts as focused only while the grid itself has the focus.
        const bool current = m_grid->currentIndex() == m_index;
        state.selected = current;
        state.focused = current && m_grid->hasFocus();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_index.data(Qt::AccessibleTextRole).toString();
        if (t == QAccessible::Description)
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() answers in viewport coordinates, while assistive technology expects screen
        // coordinates.
        const QRect tile = m_grid->visualRect(m_index);
        return QRect(m_grid->viewport()->mapToGlobal(tile.topLeft()), tile.size());
    }

    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()};
    }

    // Current, and the focus in the grid: as after a click.
    void doAction(const QString& action) override
    {
        if (!isValid() || !actionNames().contains(action))
            return;
        m_grid->setCurrentIndex(m_index);
        m_grid->setFocus(Qt::OtherFocusReason);
    }

    ContactGridView* grid() const override { return m_grid; }

private:
    QPointer<ContactGridView> m_grid;
    QPersistentModelIndex m_index;
    DeleteButton* m_delete;
    QAccessible::Id m_deleteId;
};

bool ContactGridAccessible::DeleteButton::isValid() const
{
    return m_tile->isValid();
}

QAccessibleInterface* ContactGridAccessible::DeleteButton::parent() const
{
    // The interface must return a pointer that is not const, though the button keeps its tile as
    // const.
    return const_cast<Tile*>(m_tile);
}

ContactGridView* ContactGridAccessible::DeleteButton::grid() const
{
    return m_tile->grid();
}

QAccessible::State ContactGridAccessible::DeleteButton::state() const
{
    // Starting from the tile's state carries over its invisible flag; the flags that describe the
    // tile as a list item are then cleared.
    QAccessible::State state = m_tile->state();
    state.selectable = state.selected = state.focused = false;
    state.focusable = false;
    // While its removal waits for the server, the tile shows a spinner instead.
    if (isValid() && m_tile->index().data(ContactListModel::RemovingRole).toBool())
        state.disabled = true;
    return state;
}

QString ContactGridAccessible::DeleteButton::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return {};
    return QStringLiteral("Remove contact ") + m_tile->index().data(Qt::DisplayRole).toString();
}

QRect ContactGridAccessible::DeleteButton::rect() const
{
    if (!isValid())
        return {};
    // The row is asked for each time, so the rectangle stays right after the contact has moved.
    const QRect button = grid()->deleteButtonRect(m_tile->row());
    return QRect(grid()->viewport()->mapToGlobal(button.topLeft()), button.size());
}

QStringList ContactGridAccessible::DeleteButton::actionNames() const
{
    // During a removal no action is offered, and doAction() checks this list, so a press then does
    // nothing.
    if (!isValid() || state().disabled)
        return {};
    return {QAccessibleActionInterface::pressAction()};
}

void ContactGridAccessible::DeleteButton::doAction(const QString& action)
{
    // A listed action implies a valid tile, so the grid can be used without a further test.
    if (actionNames().contains(action))
        grid()->askToDelete(m_tile->row());
}

ContactGridAccessible::ContactGridAccessible(ContactGridView* grid) : QAccessibleWidget(grid, QAccessible::List) {}

ContactGridAccessible::~ContactGridAccessible()
{
    // The tiles belong to QAccessible's cache and would stay there after the list is gone.
    // Deleting a tile also deletes its button.
    for (QAccessible::Id id : std::as_const(m_tiles))
        QAccessible::deleteAccessibleInterface(id);
}

void ContactGridAccessible::install()
{
    // A local static is initialised once, so each further grid that calls install() adds no second
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ContactGridView* ContactGridAccessible::grid() const
{
    // The cast relies on the constructor, which accepts only a ContactGridView. The result is null
    // once the widget is gone, hence the tests in the callers.
    return static_cast<ContactGridView*>(widget());
}

int ContactGridAccessible::childCount() const
{
    return grid() && grid()->model() ? grid()->model()->rowCount() : 0;
}

QAccessibleInterface* ContactGridAccessible::child(int index) const
{
    // Negative and too large positions give null, as does every position while there is no model.
    if (index < 0 || index >= childCount())
        return nullptr;
    // A tile stands for a row while its contact stays there; rows move when
    // the list changes, and a tile that no longer fits is made again.
    if (const auto it = m_tiles.constFind(index); it != m_tiles.cend()) {
        auto* tile = static_cast<Tile*>(QAccessible::accessibleInterface(*it));
        // Say a tile was cached for row 3 and row 0 is then removed. Its persistent index now says
        // 2, so it no longer fits key 3 and is replaced below.
        if (tile && tile->isValid() && tile->row() == index)
            return tile;
        // This destroys the old tile, so a pointer kept from an earlier call must not be used
        // after the list has changed.
        QAccessible::deleteAccessibleInterface(*it);
        m_tiles.remove(index);
    }
    auto* tile = new Tile(grid(), grid()->model()->index(index, 0));
    m_tiles.insert(index, QAccessible::registerAccessibleInterface(tile));
    return tile;
}

int ContactGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // The pointers are compared before the cast, so a foreign interface is not taken for a tile.
    // The answer is the tile's present row and not its key: a tile cached under 3 that has moved
    // up by one gives 2.
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return static_cast<const Tile*>(child)->isValid() ? static_cast<const Tile*>(child)->row() : -1;
    return -1;
}

QAccessibleInterface* ContactGridAccessible::childAt(int x, int y) const
{
    if (!grid())
        return nullptr;
    // indexAt() works in viewport coordinates, so the screen point is mapped first. A point on no
    // tile gives null.
    const QModelIndex index = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* ContactGridAccessible::focusChild() const
{
    if (!grid() || !grid()->hasFocus() || !grid()->currentIndex().isValid())
        return nullptr;
    // Tiles take no widget focus of their own, so the current index stands in for it.
    return child(grid()->currentIndex().row());
}
