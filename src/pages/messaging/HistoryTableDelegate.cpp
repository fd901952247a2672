/*
 * Measures and paints the cells that plain text drawing does not cover, and hands the others to
 * the base class. For the pill and the money columns contentWidth and paintCell use the same
 * measuring calls, and the two must stay matched or the reported width will not be the one drawn.
 * Texts, fonts and colours come from the model through its roles.
 */
#include "pages/messaging/HistoryTableDelegate.h"

#include "pages/messaging/HistoryTableModel.h"
#include "ui/blocks/DeliveryStatusPill.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/TabularText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

HistoryTableDelegate::HistoryTableDelegate(CardTableView* view) : CardTableDelegate(view) {}

int HistoryTableDelegate::contentWidth(const QModelIndex& index) const
{
    switch (index.column()) {
    case HistoryTableModel::Status: {
        const QVariant value = index.data(HistoryTableModel::StatusRole);
        // An invalid value means the message has no status, which is passed on as such and not as
        // an empty text.
        return DeliveryStatusPill::sizeFor(value.isNull() ? std::nullopt : std::optional(value.toString())).width();
    }
    case HistoryTableModel::Cost:
    case HistoryTableModel::Tax:
    case HistoryTableModel::PrevBalance:
    case HistoryTableModel::AfterBalance:
        return int(std::ceil(tabularTextWidth(index.data(Qt::DisplayRole).toString(),
                                              QFontMetricsF(index.data(Qt::FontRole).value<QFont>()))));
    default:
        return CardTableDelegate::contentWidth(index);
    }
}

void HistoryTableDelegate::paintCell(QPainter* painter, const QRect& textRect, const QModelIndex& index) const
{
    switch (index.column()) {
    case HistoryTableModel::Status: {
        const QVariant value = index.data(HistoryTableModel::StatusRole);
        const std::optional<QString> status = value.isNull() ? std::nullopt : std::optional(value.toString());
        // At its natural size, leading, centred in the row; the column clips a wider one.
        const QSize size = DeliveryStatusPill::sizeFor(status);
        painter->save();
        // Cuts the pill at the column's sides only. Above and below there is a spare text height
        // each, 16 pixels more either way for a text 16 high, because the pill may be taller than
        // the text.
        painter->setClipRect(textRect.adjusted(0, -textRect.height(), 0, textRect.height()), Qt::IntersectClip);
        // QRect::center() rounds down: for a top of 10 and a height of 16 it gives 17, and the
        // added 1 makes it the true middle, 18.
        DeliveryStatusPill::paint(*painter, QPointF(textRect.left(), textRect.center().y() + 1 - size.height() / 2.0),
                                  status);
        painter->restore();
        return;
    }
    case HistoryTableModel::Cost:
    case HistoryTableModel::Tax:
    case HistoryTableModel::PrevBalance:
    case HistoryTableModel::AfterBalance: {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QFont font = index.data(Qt::FontRole).value<QFont>();
        const QFontMetricsF metrics(font);
        const qreal width = tabularTextWidth(text, metrics);
        if (width > textRect.width())
            break;  // too wide for equal digits: shortened like any other text
        painter->setFont(font);
        painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        const qreal baseline = textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent();
        // QRect::right() is the last pixel inside, hence the 1. With left 100 and width 80 the
        // edge is 180, so a text 50 wide starts at 130.
        drawTabularText(*painter, text, metrics, textRect.right() + 1 - width, baseline);
        return;
    }
    default:
        break;
    }
    // Reached by the plain columns and by amounts too wide for their column.
    CardTableDelegate::paintCell(painter, textRect, index);
}
