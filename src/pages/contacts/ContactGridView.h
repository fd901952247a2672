#pragma once

#include "ui/blocks/AdaptiveGrid.h"

#include <QAbstractItemView>
#include <QPointer>

#include <optional>

class ContactListModel;
class QVariantAnimation;

// The grid of contact tiles: adaptive columns of at least 240 points, 12
// apart, drawn by ContactTileDelegate. It is as tall as all its rows, so the
// page scrolls rather than the grid, and it paints only the tiles in view:
// thousands of contacts cost no more than a screenful. Rows too many for one
// widget (PageFit: a million contacts) scroll inside the grid, a row at a
// time, and the grid takes the height of the page's view.
//
// Every tile has the same size, so where a tile stands follows from its
// index (AdaptiveGrid): nothing is laid out per contact, and a million
// contacts arrive as fast as ten.
//
// A click on a tile's delete button, or Delete (Backspace) on the current
// tile, asks for its removal; Ctrl+C copies the current tile's number.
// Moving the current tile with the keys scrolls the page to it.
//
// Object name "contactGrid"; each tile's accessible text names its number,
// network and date. Assistive technology reads a list of those tiles, each
// with its delete button (see ContactGridAccessible).
class ContactGridView : public QAbstractItemView
{
    Q_OBJECT
public:
    static constexpr int minimumTileWidth = 240;
    static constexpr int spacing = 12;

    explicit ContactGridView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    ContactListModel* contacts() const { return m_contacts; }

    AdaptiveGrid grid() const;
    // In the viewport's coordinates.
    QRect deleteButtonRect(int row) const;

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool scrollsRows() const;

    // Asks for the removal of a row's contact, as its delete button does.
    void askToDelete(int row);

    // The angle of the spinners of removals in flight.
    qreal spinnerAngle() const { return m_spinnerAngle; }

signals:
    void deleteRequested(int row);

protected:
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int rowPitch() const;
    // Whole rows the grid's view shows (the page's view, while the page scrolls the grid).
    int rowsInView() const;
    // The tiles from `first` up to `last` in the grid's rows that meet `rect` (viewport coordinates).
    std::pair<int, int> tilesIn(const QRect& rect) const;
    void refreshGeometry();
    void refreshSpinner();

    ContactListModel* m_contacts = nullptr;
    QPointer<QWidget> m_pageView;
    int m_pressedDelete = -1;
    // Where the pointer is on the screen, while it is over the viewport.
    std::optional<QPoint> m_pointer;
    qreal m_spinnerAngle = 0;
    QVariantAnimation* m_spinner;
};
