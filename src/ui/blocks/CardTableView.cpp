#include "ui/blocks/CardTableView.h"

#include "ui/blocks/PageFit.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ThinScrollBar.h"
#include "ui/kit/ToolTips.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace {

constexpr int measuredRows = 500;

constexpr int edgePadding = 14;
constexpr int columnSpacing = 12;
constexpr int headerPadding = 10;
constexpr qreal cornerRadius = 12;
// A column's text: one line, line breaks shown as spaces.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

QFont headerFont()
{
    return uiFont(11, QFont::Bold);
}

QColor headerFill()
{
    return QColor(0xF8, 0xFA, 0xFC);
}

// The header row: titles in grey capitals on #F8FAFC.
class CardTableHeader : public QHeaderView
{
public:
    explicit CardTableHeader(CardTableView* view)
        : QHeaderView(Qt::Horizontal, view), m_view(view)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setFont(headerFont());
    }

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(QFontMetrics(font()).height() + 2 * headerPadding);
        return size;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        painter->fillRect(rect, headerFill());
        const QList<CardTableView::Column>& columns = m_view->columns();
        const Qt::Alignment alignment =
            logicalIndex < columns.size() ? columns[logicalIndex].alignment : Qt::AlignLeading;
        const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString().toUpper()
                                      : QString();
        QRect text = m_view->cellTextRect(rect, logicalIndex);
        text.setTop(rect.top());
        text.setBottom(rect.bottom());
        painter->setFont(font());
        painter->setPen(Palette::slate500);
        const QString shown = QFontMetrics(font()).elidedText(title, Qt::ElideRight, text.width());
        painter->drawText(text, int(alignment | Qt::AlignVCenter), shown);
        painter->restore();
    }

private:
    CardTableView* m_view;
};

// The rounded outline: paints the card's colour outside the rounded
// rectangle (so the corners look cut) and the thin line on it.
class TableOutline : public QWidget
{
public:
    explicit TableOutline(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    QColor corner = Qt::white;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, cornerRadius, cornerRadius);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        painter.fillPath(outside.subtracted(shape), corner);
        painter.setPen(QPen(Palette::slate100, 1));
        painter.drawPath(shape);
    }
};

// Qt's table cells offer assistive technology one action, Toggle, which
// selects them. Here a selection is the row's activation, as a click or
// Return is, and nothing stays selected: the table's own clicks and keys
// select nothing (see selectionCommand()).
class RowActivation : public QItemSelectionModel
{
public:
    RowActivation(QAbstractItemModel* model, std::function<void(int)> activate, QObject* parent)
        : QItemSelectionModel(model, parent), m_activate(std::move(activate))
    {
    }

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        if ((command & QItemSelectionModel::Select) && !selection.isEmpty() && selection.first().isValid())
            m_activate(selection.first().top());
    }

private:
    std::function<void(int)> m_activate;
};

} // namespace

CardTableView::CardTableView(QWidget* parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("cardTable"));
    setHorizontalHeader(new CardTableHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    // Selectable for assistive technology only: its selection activates a row.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A cell the model flags editable opens read-only when clicked (below)
    // or with the edit key.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled sideways through the sticky bar below, never its own.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(uiFont(13));
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    setItemDelegate(new CardTableDelegate(this));
    setRowPadding(10);

    m_outline = new TableOutline(this);
    m_outline->raise();

    // The table's own bar, hidden, keeps the range and the position; this
    // one shows them where the reader is: at the bottom of the part of the
    // table in view, not under its last row.
    m_stickyBar = new QScrollBar(Qt::Horizontal, this);
    m_stickyBar->setObjectName(QStringLiteral("tableScrollBar"));
    m_stickyBar->setAccessibleName(QStringLiteral("Scroll sideways"));
    makeThinScrollBar(m_stickyBar);
    m_stickyBar->hide();
    QScrollBar* own = horizontalScrollBar();
    connect(own, &QScrollBar::rangeChanged, this, [this, own](int minimum, int maximum) {
        m_stickyBar->setRange(minimum, maximum);
        m_stickyBar->setPageStep(own->pageStep());
        m_stickyBar->setSingleStep(own->singleStep());
        placeStickyBar();
    });
    connect(own, &QScrollBar::valueChanged, m_stickyBar, &QScrollBar::setValue);
    connect(m_stickyBar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        if (index.flags() & Qt::ItemIsEditable)
            edit(index);
        emit rowActivated(index.row());
    });
}

void CardTableView::setModel(QAbstractItemModel* model)
{
    if (this->model())
        this->model()->disconnect(this);
    QTableView::setModel(model);
    if (model) {
        QItemSelectionModel* plain = selectionModel();
        setSelectionModel(new RowActivation(model, [this](int row) { emit rowActivated(row); }, this));
        delete plain;
        // New content, new widths: the columns share the width anew.
        const auto contentChanged = [this] {
            measure();
            applyColumnWidths();
            refreshHeight();
        };
        connect(model, &QAbstractItemModel::modelReset, this, contentChanged);
        connect(model, &QAbstractItemModel::layoutChanged, this, contentChanged);
        connect(model, &QAbstractItemModel::rowsInserted, this, contentChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, contentChanged);
        connect(model, &QAbstractItemModel::dataChanged, this, contentChanged);
        connect(model, &QAbstractItemModel::headerDataChanged, this, contentChanged);
        connect(model, &QAbstractItemModel::modelReset, this, [this] { setHoveredRow(-1); });
    }
    measure();
    applyColumnWidths();
    refreshHeight();
}

void CardTableView::setColumns(const QList<Column>& columns)
{
    m_columns = columns;
    measure();
    applyColumnWidths();
    refreshHeight();
}

void CardTableView::setRowPadding(int vertical)
{
    m_rowPadding = vertical;
    m_rowHeight = QFontMetrics(uiFont(13)).height() + 2 * vertical;
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    verticalHeader()->setMinimumSectionSize(m_rowHeight);
    refreshHeight();
}

void CardTableView::setRowToolTip(const QString& text)
{
    m_rowToolTip = text;
}

void CardTableView::setCornerColor(const QColor& color)
{
    static_cast<TableOutline*>(m_outline)->corner = color;
    m_outline->update();
}

QRect CardTableView::cellTextRect(const QRect& cellRect, int column) const
{
    const int last = int(m_columns.size()) - 1;
    const int left = column == 0 ? edgePadding : columnSpacing / 2;
    const int right = column == last ? edgePadding : columnSpacing / 2;
    return cellRect.adjusted(left, m_rowPadding, -right, -m_rowPadding);
}

int CardTableView::columnExtra(int column) const
{
    const int last = int(m_columns.size()) - 1;
    return (column == 0 ? edgePadding : columnSpacing / 2) + (column == last ? edgePadding : columnSpacing / 2);
}

void CardTableView::measure()
{
    const int count = int(m_columns.size());
    m_needs = QList<int>(count, 0);
    QAbstractItemModel* source = model();
    if (!source)
        return;
    const QFontMetrics header(headerFont());
    auto* delegate = qobject_cast<CardTableDelegate*>(itemDelegate());
    // A long list by its first rows: measuring every row of hundreds of
    // thousands would hold the window for seconds, and a later row that
    // needs more is elided.
    const int rows = std::min(source->rowCount(rootIndex()), measuredRows);
    const int columns = std::min(count, source->columnCount(rootIndex()));
    for (int column = 0; column < columns; ++column)
        m_needs[column] = header.horizontalAdvance(source->headerData(column, Qt::Horizontal).toString().toUpper());
    // Row by row: a model that makes a row's texts when asked (and keeps
    // the last few rows) makes each row once, not once per column.
    for (int row = 0; delegate && row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            m_needs[column] = std::max(m_needs[column], delegate->contentWidth(source->index(row, column, rootIndex())));
    }
    // A pixel of room for rounding: a text exactly as wide as its cell is
    // elided by some styles.
    for (int column = 0; column < columns; ++column)
        m_needs[column] += 1;
}

int CardTableView::floorWidth(int column) const
{
    const int need = column < m_needs.size() ? m_needs[column] : 0;
    if (column < m_columns.size() && m_columns[column].shortens)
        return std::min(need, shortenedWidth);
    return need;
}

void CardTableView::applyColumnWidths()
{
    QHeaderView* header = horizontalHeader();
    const int count = std::min(int(m_columns.size()), header->count());
    if (count == 0)
        return;
    // What each column would like: its designed width or its content,
    // whichever is more (the column without a width: its content).
    QList<int> widths(count);
    int stretch = -1;
    int total = 0;
    for (int i = 0; i < count; ++i) {
        const int need = i < m_needs.size() ? m_needs[i] : 0;
        widths[i] = std::max(m_columns[i].width, need);
        if (m_columns[i].width <= 0 && stretch < 0)
            stretch = i;
        total += widths[i] + columnExtra(i);
    }
    int available = viewport()->width();
    int excess = total - available;
    if (excess < 0 && stretch >= 0) {
        // Room to spare: the column without a width takes it.
        widths[stretch] -= excess;
        excess = 0;
    }
    // Too wide: first the free text gives way (the column without a width
    // before the others), down to a few words.
    if (excess > 0) {
        QList<int> order;
        if (stretch >= 0 && m_columns[stretch].shortens)
            order.append(stretch);
        for (int i = 0; i < count; ++i) {
            if (m_columns[i].shortens && i != stretch)
                order.append(i);
        }
        for (const int i : std::as_const(order)) {
            const int give = std::min(excess, std::max(0, widths[i] - floorWidth(i)));
            widths[i] -= give;
            excess -= give;
        }
    }
    // Then every column gives up the room beyond its content, each in
    // proportion to what it has to spare.
    if (excess > 0) {
        int spare = 0;
        for (int i = 0; i < count; ++i)
            spare += std::max(0, widths[i] - floorWidth(i));
        if (spare > 0) {
            const int taken = std::min(excess, spare);
            int given = 0;
            for (int i = 0; i < count; ++i) {
                const int room = std::max(0, widths[i] - floorWidth(i));
                const int give = int(qint64(taken) * room / spare);
                widths[i] -= give;
                given += give;
            }
            // The rounding's remainder, from the left.
            for (int i = 0; i < count && given < taken; ++i) {
                if (widths[i] > floorWidth(i)) {
                    --widths[i];
                    ++given;
                }
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        header->setSectionResizeMode(i, QHeaderView::Fixed);
        const int width = widths[i] + columnExtra(i);
        if (header->sectionSize(i) != width)
            header->resizeSection(i, width);
    }
}

int CardTableView::minimumContentWidth() const
{
    int width = 0;
    for (int i = 0; i < int(m_columns.size()); ++i)
        width += floorWidth(i) + columnExtra(i);
    return width;
}

int CardTableView::headerHeight() const
{
    return horizontalHeader()->sizeHint().height();
}

bool CardTableView::scrollsRows() const
{
    const qint64 rows = model() ? model()->rowCount(rootIndex()) : 0;
    return headerHeight() + rows * m_rowHeight > PageFit::maxListHeight;
}

QSize CardTableView::sizeHint() const
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    // A list too long for one widget scrolls its rows in the page's view.
    int height = scrollsRows() ? PageFit::fittingHeight(this, headerHeight() + 2 * m_rowHeight)
                               : headerHeight() + rows * m_rowHeight;
    // Room under the last row for the sideways bar, where it rests once the
    // table's bottom is in view.
    if (width() < minimumContentWidth())
        height += thinScrollBarExtent;
    return {minimumContentWidth(), height};
}

QSize CardTableView::minimumSizeHint() const
{
    return {160, sizeHint().height()};
}

void CardTableView::refreshHeight()
{
    setVerticalScrollBarPolicy(scrollsRows() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setFixedHeight(headerHeight());
    setFixedHeight(sizeHint().height());
    updateGeometry();
}

void CardTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
    m_outline->setGeometry(rect());
    m_outline->raise();
    const int wanted = sizeHint().height();
    if (wanted != height())
        setFixedHeight(wanted);
    placeStickyBar();
}

void CardTableView::moveEvent(QMoveEvent* event)
{
    QTableView::moveEvent(event);
    placeStickyBar();
}

void CardTableView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    followScrollingAncestors();
    placeStickyBar();
}

void CardTableView::followScrollingAncestors()
{
    // The page (or sheet) scrolling up and down moves the table's bottom in
    // and out of view: the bar follows.
    for (const QMetaObject::Connection& connection : std::as_const(m_ancestorConnections))
        disconnect(connection);
    m_ancestorConnections.clear();
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(ancestor)) {
            m_ancestorConnections.append(
                connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &CardTableView::placeStickyBar));
            m_ancestorConnections.append(
                connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, &CardTableView::placeStickyBar));
        }
    }
}

void CardTableView::placeStickyBar()
{
    const bool scrolls = horizontalScrollBar()->maximum() > 0;
    m_stickyBar->setVisible(scrolls);
    if (!scrolls)
        return;
    // At the bottom of what is in view of the table, under the header at
    // the least: over the rows while the table runs on below the page's
    // edge, under its last row once that is in view.
    QRect seen = rect();
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(ancestor)) {
            const QWidget* port = area->viewport();
            seen &= QRect(mapFrom(port, QPoint(0, 0)), port->size());
        }
    }
    const int top = headerHeight();
    int bottom = seen.isEmpty() ? height() : std::min(height(), seen.bottom() + 1);
    bottom = std::max(bottom, top + thinScrollBarExtent);
    m_stickyBar->setGeometry(0, bottom - thinScrollBarExtent, width(), thinScrollBarExtent);
    m_stickyBar->raise();
}

void CardTableView::setHoveredRow(int row)
{
    if (row == m_hoveredRow)
        return;
    m_hoveredRow = row;
    viewport()->update();
}

bool CardTableView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::HoverEnter: {
        const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
        const QModelIndex index = indexAt(pos);
        setHoveredRow(index.isValid() ? index.row() : -1);
        viewport()->setCursor(index.isValid() && !m_rowToolTip.isEmpty() ? Qt::PointingHandCursor
                                                                          : Qt::ArrowCursor);
        break;
    }
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHoveredRow(-1);
        break;
    case QEvent::ToolTip:
        if (!m_rowToolTip.isEmpty()) {
            auto* help = static_cast<QHelpEvent*>(event);
            const QModelIndex index = indexAt(help->pos());
            const QString cellTip = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
            if (index.isValid() && cellTip.isEmpty()) {
                QToolTip::showText(help->globalPos(), plainToolTip(m_rowToolTip), viewport());
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

QItemSelectionModel::SelectionFlags CardTableView::selectionCommand(const QModelIndex&, const QEvent*) const
{
    return QItemSelectionModel::NoUpdate;
}

void CardTableView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit rowActivated(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

void CardTableView::wheelEvent(QWheelEvent* event)
{
    // The table never scrolls up and down, the page around it does; but a
    // list too long for one widget scrolls its own rows.
    if (!scrollsRows() && event->angleDelta().x() == 0 && !(event->modifiers() & Qt::ShiftModifier)) {
        event->ignore();
        return;
    }
    QTableView::wheelEvent(event);
}

CardTableDelegate::CardTableDelegate(CardTableView* view)
    : QStyledItemDelegate(view), m_view(view)
{
}

void CardTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const int row = index.row();
    const QColor background = row == m_view->hoveredRow() ? hoverColor()
                              : row % 2 == 1               ? stripeColor()
                                                           : QColor(Qt::white);
    painter->fillRect(option.rect, background);
    painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 1), Palette::slate100);
    if (index.column() == 0 && m_view->hasFocus() && m_view->currentIndex().row() == row)
        painter->fillRect(QRect(option.rect.left(), option.rect.top() + 1, 2, option.rect.height() - 1),
                          Palette::indigo500);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    paintCell(painter, m_view->cellTextRect(option.rect, index.column()), index);
    painter->restore();
}

QSize CardTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {0, m_view->rowHeight()};
}

QWidget* CardTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("cellTextField"));
    field->setReadOnly(true);
    field->setFrame(false);
    const QVariant fontValue = index.data(Qt::FontRole);
    field->setFont(fontValue.isValid() ? fontValue.value<QFont>() : uiFont(13));
    const QVariant colorValue = index.data(Qt::ForegroundRole);
    QPalette p = field->palette();
    p.setColor(QPalette::Text, colorValue.isValid() ? colorValue.value<QBrush>().color() : Palette::slate800);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0xE0, 0xE7, 0xFF));
    p.setColor(QPalette::HighlightedText, Palette::slate900);
    field->setPalette(p);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #C7D2FE; border-radius: 6px; padding: 0 4px; }"));
    const QString title = index.model()->headerData(index.column(), Qt::Horizontal).toString();
    field->setAccessibleName(title);
    return field;
}

void CardTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* field = static_cast<QLineEdit*>(editor);
    field->setText(index.data(Qt::DisplayRole).toString());
    field->setCursorPosition(0);
    field->selectAll();
}

void CardTableDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // Read-only: nothing goes back.
}

void CardTableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    // Over the cell's text, a little wider for the field's own padding.
    const QRect text = m_view->cellTextRect(option.rect, index.column());
    const int height = std::min(option.rect.height() - 4, editor->sizeHint().height());
    editor->setGeometry(text.left() - 5, option.rect.center().y() - height / 2 + 1, text.width() + 10, height);
}

int CardTableDelegate::contentWidth(const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return 0;
    const QVariant fontValue = index.data(Qt::FontRole);
    const QFont font = fontValue.isValid() ? fontValue.value<QFont>() : uiFont(13);
    return textWidth(font, oneLine(text));
}

int CardTableDelegate::textWidth(const QFont& font, const QString& text) const
{
    constexpr int keptWidths = 4096;
    if (const auto known = m_widths.constFind(font); known != m_widths.cend()) {
        if (const auto it = known->constFind(text); it != known->cend())
            return *it;
    }
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (m_widthCount >= keptWidths) {
        m_widths.clear();
        m_widthCount = 0;
    }
    m_widths[font].insert(text, width);
    ++m_widthCount;
    return width;
}

void CardTableDelegate::paintCell(QPainter* painter, const QRect& textRect, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QVariant fontValue = index.data(Qt::FontRole);
    const QFont font = fontValue.isValid() ? fontValue.value<QFont>() : uiFont(13);
    const QVariant colorValue = index.data(Qt::ForegroundRole);
    const QColor color = colorValue.isValid() ? colorValue.value<QBrush>().color() : Palette::slate800;
    const QVariant alignValue = index.data(Qt::TextAlignmentRole);
    const QList<CardTableView::Column>& columns = m_view->columns();
    Qt::Alignment alignment = alignValue.isValid() ? Qt::Alignment(alignValue.toInt())
                              : index.column() < columns.size() ? columns[index.column()].alignment
                                                                : Qt::AlignLeading;
    alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    const QVariant elideValue = index.data(CardTableView::ElideModeRole);
    const auto elide = elideValue.isValid() ? Qt::TextElideMode(elideValue.toInt()) : Qt::ElideRight;
    // One line: line breaks in outside text show as spaces.
    const QString line = oneLine(text);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(textRect, int(alignment), QFontMetrics(font).elidedText(line, elide, textRect.width()));
}
