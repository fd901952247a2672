#pragma once

#include "ui/blocks/AdaptiveGrid.h"

#include <QListView>
#include <QPointer>

class ContactListModel;
class QVariantAnimation;

// The grid of contact tiles: adaptive columns of at least 240 points, 12
// apart, drawn by ContactTileDelegate. It is as tall as all its rows, so the
// page scrolls rather than the grid, and it paints only the tiles in view:
// thousands of contacts cost no more than a screenful. Rows too many for one
// widget (PageFit: a million contacts) scroll inside the grid, a row at a
// time, and the grid takes the height of the page's view.
//
// A click on a tile's delete button, or Delete (Backspace) on the current
// tile, asks for its removal; Ctrl+C copies the current tile's number.
// Moving the current tile with the keys scrolls the page to it.
//
// Object name "contactGrid"; each tile's accessible text names its number,
// network and date. Assistive technology reads a list of those tiles, each
// with its delete button (see ContactGridAccessible).
class ContactGridView : public QListView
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
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void refreshGeometry();
    void refreshSpinner();

    ContactListModel* m_contacts = nullptr;
    QPointer<QWidget> m_pageView;
    int m_pressedDelete = -1;
    qreal m_spinnerAngle = 0;
    QVariantAnimation* m_spinner;
};
