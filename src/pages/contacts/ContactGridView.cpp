#include "pages/contacts/ContactGridView.h"

#include "pages/contacts/ContactGridAccessible.h"
#include "pages/contacts/ContactListModel.h"
#include "pages/contacts/ContactTileDelegate.h"
#include "ui/blocks/PageFit.h"
#include "ui/kit/ThinScrollBar.h"
#include "ui/kit/ToolTips.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVariantAnimation>

ContactGridView::ContactGridView(QWidget* parent)
    : QListView(parent), m_spinner(new QVariantAnimation(this))
{
    ContactGridAccessible::install();
    setObjectName(QStringLiteral("contactGrid"));
    setAccessibleName(QStringLiteral("Contacts"));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setMovement(QListView::Static);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Used only while the grid scrolls its own rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    makeThinScrollBar(verticalScrollBar());
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setItemDelegate(new ContactTileDelegate(this));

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
    if (m_contacts)
        m_contacts->disconnect(this);
    m_contacts = qobject_cast<ContactListModel*>(model);
    Q_ASSERT(m_contacts || !model);
    QListView::setModel(model);
    if (m_contacts) {
        connect(m_contacts, &QAbstractItemModel::modelReset, this, &ContactGridView::refreshGeometry);
        connect(m_contacts, &QAbstractItemModel::modelReset, this, &ContactGridView::refreshSpinner);
        connect(m_contacts, &QAbstractItemModel::dataChanged, this, &ContactGridView::refreshSpinner);
    }
    refreshGeometry();
}

AdaptiveGrid ContactGridView::grid() const
{
    return AdaptiveGrid::forWidth(viewport()->width(), minimumTileWidth, ContactTileDelegate::tileHeight, spacing);
}

QRect ContactGridView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model())
        return {};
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
    return qint64(g.rows(count)) * (g.tileHeight + g.spacing) > PageFit::maxListHeight;
}

void ContactGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (scrollsRows()) {
        QListView::scrollTo(index, hint);
        return;
    }
    // The grid does not scroll itself: bring the tile into the page's view.
    const QRect tile = visualRect(index);
    if (tile.isEmpty())
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (area && area->widget() && area->widget()->isAncestorOf(this)) {
            const QPoint centre = viewport()->mapTo(area->widget(), tile.center());
            area->ensureVisible(centre.x(), centre.y(), tile.width() / 2 + spacing, tile.height() / 2 + spacing);
            return;
        }
    }
}

QSize ContactGridView::sizeHint() const
{
    const int count = model() ? model()->rowCount() : 0;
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
    if (model() && row >= 0 && row < model()->rowCount())
        emit deleteRequested(row);
}

void ContactGridView::refreshGeometry()
{
    // First the scroll bar, which takes from the width the columns share.
    setVerticalScrollBarPolicy(scrollsRows() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const AdaptiveGrid g = grid();
    // The list view's own cells, one per tile: it decides which tiles a
    // paint needs and walks them with the arrow keys. It starts a new row
    // when a cell would reach the right edge, so the cells stay short of it.
    setGridSize(QSize(std::max(1, (g.width - 1) / g.columns), g.tileHeight + g.spacing));
    const int wanted = sizeHint().height();
    if (wanted != height())
        setFixedHeight(wanted);
    updateGeometry();
    viewport()->update();
}

void ContactGridView::refreshSpinner()
{
    const bool spinning = m_contacts && m_contacts->hasRemovals();
    if (spinning && m_spinner->state() != QAbstractAnimation::Running)
        m_spinner->start();
    else if (!spinning)
        m_spinner->stop();
}

void ContactGridView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    refreshGeometry();
}

void ContactGridView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    // The page's view sets the height of a grid that scrolls its own rows.
    if (m_pageView)
        m_pageView->removeEventFilter(this);
    QScrollArea* page = PageFit::pageOf(this);
    m_pageView = page ? page->viewport() : nullptr;
    if (m_pageView)
        m_pageView->installEventFilter(this);
    refreshGeometry();
}

bool ContactGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pageView && event->type() == QEvent::Resize && scrollsRows())
        QMetaObject::invokeMethod(this, &ContactGridView::refreshGeometry, Qt::QueuedConnection);
    return QListView::eventFilter(watched, event);
}

void ContactGridView::mousePressEvent(QMouseEvent* event)
{
    m_pressedDelete = -1;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()
        && deleteButtonRect(index.row()).contains(event->position().toPoint())) {
        m_pressedDelete = index.row();
        setCurrentIndex(index);
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void ContactGridView::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = std::exchange(m_pressedDelete, -1);
    if (pressed >= 0) {
        event->accept();
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index.isValid() && index.row() == pressed
            && deleteButtonRect(pressed).contains(event->position().toPoint()))
            emit deleteRequested(pressed);
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void ContactGridView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        && event->modifiers() == Qt::NoModifier) {
        emit deleteRequested(current.row());
        event->accept();
        return;
    }
    if (current.isValid() && event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(current.data(Qt::DisplayRole).toString());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

bool ContactGridView::viewportEvent(QEvent* event)
{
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
    return QListView::viewportEvent(event);
}
