/*
 * Lays out contacts as equal tiles in as many columns as the width allows, and handles their
 * painting, keyboard, mouse and accessibility. The layout is worked out from the viewport width at
 * each call, and painting, hit testing and scrolling share that arithmetic. A short list takes its
 * full height and leaves scrolling to the page around it; a long one scrolls by whole rows of
 * tiles. refreshGeometry() chooses between the two and must run after any change of rows, width or
 * page height. Deletion is only requested by signal, and the model's pending removals drive the
 * spinner.
 */
#include "pages/contacts/ContactGridView.h"

#include "pages/contacts/ContactGridAccessible.h"
#include "pages/contacts/ContactListModel.h"
#include "pages/contacts/ContactTileDelegate.h"
#include "ui/blocks/PageFit.h"
#include "ui/kit/ThinScrollBar.h"
#include "ui/kit/ToolTips.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVariantAnimation>

ContactGridView::ContactGridView(QWidget* parent)
    : QAbstractItemView(parent), m_spinner(new QVariantAnimation(this))
{
    // Registered in the constructor so that the factory is in place before anyone can ask for this
    // grid's interface.
    ContactGridAccessible::install();
    setObjectName(QStringLiteral("contactGrid"));
    setAccessibleName(QStringLiteral("Contacts"));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Used only while the grid scrolls its own rows, a row per step.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    makeThinScrollBar(verticalScrollBar());
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // Makes Qt send hover events to the viewport; viewportEvent() takes the pointer's position
    // from them.
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setItemDelegate(new ContactTileDelegate(this));

    // One turn of 360 degrees takes 900 ms, or 40 degrees each 100 ms, and repeats until stopped.
    m_spinner->setStartValue(0.0);
    m_spinner->setEndValue(360.0);
    m_spinner->setDuration(900);
    m_spinner->setLoopCount(-1);
    connect(m_spinner, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_spinnerAngle = value.toReal();
        viewport()->update();
    });
}

void ContactGridView::setModel(QAbstractItemModel* model)
{
    // Drops the old model's connections to this view, so its later changes no longer resize the
    // grid.
    if (m_contacts)
        m_contacts->disconnect(this);
    m_contacts = qobject_cast<ContactListModel*>(model);
    Q_ASSERT(m_contacts || !model);
    QAbstractItemView::setModel(model);
    // Connected after the base class has made its own connections. Qt calls slots in the order
    // they were connected, so the view has dealt with a change before the geometry is worked out
    // again.
    if (m_contacts) {
        connect(m_contacts, &QAbstractItemModel::modelReset, this, &ContactGridView::refreshGeometry);
        connect(m_contacts, &QAbstractItemModel::rowsInserted, this, &ContactGridView::refreshGeometry);
        connect(m_contacts, &QAbstractItemModel::rowsRemoved, this, &ContactGridView::refreshGeometry);
        connect(m_contacts, &QAbstractItemModel::modelReset, this, &ContactGridView::refreshSpinner);
        connect(m_contacts, &QAbstractItemModel::dataChanged, this, &ContactGridView::refreshSpinner);
    }
    refreshGeometry();
}

AdaptiveGrid ContactGridView::grid() const
{
    // Nothing is cached, so the column count follows the viewport at once when a scroll bar
    // appears or the window is resized.
    return AdaptiveGrid::forWidth(viewport()->width(), minimumTileWidth, ContactTileDelegate::tileHeight, spacing);
}

int ContactGridView::rowPitch() const
{
    return ContactTileDelegate::tileHeight + spacing;
}

int ContactGridView::verticalOffset() const
{
    // The scroll bar counts rows; in a page it stays at 0.
    return verticalScrollBar()->value() * rowPitch();
}

int ContactGridView::rowsInView() const
{
    // When the page does the scrolling, the viewport is as tall as the whole list, so the page's
    // height tells how many rows the user can see.
    const int height = !scrollsRows() && m_pageView ? m_pageView->height() : viewport()->height();
    // The last row needs no gap below it, so one gap is added before dividing. With tiles 100 high
    // and gaps of 10, a height of 320 gives 330 / 110 = 3 rows. At least 1 is returned, so that
    // paging still moves.
    return std::max(1, (height + spacing) / rowPitch());
}

std::pair<int, int> ContactGridView::tilesIn(const QRect& rect) const
{
    const int count = model() ? model()->rowCount() : 0;
    // An empty range has its end before its start, so the callers' loops do no work.
    if (count == 0 || rect.isEmpty())
        return {0, -1};
    const int columns = grid().columns;
    const int firstRow = std::max(0, rect.top() + verticalOffset()) / rowPitch();
    const int lastRow = std::max(0, rect.bottom() + verticalOffset()) / rowPitch();
    // Whole rows are returned, so callers still test each tile against their rectangle. With 3
    // columns and 10 tiles, an area across rows 1 to 3 gives tiles 3 to 9: the end would be 11 but
    // is held to the last tile. Below the list the start is held to the count, which leaves the
    // range empty.
    const qint64 last = std::min<qint64>(count - 1, (qint64(lastRow) + 1) * columns - 1);
    return {int(std::min<qint64>(qint64(firstRow) * columns, count)), int(last)};
}

QRect ContactGridView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model())
        return {};
    // Moves the tile from content to viewport coordinates; indexAt() adds the same offsets to go
    // the other way.
    return grid().tileRect(index.row()).translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex ContactGridView::indexAt(const QPoint& point) const
{
    if (!model())
        return {};
    const int row = grid().indexAt(point + QPoint(horizontalOffset(), verticalOffset()), model()->rowCount());
    return row < 0 ? QModelIndex() : model()->index(row, 0);
}

QRect ContactGridView::deleteButtonRect(int row) const
{
    return ContactTileDelegate::deleteButtonRect(visualRect(model()->index(row, 0)));
}

bool ContactGridView::scrollsRows() const
{
    const int count = model() ? model()->rowCount() : 0;
    const AdaptiveGrid g = grid();
    // The product is taken in 64 bits so that a very long list cannot overflow it.
    return qint64(g.rows(count)) * (g.tileHeight + g.spacing) > PageFit::maxListHeight;
}

void ContactGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    if (scrollsRows()) {
        // The grid brings the tile's row into its view first.
        const int row = index.row() / grid().columns;
        const int top = verticalScrollBar()->value();
        const int shown = rowsInView();
        QScrollBar* bar = verticalScrollBar();
        // With 3 rows shown, row 7 goes to the top at value 7, to the bottom at 5 and to the
        // centre at 6. EnsureVisible moves the bar only if the row is out of view, by the shortest
        // way. The bar holds each value to its own range.
        switch (hint) {
        case PositionAtTop: bar->setValue(row); break;
        case PositionAtBottom: bar->setValue(row - shown + 1); break;
        case PositionAtCenter: bar->setValue(row - (shown - 1) / 2); break;
        case EnsureVisible:
            if (row < top)
                bar->setValue(row);
            else if (row >= top + shown)
                bar->setValue(row - shown + 1);
            break;
        }
    }
    // Then the page brings the tile into its view.
    const QRect tile = visualRect(index);
    // The rectangle was taken after the bar moved, so it shows where the tile is now.
    if (tile.isEmpty())
        return;
    if (QScrollArea* area = PageFit::pageOf(this)) {
        // ensureVisible() takes a point and margins around it. The centre with half the tile plus
        // a gap brings the whole tile into view with some space beside it.
        const QPoint centre = viewport()->mapTo(area->widget(), tile.center());
        area->ensureVisible(centre.x(), centre.y(), tile.width() / 2 + spacing, tile.height() / 2 + spacing);
    }
}

QSize ContactGridView::sizeHint() const
{
    const int count = model() ? model()->rowCount() : 0;
    // A long list takes a height fitted to its page. A short one asks for all its rows, so nothing
    // is left to scroll inside it.
    if (scrollsRows())
        return QSize(minimumTileWidth, PageFit::fittingHeight(this, 2 * (grid().tileHeight + spacing)));
    return QSize(minimumTileWidth, grid().height(count));
}

QSize ContactGridView::minimumSizeHint() const
{
    return QSize(minimumTileWidth, sizeHint().height());
}

void ContactGridView::askToDelete(int row)
{
    // The row can come from assistive technology, so it is checked here. The signal is only a
    // request; the rows stay until the model changes.
    if (model() && row >= 0 && row < model()->rowCount())
        emit deleteRequested(row);
}

void ContactGridView::refreshGeometry()
{
    // First the scroll bar, which takes from the width the columns share.
    setVerticalScrollBarPolicy(scrollsRows() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // setFixedHeight() can trigger resizeEvent(), which calls this method again. Skipping it when
    // the height already fits ends that round.
    const int wanted = sizeHint().height();
    if (wanted != height())
        setFixedHeight(wanted);
    // The bar's range depends on the new height, so it is set after the resize. updateGeometry()
    // then tells the parent layout that the size hint may have changed.
    updateGeometries();
    updateGeometry();
    viewport()->update();
}

void ContactGridView::refreshSpinner()
{
    // Each tick repaints the viewport, so the animation runs only while a removal is pending.
    const bool spinning = m_contacts && m_contacts->hasRemovals();
    if (spinning && m_spinner->state() != QAbstractAnimation::Running)
        m_spinner->start();
    else if (!spinning)
        m_spinner->stop();
}

QModelIndex ContactGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = model() ? model()->rowCount() : 0;
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    // The first key press on a grid without a current tile lands on the first one.
    if (!current.isValid())
        return model()->index(0, 0);
    const int columns = grid().columns;
    // Here row is the position in the model and column its place across. With 3 columns, position
    // 7 is in the third line of tiles, column 1.
    const int row = current.row();
    const int column = row % columns;
    const int page = rowsInView() * columns;
    int to = row;
    // With 3 columns and 8 tiles, Down from 5 aims at 8 and is held to 7, while Down from 6 stays,
    // being in the last line. With 2 lines in view a page is 6 tiles: Page Up from 4 goes to 1,
    // the top of its column, and Page Down from 4 ends at 7.
    switch (action) {
    // Left and right go on across the ends of rows.
    case MoveLeft:
    case MovePrevious: to = std::max(0, row - 1); break;
    case MoveRight:
    case MoveNext: to = std::min(count - 1, row + 1); break;
    case MoveUp: to = row >= columns ? row - columns : row; break;
    // Down from above a gap in the short last row: its last tile.
    case MoveDown: to = row / columns < grid().rows(count) - 1 ? std::min(count - 1, row + columns) : row; break;
    case MovePageUp: to = row >= page ? row - page : column; break;
    case MovePageDown: to = std::min<qint64>(qint64(row) + page, count - 1); break;
    case MoveHome: to = 0; break;
    case MoveEnd: to = count - 1; break;
    }
    return model()->index(to, 0);
}

void ContactGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!model() || !selectionModel())
        return;
    const QRect area = rect.normalized();
    QItemSelection selection;
    const auto [first, last] = tilesIn(area);
    int runStart = -1;
    // Neighbouring tiles are joined into one range each: tiles 1, 2 and 4 give 1 to 2 and 4 to 4.
    // The loop goes one step past the end so that a run reaching the last tile is closed too.
    for (int row = first; row <= last + 1; ++row) {
        const bool in = row <= last && visualRect(model()->index(row, 0)).intersects(area);
        if (in && runStart < 0)
            runStart = row;
        if (!in && runStart >= 0) {
            selection.select(model()->index(runStart, 0), model()->index(row - 1, 0));
            runStart = -1;
        }
    }
    selectionModel()->select(selection, command);
}

QRegion ContactGridView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const auto [first, last] = tilesIn(viewport()->rect());
    for (const QItemSelectionRange& range : selection) {
        // Each range is cut to the tiles in view, so a large selection costs no more than a
        // screenful.
        for (int row = std::max(range.top(), first); row <= std::min(range.bottom(), last); ++row)
            region += visualRect(model()->index(row, 0));
    }
    return region;
}

void ContactGridView::updateGeometries()
{
    QAbstractItemView::updateGeometries();
    horizontalScrollBar()->setRange(0, 0);
    QScrollBar* bar = verticalScrollBar();
    // In a page the range is emptied, which also brings the bar back to 0 after a long list has
    // become short.
    if (!scrollsRows()) {
        bar->setRange(0, 0);
        return;
    }
    // A row per step, and the last row whole at the end.
    const int shown = rowsInView();
    // With 10 rows and 3 shown the range is 0 to 7, and at 7 the rows 7, 8 and 9 fill the view.
    bar->setRange(0, std::max(0, grid().rows(model()->rowCount()) - shown));
    bar->setPageStep(shown);
    bar->setSingleStep(1);
}

void ContactGridView::scrollContentsBy(int, int)
{
    // The scroll bar moved by rows: a screenful of tiles is painted anew.
    viewport()->update();
}

void ContactGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
#if QT_CONFIG(accessibility)
    // Moving between tiles does not move the widget focus, so screen readers hear of it only
    // through this event. Its child number is the row that ContactGridAccessible::child() takes.
    if (QAccessible::isActive() && current.isValid()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
#endif
    QAbstractItemView::currentChanged(current, previous);
}

void ContactGridView::paintEvent(QPaintEvent* event)
{
    if (!model())
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Kept so that each tile starts from the same state; flags set for one tile would otherwise
    // carry over to the next.
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    // The tile under the pointer is looked up at each paint, so the highlight is right after
    // scrolling without a mouse move.
    const QModelIndex hover = m_pointer ? indexAt(viewport()->mapFromGlobal(*m_pointer)) : QModelIndex();
    const auto [first, last] = tilesIn(event->rect());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0);
        option.rect = visualRect(index);
        if (!option.rect.intersects(event->rect()))
            continue;
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (!model()->flags(index).testFlag(Qt::ItemIsEnabled))
            option.state &= ~QStyle::State_Enabled;
        option.state.setFlag(QStyle::State_HasFocus, focus && index == current);
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void ContactGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    // A new width can change the number of columns, and with it the height and the need for a
    // scroll bar.
    refreshGeometry();
}

void ContactGridView::showEvent(QShowEvent* event)
{
    QAbstractItemView::showEvent(event);
    // The page's view sets the height of a grid that scrolls its own rows.
    if (m_pageView)
        m_pageView->removeEventFilter(this);
    // The page is looked up at each showing, since the grid may have been moved to another parent.
    // The filter is taken off the earlier page first, so only the present one is watched.
    QScrollArea* page = PageFit::pageOf(this);
    m_pageView = page ? page->viewport() : nullptr;
    if (m_pageView)
        m_pageView->installEventFilter(this);
    refreshGeometry();
}

bool ContactGridView::eventFilter(QObject* watched, QEvent* event)
{
    // The call is queued so that the grid changes size after the page has finished its own resize.
    // A grid at full height does not depend on the page's height and needs no update.
    if (watched == m_pageView && event->type() == QEvent::Resize && scrollsRows())
        QMetaObject::invokeMethod(this, &ContactGridView::refreshGeometry, Qt::QueuedConnection);
    return QAbstractItemView::eventFilter(watched, event);
}

void ContactGridView::mousePressEvent(QMouseEvent* event)
{
    // Cleared at each press, so a release is matched with the latest one.
    m_pressedDelete = -1;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()
        && deleteButtonRect(index.row()).contains(event->position().toPoint())) {
        // The row is remembered and nothing is requested yet, so the user can still move off the
        // button before letting go. Returning here keeps the press from the base class.
        m_pressedDelete = index.row();
        setCurrentIndex(index);
        event->accept();
        return;
    }
    QAbstractItemView::mousePressEvent(event);
}

void ContactGridView::mouseReleaseEvent(QMouseEvent* event)
{
    // Read and cleared in one step, before the signal, so a handler that opens a dialog or changes
    // the rows leaves no old press behind.
    const int pressed = std::exchange(m_pressedDelete, -1);
    if (pressed >= 0) {
        event->accept();
        const QModelIndex index = indexAt(event->position().toPoint());
        // The release must fall on the same row's button. The row is looked up again because the
        // tiles may have moved or gone since the press.
        if (event->button() == Qt::LeftButton && index.isValid() && index.row() == pressed
            && deleteButtonRect(pressed).contains(event->position().toPoint()))
            emit deleteRequested(pressed);
        return;
    }
    QAbstractItemView::mouseReleaseEvent(event);
}

void ContactGridView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    // With any modifier held the key goes on to the base class, so a combination such as Shift and
    // Delete asks for no removal.
    if (current.isValid() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        && event->modifiers() == Qt::NoModifier) {
        emit deleteRequested(current.row());
        event->accept();
        return;
    }
    // Handled here so that Copy takes the tile's display text, whatever the base class would do
    // with the key.
    if (current.isValid() && event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(current.data(Qt::DisplayRole).toString());
        event->accept();
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

bool ContactGridView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // On the screen: the tile under it changes when the page or the
        // grid scrolls, and the pointer stays where it is.
        m_pointer = viewport()->mapToGlobal(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        m_pointer.reset();
        break;
    default:
        break;
    }
    // Tool tip requests end here, so a tile shows a tip only over its delete button. The rectangle
    // given to showText() makes Qt hide the tip once the pointer leaves the button.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && deleteButtonRect(index.row()).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), plainToolTip(QStringLiteral("Remove contact")), viewport(),
                               deleteButtonRect(index.row()));
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    // Hover events pass on as well: the switch above only notes the pointer and leaves the rest to
    // the base class.
    return QAbstractItemView::viewportEvent(event);
}
