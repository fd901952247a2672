/*
 * Lays out and paints a NumberTileModel as a grid of equal tiles and reports which tile the user
 * wants toggled. The view never changes a tick itself: it emits toggled() with the row, the owner
 * updates the set of ids, and the model's change signal repaints the tiles. Every resize works out
 * a new cell size, which the delegate's size hint repeats. The delegate draws one tile from the
 * model's roles, and `CheckableRole` decides between the tick circle and the position number.
 */
#include "pages/groups/NumberGridView.h"

#include "model/MobileNumbers.h"
#include "pages/groups/NumberTileModel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TabularText.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

const QColor violet(0x8B, 0x5C, 0xF6);

class NumberTileDelegate : public QStyledItemDelegate
{
public:
    NumberTileDelegate(NumberGridView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Half the spacing comes off each side, so two neighbouring tiles end up a full spacing
        // apart. The further half pixel centres the 1-pixel border on whole pixels, keeping it
        // sharp. A cell of 178 by 44 gives a box of 169 by 35, and 170 by 36 with its border.
        const QRectF box = QRectF(option.rect).adjusted(NumberGridView::spacing / 2.0, NumberGridView::spacing / 2.0,
                                                        -NumberGridView::spacing / 2.0, -NumberGridView::spacing / 2.0)
                               .adjusted(0.5, 0.5, -0.5, -0.5);
        const bool checkable = index.data(NumberTileModel::CheckableRole).toBool();
        const bool checked = index.data(NumberTileModel::CheckedRole).toBool();
        QPainterPath shape;
        shape.addRoundedRect(box, checkable ? 10 : 9, checkable ? 10 : 9);
        QColor fill = checkable ? (checked ? QColor(0xF5, 0xF3, 0xFF) : QColor(Qt::white)) : QColor(0xFA, 0xFB, 0xFD);
        QColor border = checkable ? (checked ? QColor(0xC4, 0xB5, 0xFD) : Palette::slate200) : Palette::slate100;
        // The violet border marks the current tile only while the view itself has the keyboard
        // focus; it wins over the border for ticked tiles.
        if (option.state & QStyle::State_HasFocus && m_view->hasFocus())
            border = violet;
        p->fillPath(shape, fill);
        p->setPen(QPen(border, 1));
        p->drawPath(shape);

        qreal x = box.left() + 10;
        if (checkable) {
            const QRectF icon(x, box.center().y() - 9, 18, 18);
            drawSymbol(*p, icon, checked ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                       checked ? violet : Palette::slate400, 15);
            x = icon.right() + 8;
        } else {
            const QRectF position(x, box.top(), 26, box.height());
            p->setFont(uiFont(10, QFont::Bold));
            p->setPen(Palette::slate400);
            p->drawText(position, Qt::AlignRight | Qt::AlignVCenter,
                        QString::number(index.data(NumberTileModel::PositionRole).toInt()));
            x = position.right() + 8;
        }
        const QString number = index.data(Qt::DisplayRole).toString();
        const QRectF dot(box.right() - 10 - 6, box.center().y() - 3, 6, 6);
        const QFont font = uiFont(13, QFont::Medium);
        const QFontMetricsF metrics(font);
        p->setFont(font);
        p->setPen(Palette::slate900);
        // Digits of one width, so the numbers line up tile under tile.
        const qreal room = dot.left() - 8 - x;
        // A number wider than the room is cut off 8 pixels before the dot instead of running into
        // it. The inner save and restore confine the clip to the text, as the dot lies outside it.
        p->save();
        p->setClipRect(QRectF(x, box.top(), room, box.height()));
        // The text is placed by its baseline. With an ascent of 12 and a descent of 3 it lies 4.5
        // below the middle, so the line reaches 7.5 both up and down.
        drawTabularText(*p, number, metrics, x, box.center().y() + (metrics.ascent() - metrics.descent()) / 2);
        p->restore();
        p->setPen(Qt::NoPen);
        p->setBrush(QColor::fromRgb(MobileNetwork(number).color()));
        p->drawEllipse(dot);
        p->restore();
    }

    // A tile fills its cell (the cell holds the spacing around it).
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The grid size is invalid until refreshGeometry() has run; the default hint serves until
        // then.
        const QSize cell = m_view->gridSize();
        return cell.isValid() ? cell : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    NumberGridView* m_view;
};

} // namespace

NumberGridView::NumberGridView(int minimumTileWidth, int tileHeight, QWidget* parent)
    : QListView(parent), m_minimumTileWidth(minimumTileWidth), m_tileHeight(tileHeight)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    setSpacing(0);
    // Ticks are kept in the model, not in Qt's selection. The current index still works, and Space
    // and copy act on it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new NumberTileDelegate(this));
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.data(NumberTileModel::CheckableRole).toBool())
            emit toggled(index.row());
    });
}

// Null when no model is set or it is of another type.
NumberTileModel* NumberGridView::tiles() const
{
    return qobject_cast<NumberTileModel*>(model());
}

void NumberGridView::refreshGeometry()
{
    // Room for the scroll bar is kept whether it shows or not: it comes and
    // goes with the rows, and the columns must not change with it.
    const int width = std::max(1, this->width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width() - 1);
    // The last column needs no gap after it, hence the spacing added to the width. For 560 pixels
    // and tiles of at least 170, 568 / 178 gives 3 columns; each cell is then 560 / 3 = 186 wide
    // and its tile 178.
    const int columns = std::max(1, (width + spacing) / (m_minimumTileWidth + spacing));
    // Each cell holds its tile and half the spacing on every side.
    setGridSize(QSize(std::max(1, width / columns), m_tileHeight + spacing));
}

void NumberGridView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    refreshGeometry();
}

void NumberGridView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    // On tiles that cannot be ticked, Space falls through to the list view's own handling.
    if (current.isValid() && event->key() == Qt::Key_Space && current.data(NumberTileModel::CheckableRole).toBool()) {
        emit toggled(current.row());
        event->accept();
        return;
    }
    // Handled before the base class, which has a copy of its own for the current item.
    if (current.isValid() && event->matches(QKeySequence::Copy)) {
        copyTextToClipboard(current.data(Qt::DisplayRole).toString());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
