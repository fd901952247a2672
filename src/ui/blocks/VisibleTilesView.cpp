/*
 * Keeps a small set of child widgets in step with the part of a long grid that can be seen.
 * refreshLayout() settles the height, the scroll mode and the bar's range; refreshTiles() then
 * drops, makes and places tiles by rowsInView() and placeOf(), so it has to run second. Resizing,
 * showing, scrolling and moves of the widgets around the view lead to one or both. m_tiles maps
 * indexes to live widgets, m_keys holds what each shows, and m_spare is filled only while
 * keepSameTiles() runs. No tile is made while the view is hidden or has no factory.
 */
#include "ui/blocks/VisibleTilesView.h"

#include "ui/kit/DiscardWidget.h"
#include "ui/kit/ThinScrollBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

// The tile among `tiles` that holds `widget`, or -1.
qsizetype tileHolding(const QMap<qsizetype, QWidget*>& tiles, const QWidget* widget)
{
    if (!widget)
        return -1;
    for (auto it = tiles.cbegin(); it != tiles.cend(); ++it) {
        if (*it == widget || (*it)->isAncestorOf(widget))
            return it.key();
    }
    return -1;
}

} // namespace

VisibleTilesView::VisibleTilesView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makeThinScrollBar(verticalScrollBar());
    // The bar counts rows, not pixels, so a single step is one row.
    verticalScrollBar()->setSingleStep(1);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

VisibleTilesView::~VisibleTilesView()
{
    for (const QPointer<QWidget>& w : std::as_const(m_watched)) {
        if (w)
            w->removeEventFilter(this);
    }
}

void VisibleTilesView::setGrid(int minimumTileWidth, int tileHeight, int spacing, int rowSpacing)
{
    m_minimumTileWidth = std::max(0, minimumTileWidth);
    // At least 1, and the row spacing is never negative, so rowPitch() stays above 0 for the
    // divisions by it.
    m_tileHeight = std::max(1, tileHeight);
    m_spacing = std::max(0, spacing);
    m_rowSpacing = rowSpacing < 0 ? m_spacing : rowSpacing;
    refreshLayout();
    refreshTiles();
}

void VisibleTilesView::setColumnCount(int columns)
{
    m_columnCount = std::max(0, columns);
    refreshLayout();
    refreshTiles();
}

void VisibleTilesView::setTileMargins(const QMargins& margins)
{
    m_tileMargins = margins;
    refreshLayout();
    refreshTiles();
}

void VisibleTilesView::setTileFactory(TileFactory factory)
{
    m_factory = std::move(factory);
    reset();
}

void VisibleTilesView::setTileKey(TileKey key)
{
    m_key = std::move(key);
    // The numbers in m_keys came from the old key function, so the tiles holding them can't be
    // kept.
    reset();
}

void VisibleTilesView::setTileRefill(TileRefill refill)
{
    m_refill = std::move(refill);
}

void VisibleTilesView::setCount(qsizetype count, bool sameThings)
{
    m_count = std::max<qsizetype>(0, count);
    refreshLayout();
    if (sameThings && m_key)
        keepSameTiles();
    else
        reset();
}

// Matches old tiles to new places by key, then lets refreshTiles() fill the gaps. With tiles 0 to
// 2 showing keys 5, 7 and 9 and a new list 7, 9, 4, the tiles of 7 and 9 move to places 0 and 1,
// and the tile of 5 is offered to the refill for place 2, unless it holds the focus.
void VisibleTilesView::keepSameTiles()
{
    QWidget* focus = QApplication::focusWidget();
    const qsizetype focusTile = tileHolding(m_tiles, focus);
    QWidget* focusHolder = m_tiles.value(focusTile);
    const QString focusName = focusTile >= 0 ? focus->objectName() : QString();

    // The tiles there are by what they show; those shown again take their
    // new places, the rest go.
    QHash<qint64, QWidget*> byKey;
    for (QWidget* tile : std::as_const(m_tiles))
        byKey.insert(m_keys.value(tile), tile);
    const QMap<qsizetype, QWidget*> before = m_tiles;
    m_tiles.clear();
    if (isVisible() && m_factory) {
        const AdaptiveGrid g = grid();
        const auto [firstRow, lastRow] = rowsInView();
        const qsizetype end = std::min(m_count, (lastRow + 1) * g.columns);
        for (qsizetype index = firstRow * g.columns; index < end; ++index) {
            if (QWidget* tile = byKey.take(m_key(index)))
                m_tiles.insert(index, tile);
        }
    }
    // The rest go, or show the things new to the view; the focus moves to
    // its new tile before its old one goes, or it would wander down the
    // focus chain through tiles about to go.
    QList<QWidget*> leaving;
    for (QWidget* tile : std::as_const(byKey)) {
        m_keys.remove(tile);
        (m_refill && tile != focusHolder ? m_spare : leaving).append(tile);
    }
    // Compared before refreshTiles(), which reports only the tiles it makes or drops itself; a
    // mere change of places needs its own focus order and signal.
    const bool moved = m_tiles != before;
    refreshTiles();
    if (moved)
        orderFocusChain();
    if (focusHolder && !m_keys.contains(focusHolder))
        restoreFocus(focusTile, focusName);
    // Spares that no refill accepted go too, and the list is emptied so that a later
    // refreshTiles() finds none of them.
    leaving += std::exchange(m_spare, {});
    for (QWidget* tile : std::as_const(leaving))
        discardWidget(tile);
    if (moved)
        emit tilesChanged();
}

void VisibleTilesView::reset()
{
    // The focus goes back where it was: the same child of the same tile.
    QWidget* focus = QApplication::focusWidget();
    const qsizetype focusTile = tileHolding(m_tiles, focus);
    const QString focusName = focusTile >= 0 ? focus->objectName() : QString();
    const auto old = m_tiles.keys();
    for (qsizetype index : old)
        dropTile(index);
    refreshTiles();
    restoreFocus(focusTile, focusName);
    // refreshTiles() signals when it makes tiles; with none made, the loss of the old ones is
    // reported here.
    if (!old.isEmpty() && m_tiles.isEmpty())
        emit tilesChanged();
}

void VisibleTilesView::restoreFocus(qsizetype index, const QString& childName)
{
    if (QWidget* tile = m_tiles.value(index)) {
        // A child without an object name can't be found again, so the tile itself takes the focus;
        // with no tile at this index nothing happens.
        QWidget* target = childName.isEmpty() ? nullptr : tile->findChild<QWidget*>(childName);
        (target ? target : tile)->setFocus(Qt::OtherFocusReason);
    }
}

AdaptiveGrid VisibleTilesView::grid() const
{
    const int width = viewport()->width() - m_tileMargins.left() - m_tileMargins.right();
    int minimum = m_minimumTileWidth > 0 ? m_minimumTileWidth : std::max(1, width);
    // Three columns in 500 with a spacing of 10 ask for (500 - 20) / 3 = 160 each.
    if (m_columnCount > 0)
        minimum = std::max(1, (width - m_spacing * (m_columnCount - 1)) / m_columnCount);
    AdaptiveGrid grid = AdaptiveGrid::forWidth(width, minimum, m_tileHeight, m_spacing);
    if (m_columnCount > 0 && grid.columns != m_columnCount) {
        // Rounding may leave one column more or less: share the width anew.
        grid.columns = m_columnCount;
        grid.tileWidth = std::max(0.0, qreal(grid.width - m_spacing * (m_columnCount - 1)) / m_columnCount);
    }
    return grid;
}

int VisibleTilesView::contentHeight() const
{
    if (m_count == 0)
        return 0;
    const AdaptiveGrid g = grid();
    // In 64 bits: a long list passes what an int holds.
    const qint64 rows = (m_count + g.columns - 1) / g.columns;
    // 7 tiles in 3 columns make 3 rows; 40 tall and 8 apart they need 3 * 48 - 8 = 136 plus the
    // margins, as no gap follows the last row.
    const qint64 height = rows * rowPitch() - m_rowSpacing + m_tileMargins.top() + m_tileMargins.bottom();
    return int(std::min<qint64>(height, QWIDGETSIZE_MAX));
}

QSize VisibleTilesView::sizeHint() const
{
    return QSize(m_minimumTileWidth > 0 ? m_minimumTileWidth : 100, height());
}

QSize VisibleTilesView::minimumSizeHint() const
{
    return QSize(m_minimumTileWidth > 0 ? m_minimumTileWidth + m_tileMargins.left() + m_tileMargins.right() : 0,
                 height());
}

// Runs at each show, since the view may have been put under other parents meanwhile. The old
// filters and the connection go first, or a change of page would leave the view reacting to both.
void VisibleTilesView::watchPage()
{
    for (const QPointer<QWidget>& w : std::as_const(m_watched)) {
        if (w)
            w->removeEventFilter(this);
    }
    m_watched.clear();
    if (m_page)
        m_page->verticalScrollBar()->disconnect(this);
    m_page = PageFit::pageOf(this);
    if (m_page)
        connect(m_page->verticalScrollBar(), &QScrollBar::valueChanged, this, &VisibleTilesView::refreshTiles);
    // What moves or resizes this view in the page (or the window), and the
    // page's view.
    QWidget* stop = m_page ? m_page->viewport() : nullptr;
    for (QWidget* w = parentWidget(); w && w != stop; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched.append(w);
    }
    if (m_page) {
        m_page->viewport()->installEventFilter(this);
        m_watched.append(m_page->viewport());
    }
}

bool VisibleTilesView::eventFilter(QObject* watched, QEvent* event)
{
    // Posted, not done at once: the surrounding layout may still be moving widgets. The event
    // itself goes on to its receiver.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        scheduleRefresh();
    return QAbstractScrollArea::eventFilter(watched, event);
}

void VisibleTilesView::scheduleRefresh()
{
    // A layout pass can move many parents; the flag turns their events into one refresh.
    if (std::exchange(m_refreshPending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that moves set off by the refresh itself can queue another.
            m_refreshPending = false;
            refreshLayout();
            refreshTiles();
        },
        Qt::QueuedConnection);
}

// Chooses between three cases: all rows at full height, own scrolling at a height fitted to the
// page, and own scrolling at a height the outer layout gives.
void VisibleTilesView::refreshLayout()
{
    m_scrollsRows = contentHeight() > PageFit::maxListHeight;
    if (!m_scrollsRows) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        verticalScrollBar()->setRange(0, 0);
        const int height = contentHeight();
        // Setting the height resizes the view, and resizeEvent() calls back here; the first test
        // ends that circle. The second fixes the height again after the case without a page has
        // left it free, even if it happens to match.
        if (height != this->height() || minimumHeight() != maximumHeight())
            setFixedHeight(height);
        return;
    }
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (m_page) {
        const int wanted = PageFit::fittingHeight(this, rowPitch() * 2);
        if (wanted != height() || minimumHeight() != maximumHeight())
            setFixedHeight(wanted);
    } else {
        // The layout around it decides.
        setMinimumHeight(rowPitch() * 2);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    const AdaptiveGrid g = grid();
    const qsizetype rows = (m_count + g.columns - 1) / g.columns;
    // Counts whole rows only. The last row needs no gap below it, so the spacing is added before
    // dividing: 400 high with no top margin, a pitch of 48 and a spacing of 8 gives 408 / 48 = 8
    // rows. With 1000 rows the bar then runs from 0 to 992.
    const int inView = std::max(1, (viewport()->height() - m_tileMargins.top() + m_rowSpacing) / rowPitch());
    verticalScrollBar()->setPageStep(inView);
    verticalScrollBar()->setRange(0, int(std::clamp<qsizetype>(rows - inView, 0, std::numeric_limits<int>::max())));
}

std::pair<qsizetype, qsizetype> VisibleTilesView::rowsInView() const
{
    const AdaptiveGrid g = grid();
    const qsizetype rows = (m_count + g.columns - 1) / g.columns;
    if (rows == 0)
        return {0, -1};
    qsizetype first = 0;
    qsizetype last = 0;
    if (m_scrollsRows) {
        first = verticalScrollBar()->value();
        last = first + (viewport()->height() - m_tileMargins.top()) / rowPitch();
    } else {
        QRect area = rect();
        if (m_page) {
            QWidget* pageView = m_page->viewport();
            area &= QRect(mapFrom(pageView, QPoint(0, 0)), pageView->size());
        } else {
            area &= visibleRegion().boundingRect();
        }
        if (area.isEmpty())
            return {0, -1};
        // An area from 480 to 959 with a pitch of 48 and no margin covers rows 10 to 19; rows 9 to
        // 20 are returned.
        first = (area.top() - m_tileMargins.top()) / rowPitch();
        last = (area.bottom() - m_tileMargins.top()) / rowPitch();
    }
    // One row more each way: the tiles Tab reaches next.
    return {std::clamp<qsizetype>(first - 1, 0, rows - 1), std::clamp<qsizetype>(last + 1, 0, rows - 1)};
}

QRect VisibleTilesView::placeOf(qsizetype index) const
{
    const AdaptiveGrid g = grid();
    const qsizetype row = index / g.columns;
    // With own scrolling, the bar's value is the row at the top: row 12 at value 10 and a pitch of
    // 48 stands at 96. Rows above the top one get negative places, outside the viewport.
    const qsizetype shownRow = m_scrollsRows ? row - verticalScrollBar()->value() : row;
    QRect place = g.tileRect(int(index % g.columns));
    place.moveTop(int(shownRow * rowPitch()));
    return place.translated(m_tileMargins.left(), m_tileMargins.top()).marginsAdded(m_tileMargins);
}

void VisibleTilesView::refreshTiles()
{
    if (!isVisible() || !m_factory)
        return;
    const AdaptiveGrid g = grid();
    const auto [firstRow, lastRow] = rowsInView();
    const qsizetype first = firstRow * g.columns;
    const qsizetype end = std::min(m_count, (lastRow + 1) * g.columns);
    const qsizetype focusTile = tileHolding(m_tiles, QApplication::focusWidget());

    bool changed = false;
    const auto existing = m_tiles.keys();
    for (qsizetype index : existing) {
        // The tile with the focus stays even out of view, since dropping it would take the focus
        // away.
        if ((index < first || index >= end || index >= m_count) && index != focusTile) {
            dropTile(index);
            changed = true;
        }
    }
    bool made = false;
    for (qsizetype index = first; index < end; ++index) {
        if (m_tiles.contains(index))
            continue;
        // Outside keepSameTiles() there are no spares, so this gives null and the factory is
        // asked.
        QWidget* tile = refilledTile(index);
        if (!tile)
            tile = m_factory(index, viewport());
        m_tiles.insert(index, tile);
        if (m_key)
            m_keys.insert(tile, m_key(index));
        tile->setGeometry(placeOf(index));
        tile->show();
        made = true;
    }
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it) {
        const QRect place = placeOf(it.key());
        if ((*it)->geometry() != place)
            (*it)->setGeometry(place);
    }
    if (made)
        orderFocusChain();
    if (made || changed)
        emit tilesChanged();
}

void VisibleTilesView::orderFocusChain()
{
    // New widgets join the end of the window's focus chain. The tiles'
    // focusable widgets go where the list stands instead: after the last
    // one before it, in the tiles' order, so Tab walks the page as it reads.
    QWidget* anchor = nullptr;
    // The chain is a ring, so the walk ends back at this view at the latest. The view's own
    // children are passed over, since the tiles among them are what gets moved.
    for (QWidget* w = previousInFocusChain(); w && w != this; w = w->previousInFocusChain()) {
        if (!isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) {
            anchor = w;
            break;
        }
    }
    if (!anchor)
        return;
    for (QWidget* tile : std::as_const(m_tiles)) {
        QList<QWidget*> focusable{tile};
        focusable += tile->findChildren<QWidget*>();
        for (QWidget* w : std::as_const(focusable)) {
            if (!(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (anchor->nextInFocusChain() != w)
                QWidget::setTabOrder(anchor, w);
            anchor = w;
        }
    }
}

QWidget* VisibleTilesView::refilledTile(qsizetype index)
{
    for (auto it = m_spare.begin(); it != m_spare.end(); ++it) {
        // A tile that refuses stays as it was and is offered again for the next index.
        if (m_refill(*it, index)) {
            QWidget* tile = *it;
            m_spare.erase(it);
            return tile;
        }
    }
    return nullptr;
}

void VisibleTilesView::dropTile(qsizetype index)
{
    QWidget* tile = m_tiles.take(index);
    if (!tile)
        return;
    m_keys.remove(tile);
    // Later, not now: a signal of the tile may be what got here.
    discardWidget(tile);
}

void VisibleTilesView::scrollToTile(qsizetype index)
{
    if (index < 0 || index >= m_count)
        return;
    if (m_scrollsRows) {
        const qsizetype row = index / grid().columns;
        QScrollBar* bar = verticalScrollBar();
        // Moves by the least that shows the row: with a page step of 8 and a value of 10, rows 10
        // to 17 show, so row 20 sets the value to 13.
        if (row < bar->value())
            bar->setValue(int(row));
        else if (row >= bar->value() + bar->pageStep())
            bar->setValue(int(row - bar->pageStep() + 1));
        if (m_page)
            m_page->ensureWidgetVisible(this, 0, 0);
    } else if (m_page) {
        const QRect place = placeOf(index).marginsRemoved(m_tileMargins);
        const QPoint centre = mapTo(m_page->widget(), place.center());
        // The centre with half the size as margins asks for the whole tile, and the row spacing
        // for a little more above and below.
        m_page->ensureVisible(centre.x(), centre.y(), place.width() / 2, place.height() / 2 + m_rowSpacing);
    }
    refreshTiles();
}

void VisibleTilesView::followFocus(QWidget* now)
{
    const qsizetype index = tileHolding(m_tiles, now);
    if (index < 0 || !m_scrollsRows)
        return;
    // Later, not now: the focus also moves while the page goes.
    QMetaObject::invokeMethod(this, [this, index] { scrollToTile(index); }, Qt::QueuedConnection);
}

void VisibleTilesView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    refreshLayout();
    refreshTiles();
}

void VisibleTilesView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // The page has to be known first: refreshLayout() and rowsInView() both depend on m_page.
    watchPage();
    refreshLayout();
    refreshTiles();
}

void VisibleTilesView::scrollContentsBy(int, int)
{
    // The tiles move to their rows; nothing is scrolled by pixels.
    refreshTiles();
}

void VisibleTilesView::keyPressEvent(QKeyEvent* event)
{
    // In a page, the page's keys.
    if (!m_scrollsRows) {
        // An ignored event goes on to the parent widget, and so up to the page.
        event->ignore();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void VisibleTilesView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollsRows) {
        event->ignore();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}
