/*
 * Draws a contact tile straight from the model's roles, with no widget per contact. paint takes
 * the geometry from the two static rectangle helpers and lays out the number, badge and date
 * between them. Repeated artwork goes through part, which renders it once into a pixmap, and the
 * number through drawNumber, which keeps laid-out characters. Both caches are mutable because
 * painting is const. Nothing here empties them, so whatever a cached drawing depends on has to be
 * covered by its key.
 */
#include "pages/contacts/ContactTileDelegate.h"

#include "model/MobileNumbers.h"
#include "pages/contacts/ContactGridView.h"
#include "pages/contacts/ContactListModel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/NetworkBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TabularText.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {
const QColor hoverFill(0xF8, 0xFA, 0xFF);
const QColor deleteRed(0xEF, 0x44, 0x44);
const QColor deleteFill(0xFE, 0xF2, 0xF2);
constexpr qreal cornerRadius = 14;
constexpr qreal lineGap = 3;
constexpr qreal badgeGap = 6;
constexpr qreal faintDelete = 0.35;

// Keys of the cached parts.
constexpr int discKey = 0;      // + the network
// A network's value is added to the base, so it has to stay below 10: a disc with value 10 would
// share its key with the first badge.
constexpr int badgeKey = 10;    // + the network
constexpr int deleteKey = 20;   // the trash button
constexpr int deleteBackKey = 21; // its tile alone, under a spinner

void paintSpinner(QPainter& painter, const QRectF& box, qreal angle)
{
    const qreal pen = 1.5;
    // A stroke straddles its path, so the ring is moved in by a full pen width and reaches only
    // 0.75 beyond the path, still inside the box.
    const QRectF ring = box.adjusted(pen, pen, -pen, -pen);
    painter.setPen(QPen(Palette::withAlpha(deleteRed, 0.3), pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    painter.setPen(QPen(deleteRed, pen, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts sixteenths of a degree, counter-clockwise from three o'clock, so the minus
    // sign makes a growing angle turn clockwise. An angle of 90 starts the arc at -1440, which is
    // six o'clock, and 1600 makes it 100 degrees long.
    painter.drawArc(ring, int(-angle * 16), 100 * 16);
}

void paintDeleteTile(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(deleteFill);
    painter.drawRoundedRect(QRectF(0, 0, ContactTileDelegate::deleteSize, ContactTileDelegate::deleteSize), 8, 8);
}
} // namespace

// The metrics are built from the fonts and the digit width from the metrics, so the members have
// to stay declared in this order.
ContactTileDelegate::ContactTileDelegate(ContactGridView* view)
    : QStyledItemDelegate(view), m_view(view), m_numberFont(uiFont(15, QFont::DemiBold)),
      m_numberMetrics(m_numberFont), m_digitWidth(tabularDigitWidth(m_numberMetrics)), m_dateFont(uiFont(11)),
      m_dateMetrics(m_dateFont)
{
}

QRect ContactTileDelegate::deleteButtonRect(const QRect& tile)
{
    // QRect::right() is the last column inside, hence the + 1. For a tile 260 wide at x 0 it is
    // 259, so the button starts at 220 and ends 12 short of the edge.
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

// The size is not in the key, so one key must go with one size. The reference points into the
// hash, where a later insertion may move the entry: use it before calling part again.
const QPixmap& ContactTileDelegate::part(int key, qreal ratio, QSize size,
                                         const std::function<void(QPainter&)>& draw) const
{
    auto it = m_parts.find({key, ratio});
    if (it != m_parts.end())
        return *it;
    // The pixmap is sized in device pixels and then told its ratio, so draw works in points: a
    // 40-point disc at ratio 2 gets 80 by 80 pixels.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    // Ended before the copy goes into the hash, so no painter is active on a pixmap whose data is
    // shared.
    painter.end();
    return *m_parts.insert({key, ratio}, pixmap);
}

// The painter must already carry m_numberFont and the pen, since only the measuring here uses the
// member font.
void ContactTileDelegate::drawNumber(QPainter& painter, const QString& number, const QPointF& baselineStart,
                                     qreal width) const
{
    // Every digit in a cell of the widest digit's advance, centred in it.
    if (tabularTextWidth(number, m_numberMetrics) > width) {
        // The shortened text is drawn in one piece with its natural digit widths, not in cells.
        painter.drawText(baselineStart, m_numberMetrics.elidedText(number, Qt::ElideRight, width));
        return;
    }
    qreal x = baselineStart.x();
    // drawStaticText takes the top left corner where drawText takes the baseline, so the ascent is
    // subtracted once here.
    const qreal top = baselineStart.y() - m_numberMetrics.ascent();
    for (const QChar c : number) {
        auto it = m_characters.find(c);
        if (it == m_characters.end()) {
            QStaticText text{QString(c)};
            text.setTextFormat(Qt::PlainText);
            // Prepared with the number font so that size() below measures that font and not the
            // default one.
            text.prepare(QTransform(), m_numberFont);
            it = m_characters.insert(c, text);
        }
        const qreal advance = it->size().width();
        if (c.isDigit()) {
            // With cells 9 wide, a digit 6 wide is moved in by 1.5 and the next character still
            // starts 9 further on.
            painter.drawStaticText(QPointF(x + (m_digitWidth - advance) / 2, top), *it);
            x += m_digitWidth;
        } else {
            painter.drawStaticText(QPointF(x, top), *it);
            x += advance;
        }
    }
}

void ContactTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect tile = option.rect;
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    // The current tile is outlined only when the keyboard moved the focus.
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && m_view->hasFocus()
                      && option.state.testFlag(QStyle::State_KeyboardFocusChange);
    const MobileNetwork network(MobileNetwork::Case(index.data(ContactListModel::NetworkRole).toInt()));
    const QColor tint = NetworkBadge::color(network);
    const QString number = index.data(Qt::DisplayRole).toString();
    const QString date = index.data(ContactListModel::DateTextRole).toString();
    const bool removing = index.data(ContactListModel::RemovingRole).toBool();
    // Taken from the device being painted on, so screens with different ratios get their own
    // pixmaps.
    const qreal ratio = painter->device()->devicePixelRatioF();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Focus outranks hover when a tile has both.
    painter->setPen(QPen(focused ? Palette::indigo500 : hovering ? Palette::indigo200 : Palette::slate200,
                         focused ? 1.5 : 1));
    painter->setBrush(hovering ? hoverFill : QColor(Qt::white));
    // Half a point in, the one-point outline covers whole points inside the tile instead of being
    // cut at its edge.
    painter->drawRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);

    // The network's disc and phone.
    const QRect icon = iconRect(tile);
    // The tint follows from the network, so the network's value in the key is enough.
    painter->drawPixmap(icon.topLeft(), part(discKey + network.value(), ratio, icon.size(), [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::withAlpha(tint, 0.10));
        p.drawEllipse(QRectF(0, 0, iconSize, iconSize));
        drawSymbol(p, QRectF(0, 0, iconSize, iconSize), u"phone.fill", tint, 14, QFont::DemiBold);
    }));

    // The delete button, full strength only under the pointer.
    const QRect button = deleteButtonRect(tile);
    if (removing) {
        painter->drawPixmap(button.topLeft(), part(deleteBackKey, ratio, button.size(), paintDeleteTile));
        // Drawn afresh on each paint because its angle changes; only the tile behind it is cached.
        paintSpinner(*painter, QRectF(button).adjusted(7, 7, -7, -7), m_view->spinnerAngle());
    } else {
        // The opacity is set on the painter, so one cached pixmap serves both strengths. It goes
        // back to 1 before the texts are drawn.
        painter->setOpacity(hovering ? 1.0 : faintDelete);
        painter->drawPixmap(button.topLeft(), part(deleteKey, ratio, button.size(), [](QPainter& p) {
            paintDeleteTile(p);
            drawSymbol(p, QRectF(0, 0, deleteSize, deleteSize), u"trash", deleteRed, 12);
        }));
        painter->setOpacity(1.0);
    }

    // The number over the badge and date, centred together.
    const QSize badge = NetworkBadge::sizeFor(network);
    const qreal textLeft = icon.right() + 1 + padding;
    const qreal textRight = button.left() - padding;
    const qreal blockHeight = m_numberMetrics.height() + lineGap + badge.height();
    // With a number 18 high and a badge 16 high the block is 37, so in a 64-point tile it starts
    // 13.5 from the top.
    const qreal top = tile.top() + (tile.height() - blockHeight) / 2;

    painter->setFont(m_numberFont);
    painter->setPen(Palette::slate900);
    // On a very narrow tile the button can lie left of the text start; the width is then 0, not
    // negative.
    drawNumber(*painter, number, QPointF(textLeft, top + m_numberMetrics.ascent()), std::max(0.0, textRight - textLeft));

    // Whole points keep the cached badge sharp.
    const QPoint badgeAt(int(textLeft), int(std::lround(top + m_numberMetrics.height() + lineGap)));
    painter->drawPixmap(badgeAt, part(badgeKey + network.value(), ratio, badge, [&](QPainter& p) {
        NetworkBadge::paint(p, QRectF(QPointF(0, 0), badge), network);
    }));
    if (!date.isEmpty()) {
        painter->setFont(m_dateFont);
        painter->setPen(Palette::slate400);
        const QRectF dateBox(badgeAt.x() + badge.width() + badgeGap, badgeAt.y(),
                             std::max(0.0, textRight - badgeAt.x() - badge.width() - badgeGap), badge.height());
        const QString shown = m_dateMetrics.horizontalAdvance(date) <= dateBox.width()
                                  ? date
                                  : m_dateMetrics.elidedText(date, Qt::ElideRight, dateBox.width());
        painter->drawText(dateBox, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    painter->restore();
}
