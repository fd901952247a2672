/*
 * Feeds a tile view with sender ID cards. Each tile index goes through m_shown to a position in
 * m_all, and the factory, key and refill callbacks all read that pair, so setItems replaces both
 * lists before it calls setCount. Button requests from a card leave through the grid's own
 * signals.
 */
#include "pages/sender_ids/SenderIdGrid.h"

#include "pages/sender_ids/SenderIdCard.h"

#include <algorithm>

namespace {
// The tallest card: a description of two lines, an unpaid invoice and a NOC.
int cardHeight()
{
    SenderIdItem item;
    item.description = QStringLiteral("A description long enough to take the two lines a card gives it, and more");
    item.nocFileUrl = QStringLiteral("https://example.invalid/noc.pdf");
    item.invoice = SenderIdInvoice{};
    const SenderIdCard sample(item);
    // The height is taken at the narrowest column, where the text wraps most. A widget without
    // height-for-width answers -1, which max discards.
    return std::max({SenderIdCard::minimumHeight, sample.sizeHint().height(),
                     sample.heightForWidth(SenderIdGrid::minimumColumnWidth)});
}
} // namespace

SenderIdGrid::SenderIdGrid(QWidget* parent) : VisibleTilesView(parent)
{
    setObjectName(QStringLiteral("senderIdGrid"));
    setAccessibleName(QStringLiteral("Sender IDs"));
    setGrid(minimumColumnWidth, cardHeight(), spacing);
    setTileFactory([this](qsizetype index, QWidget* parent) {
        auto* card = new SenderIdCard(m_all.at(m_shown.at(index)), parent);
        connect(card, &SenderIdCard::payRequested, this, &SenderIdGrid::payRequested);
        connect(card, &SenderIdCard::nocRequested, this, &SenderIdGrid::nocRequested);
        return card;
    });
    // The key is the position in the full list, not the tile index: item 5 keeps key 5 whether it
    // is shown as tile 5 or, after filtering, as tile 2.
    setTileKey([this](qsizetype index) { return qint64(m_shown.at(index)); });
    setTileRefill([this](QWidget* tile, qsizetype index) {
        return static_cast<SenderIdCard*>(tile)->showItem(m_all.at(m_shown.at(index)));
    });
}

int SenderIdGrid::columnsFor(int width)
{
    // The extra spacing makes up for the last column having no gap after it: 600 gives 620 / 310 =
    // 2 columns, 599 gives 1.
    return qMax(1, (width + spacing) / (minimumColumnWidth + spacing));
}

void SenderIdGrid::setItems(const QList<SenderIdItem>& all, const QList<qsizetype>& shown)
{
    // Must be asked before m_all is assigned, since afterwards the two would share their data.
    // Position keys carry over only within the same list.
    const bool sameCards = all.isSharedWith(m_all);
    m_all = all;
    m_shown = shown;
    setCount(m_shown.size(), sameCards);
}

SenderIdCard* SenderIdGrid::card(qint64 id) const
{
    for (SenderIdCard* card : cards()) {
        if (card->item().id == id)
            return card;
    }
    return nullptr;
}

QList<SenderIdCard*> SenderIdGrid::cards() const
{
    return tilesAs<SenderIdCard>();
}
