/*
 * Shows recharges as a column of rows, or one centred line of text when there are none. Setting a
 * new list stores it and rebuilds the whole column; rows are not updated in place. Each row is
 * filled once from its recharge and keeps no link to it, so a changed recharge appears only after
 * the list is set again.
 */
#include "pages/analytics/RecentRechargesList.h"

#include "pages/analytics/AnalyticsFigures.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor iconColor(0x05, 0x96, 0x69);
const QColor iconFill(0xEC, 0xFD, 0xF5);

class RechargeIcon : public QWidget
{
public:
    explicit RechargeIcon(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(32, 32);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SymbolLabel(QStringLiteral("arrow.down.left"), iconColor, 12, QFont::Bold, this), 0,
                          Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(iconFill);
        painter.drawEllipse(QRectF(rect()));
    }
};

} // namespace

RecentRechargesList::RecentRechargesList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("recentRechargesList"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    // The list is still empty here, so this puts up the empty text and the widget is not blank
    // before the first setRecharges().
    rebuild();
}

void RecentRechargesList::setRecharges(const QList<AnalyticsOverview::Recharge>& recharges)
{
    m_recharges = recharges;
    rebuild();
}

void RecentRechargesList::rebuild()
{
    // takeAt() removes the item from the layout and passes it to the caller, and returns null once
    // the layout is empty, which ends the loop. Deleting an item does not delete its widget, which
    // would stay behind as a child of this list, so the widget is discarded separately. That comes
    // first because the pointer is read from the item.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        discardWidget(item->widget());
        delete item;
    }
    if (m_recharges.isEmpty()) {
        auto* empty = new PlainLabel(emptyText, uiFont(13), Palette::slate400, this);
        empty->setObjectName(QStringLiteral("rechargesEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        // Gives the card body some height when there are no rows to fill it.
        empty->setMinimumHeight(160);
        m_column->addWidget(empty);
        return;
    }
    for (const AnalyticsOverview::Recharge& recharge : m_recharges)
        m_column->addWidget(row(recharge));
}

QWidget* RecentRechargesList::row(const AnalyticsOverview::Recharge& recharge)
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("rechargeRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(new RechargeIcon(row));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* amount = new PlainLabel(AnalyticsFigures::signedAmountText(recharge.amount), uiFont(13, QFont::Bold),
                                  Palette::slate900, row);
    amount->setObjectName(QStringLiteral("rechargeAmount"));
    texts->addWidget(amount);
    // Elided rather than wrapped, so a long description costs no extra line and the row keeps its
    // height.
    auto* detail = new ElidedLabel(AnalyticsFigures::rechargeDetailText(recharge), uiFont(11), Palette::slate500,
                                   Qt::ElideRight, row);
    detail->setObjectName(QStringLiteral("rechargeDetail"));
    texts->addWidget(detail);
    // The texts take all the spare width, which pushes the balance, when there is one, to the
    // right edge.
    line->addLayout(texts, 1);

    // This tests whether a balance is present, not its amount: a balance of 0 still gets its
    // column, and only a missing one is left out.
    if (recharge.balanceAfter) {
        auto* balance = new QVBoxLayout;
        balance->setSpacing(1);
        auto* caption = new PlainLabel(QStringLiteral("Balance"), uiFont(10), Palette::slate400, row);
        caption->setAlignment(Qt::AlignRight);
        balance->addWidget(caption);
        auto* value = new PlainLabel(formatAmount(*recharge.balanceAfter), uiFont(12, QFont::DemiBold),
                                     Palette::slate800, row);
        value->setObjectName(QStringLiteral("rechargeBalance"));
        value->setAlignment(Qt::AlignRight);
        balance->addWidget(value);
        line->addLayout(balance);
    }
    return row;
}
