#include "pages/contacts/ContactTileDelegate.h"

#include "model/MobileNumbers.h"
#include "pages/contacts/ContactGridView.h"
#include "pages/contacts/ContactListModel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/NetworkBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TabularText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor hoverFill(0xF8, 0xFA, 0xFF);
const QColor deleteRed(0xEF, 0x44, 0x44);
const QColor deleteFill(0xFE, 0xF2, 0xF2);
constexpr qreal cornerRadius = 14;
constexpr qreal lineGap = 3;
constexpr qreal badgeGap = 6;
constexpr qreal faintDelete = 0.35;

QFont numberFont()
{
    return uiFont(15, QFont::DemiBold);
}

QFont dateFont()
{
    return uiFont(11);
}

void paintSpinner(QPainter& painter, const QRectF& box, qreal angle)
{
    const qreal pen = 1.5;
    const QRectF ring = box.adjusted(pen, pen, -pen, -pen);
    painter.setPen(QPen(Palette::withAlpha(deleteRed, 0.3), pen));
    painter.drawEllipse(ring);
    painter.setPen(QPen(deleteRed, pen, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, int(-angle * 16), 100 * 16);
}
} // namespace

ContactTileDelegate::ContactTileDelegate(ContactGridView* view) : QStyledItemDelegate(view), m_view(view) {}

QRect ContactTileDelegate::deleteButtonRect(const QRect& tile)
{
    return QRect(tile.right() + 1 - padding - deleteSize, tile.top() + (tile.height() - deleteSize) / 2, deleteSize,
                 deleteSize);
}

QRect ContactTileDelegate::iconRect(const QRect& tile)
{
    return QRect(tile.left() + padding, tile.top() + (tile.height() - iconSize) / 2, iconSize, iconSize);
}

QSize ContactTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(ContactGridView::minimumTileWidth, tileHeight);
}

void ContactTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect tile = option.rect;
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && m_view->hasFocus();
    const MobileNetwork network(MobileNetwork::Case(index.data(ContactListModel::NetworkRole).toInt()));
    const QColor tint = NetworkBadge::color(network);
    const QString number = index.data(Qt::DisplayRole).toString();
    const QString date = index.data(ContactListModel::DateTextRole).toString();
    const bool removing = index.data(ContactListModel::RemovingRole).toBool();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    QPainterPath shape;
    shape.addRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter->fillPath(shape, hovering ? hoverFill : QColor(Qt::white));
    painter->strokePath(shape, QPen(focused    ? Palette::indigo500
                                    : hovering ? Palette::indigo200
                                               : Palette::slate200,
                                    focused ? 1.5 : 1));

    // The network's disc and phone.
    const QRectF icon = iconRect(tile);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Palette::withAlpha(tint, 0.10));
    painter->drawEllipse(icon);
    drawSymbol(*painter, icon, u"phone.fill", tint, 14, QFont::DemiBold);

    // The delete button, full strength only under the pointer.
    const QRectF button = deleteButtonRect(tile);
    painter->setOpacity(hovering || removing ? 1.0 : faintDelete);
    QPainterPath buttonShape;
    buttonShape.addRoundedRect(button, 8, 8);
    painter->fillPath(buttonShape, deleteFill);
    if (removing)
        paintSpinner(*painter, button.adjusted(7, 7, -7, -7), m_view->spinnerAngle());
    else
        drawSymbol(*painter, button, u"trash", deleteRed, 12);
    painter->setOpacity(1.0);

    // The number over the badge and date, centred together.
    const QFont numberFace = numberFont();
    const QFontMetricsF numberMetrics(numberFace);
    const QSize badge = NetworkBadge::sizeFor(network);
    const qreal textLeft = icon.right() + padding;
    const qreal textRight = button.left() - padding;
    const qreal blockHeight = numberMetrics.height() + lineGap + badge.height();
    const qreal top = tile.top() + (tile.height() - blockHeight) / 2;

    painter->setFont(numberFace);
    painter->setPen(Palette::slate900);
    painter->setClipRect(QRectF(textLeft, tile.top(), std::max(0.0, textRight - textLeft), tile.height()));
    const QString shown = tabularTextWidth(number, numberMetrics) <= textRight - textLeft
                              ? number
                              : numberMetrics.elidedText(number, Qt::ElideRight, textRight - textLeft);
    drawTabularText(*painter, shown, numberMetrics, textLeft, top + numberMetrics.ascent());

    const QRectF badgeBox(textLeft, top + numberMetrics.height() + lineGap, badge.width(), badge.height());
    NetworkBadge::paint(*painter, badgeBox, network);
    if (!date.isEmpty()) {
        painter->setFont(dateFont());
        painter->setPen(Palette::slate400);
        const QRectF dateBox(badgeBox.right() + badgeGap, badgeBox.top(),
                             std::max(0.0, textRight - badgeBox.right() - badgeGap), badgeBox.height());
        const QString dateShown = QFontMetricsF(dateFont()).elidedText(date, Qt::ElideRight, dateBox.width());
        painter->drawText(dateBox, Qt::AlignLeft | Qt::AlignVCenter, dateShown);
    }
    painter->restore();
}
