#pragma once

#include "ui/blocks/AdaptiveGrid.h"
#include "ui/blocks/PageFit.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QMap>
#include <QPointer>

#include <functional>

class QScrollArea;

// A grid (or a one-column list) of real widgets for a list of any length,
// made only for the tiles in view: a million groups cost a screenful of
// cards. Each tile is a widget of its own, so its buttons take focus, its
// text stays selectable and assistive technology reads it; tiles that leave
// the view are dropped, the one holding the focus last.
//
// Tiles stand in adaptive columns (AdaptiveGrid) of one height; each widget
// covers its place grown by the tile margins (room for a shadow). Inside a
// page that scrolls (a QScrollArea around it), the view is as tall as all
// its rows and the page scrolls it, row by row into view. A list too tall
// for one widget (over PageFit::maxListHeight) instead takes the height of
// the page's view and scrolls its own rows with a scroll bar; the wheel
// passes to the page at either end. Outside any scroll area the view is as tall
// as its rows too, and makes the tiles its window shows.
//
// Tab moves through the tiles in their order: the row after the last one in
// view is already there, and taking the focus brings it into view.
class VisibleTilesView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // Makes the widget of tile `index` as a child of `parent`.
    using TileFactory = std::function<QWidget*(qsizetype index, QWidget* parent)>;
    // What tile `index` shows, as a number: two tiles of one key show the same.
    using TileKey = std::function<qint64(qsizetype index)>;
    // Makes `tile`, which showed something else, show tile `index` as a new
    // one would; false if it cannot (a tile of another shape), leaving it
    // as it was.
    using TileRefill = std::function<bool(QWidget* tile, qsizetype index)>;

    explicit VisibleTilesView(QWidget* parent = nullptr);
    ~VisibleTilesView() override;

    // Columns of at least `minimumTileWidth` (0: one column), `spacing`
    // apart, rows `rowSpacing` apart (-1: `spacing` too); every tile
    // `tileHeight` tall.
    void setGrid(int minimumTileWidth, int tileHeight, int spacing, int rowSpacing = -1);
    // Exactly `columns` columns sharing the width, whatever it is (0: as
    // many as fit, the default).
    void setColumnCount(int columns);
    void setTileMargins(const QMargins& margins);
    void setTileFactory(TileFactory factory);
    void setTileKey(TileKey key);
    // With a refill, another selection of the same things (setCount with
    // `sameThings`) gives the tiles that leave the view to those new to it,
    // instead of dropping the ones and making the others: a keystroke in a
    // search then makes hardly a widget. The tile holding the focus is never
    // given away.
    void setTileRefill(TileRefill refill);

    // A list of `count` tiles; the tiles in view are made anew. For another
    // selection of the same things (a search, a filter: `sameThings`), a
    // tile whose key is still in view is kept and moves to its place, and
    // only the others are made: a keystroke makes only the tiles new to the
    // view.
    void setCount(qsizetype count, bool sameThings = false);
    qsizetype count() const { return m_count; }
    // Makes the tiles in view anew: what they show has changed.
    void reset();

    // The tiles that exist now, by index: those in view and the next row.
    const QMap<qsizetype, QWidget*>& tiles() const { return m_tiles; }
    QWidget* tile(qsizetype index) const { return m_tiles.value(index); }
    // The same, as the widget type the factory makes, in index order.
    template<class Tile>
    QList<Tile*> tilesAs() const
    {
        QList<Tile*> out;
        out.reserve(m_tiles.size());
        for (QWidget* tile : m_tiles)
            out.append(static_cast<Tile*>(tile));
        return out;
    }

    // Brings tile `index` into view, and makes it.
    void scrollToTile(qsizetype index);
    // True while the list is too tall for the page: it scrolls its own rows.
    bool scrollsRows() const { return m_scrollsRows; }
    AdaptiveGrid grid() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Tiles were made or dropped.
    void tilesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchPage();
    void refreshLayout();
    void refreshTiles();
    void scheduleRefresh();
    void keepSameTiles();
    void dropTile(qsizetype index);
    QWidget* refilledTile(qsizetype index);
    void restoreFocus(qsizetype index, const QString& childName);
    void orderFocusChain();
    void followFocus(QWidget* now);
    int contentHeight() const;
    int rowPitch() const { return m_tileHeight + m_rowSpacing; }
    // The rows in view, and the next one each way.
    std::pair<qsizetype, qsizetype> rowsInView() const;
    QRect placeOf(qsizetype index) const;

    TileFactory m_factory;
    TileKey m_key;
    TileRefill m_refill;
    qsizetype m_count = 0;
    int m_minimumTileWidth = 0;
    int m_tileHeight = 40;
    int m_spacing = 0;
    int m_rowSpacing = 0;
    int m_columnCount = 0;
    QMargins m_tileMargins;
    bool m_scrollsRows = false;
    bool m_refreshPending = false;
    QPointer<QScrollArea> m_page;
    QList<QPointer<QWidget>> m_watched;
    QMap<qsizetype, QWidget*> m_tiles;
    QHash<QWidget*, qint64> m_keys;  // of each tile, while a key is set
    QList<QWidget*> m_spare;         // tiles that left the view, while refilling
};
