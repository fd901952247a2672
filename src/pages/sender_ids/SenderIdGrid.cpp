#include "pages/sender_ids/SenderIdGrid.h"

#include "pages/sender_ids/SenderIdCard.h"
#include "ui/kit/DiscardWidget.h"

#include <QGridLayout>
#include <QResizeEvent>

SenderIdGrid::SenderIdGrid(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("senderIdGrid"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(spacing);
}

int SenderIdGrid::columnsFor(int width)
{
    return qMax(1, (width + spacing) / (minimumColumnWidth + spacing));
}

void SenderIdGrid::setItems(const QList<SenderIdItem>& items)
{
    for (SenderIdCard* card : std::as_const(m_cards))
        discardWidget(card);
    m_cards.clear();
    for (const SenderIdItem& item : items) {
        auto* card = new SenderIdCard(item, this);
        connect(card, &SenderIdCard::payRequested, this, &SenderIdGrid::payRequested);
        connect(card, &SenderIdCard::nocRequested, this, &SenderIdGrid::nocRequested);
        m_cards.append(card);
    }
    m_columns = 0;
    place();
}

SenderIdCard* SenderIdGrid::card(qint64 id) const
{
    for (SenderIdCard* card : m_cards)
        if (card->item().id == id)
            return card;
    return nullptr;
}

void SenderIdGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void SenderIdGrid::place()
{
    const int columns = columnsFor(width());
    if (columns == m_columns)
        return;
    for (SenderIdCard* card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    for (int i = 0; i < m_cards.size(); ++i) {
        m_grid->addWidget(m_cards.at(i), i / columns, i % columns);
        m_cards.at(i)->show();
    }
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c, 1);
    m_columns = columns;
}
