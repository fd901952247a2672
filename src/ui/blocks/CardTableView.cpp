#include "ui/blocks/CardTableView.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ToolTips.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int edgePadding = 14;
constexpr int columnSpacing = 12;
constexpr int headerPadding = 10;
constexpr qreal cornerRadius = 12;
constexpr int stretchMinimum = 120;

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
        setFont(uiFont(11, QFont::Bold));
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
    setSelectionMode(QAbstractItemView::NoSelection);
    // A cell the model flags editable opens read-only when clicked (below)
    // or with the edit key.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { background: transparent; height: 8px; margin: 0 12px; }"
        "QScrollBar::handle:horizontal { background: #CBD5E1; border-radius: 3px; min-width: 32px; margin: 1px; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: transparent; }"));
    setItemDelegate(new CardTableDelegate(this));
    setRowPadding(10);

    m_outline = new TableOutline(this);
    m_outline->raise();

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
        connect(model, &QAbstractItemModel::modelReset, this, [this] { refreshHeight(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { refreshHeight(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { refreshHeight(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { refreshHeight(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { setHoveredRow(-1); });
    }
    applyColumnWidths();
    refreshHeight();
}

void CardTableView::setColumns(const QList<Column>& columns)
{
    m_columns = columns;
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

void CardTableView::applyColumnWidths()
{
    // Fixed columns keep their width; the remaining width goes to the
    // columns without one, never below a readable minimum (the table then
    // scrolls sideways).
    QHeaderView* header = horizontalHeader();
    const int count = std::min(int(m_columns.size()), header->count());
    int fixed = 0;
    int stretching = 0;
    for (int i = 0; i < count; ++i) {
        if (m_columns[i].width > 0)
            fixed += m_columns[i].width + columnExtra(i);
        else
            ++stretching;
    }
    const int spare = stretching > 0 ? (viewport()->width() - fixed) / stretching : 0;
    for (int i = 0; i < count; ++i) {
        header->setSectionResizeMode(i, QHeaderView::Fixed);
        const int width = m_columns[i].width > 0 ? m_columns[i].width + columnExtra(i)
                                                 : std::max(stretchMinimum + columnExtra(i), spare);
        if (header->sectionSize(i) != width)
            header->resizeSection(i, width);
    }
}

int CardTableView::minimumContentWidth() const
{
    int width = 0;
    for (int i = 0; i < int(m_columns.size()); ++i)
        width += (m_columns[i].width > 0 ? m_columns[i].width : stretchMinimum) + columnExtra(i);
    return width;
}

int CardTableView::headerHeight() const
{
    return horizontalHeader()->sizeHint().height();
}

QSize CardTableView::sizeHint() const
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    int height = headerHeight() + rows * m_rowHeight;
    if (horizontalScrollBar()->isVisible() || width() < minimumContentWidth())
        height += horizontalScrollBar()->sizeHint().height();
    return {minimumContentWidth(), height};
}

QSize CardTableView::minimumSizeHint() const
{
    return {160, sizeHint().height()};
}

void CardTableView::refreshHeight()
{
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
    // The table never scrolls up and down: the page around it does.
    if (event->angleDelta().x() == 0 && !(event->modifiers() & Qt::ShiftModifier)) {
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
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(textRect, int(alignment), QFontMetrics(font).elidedText(line, elide, textRect.width()));
}
