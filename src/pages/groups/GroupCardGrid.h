#pragma once

#include "model/ContactRecords.h"
#include "ui/blocks/VisibleTilesView.h"

#include <QList>

class GroupCard;

// The cards of the groups page in adaptive columns of at least 280 points,
// 20 apart both ways, widened together to fill the row; as tall as its rows,
// in the page that scrolls. Only the cards in view exist (VisibleTilesView):
// an account of a million groups costs a screenful of cards.
class GroupCardGrid : public VisibleTilesView
{
    Q_OBJECT
public:
    static constexpr int minimumCardWidth = 280;
    static constexpr int spacing = 20;

    explicit GroupCardGrid(QWidget* parent = nullptr);

    // Shows the groups at `shown` (positions in `all`). Another selection of
    // the same list keeps the cards still in view.
    void setGroups(const QList<ContactGroup>& all, const QList<qsizetype>& shown, qint64 shareDenominator);
    // The cards that exist now (those in view), in the groups' order.
    QList<GroupCard*> cards() const;
    // The card of that group while it exists.
    GroupCard* card(qint64 groupId) const;

signals:
    void viewRequested(const ContactGroup& group);
    void deleteRequested(const ContactGroup& group);

private:
    GroupCard* makeCard(qsizetype index, QWidget* parent);

    QList<ContactGroup> m_all;
    QList<qsizetype> m_shown;
    qint64 m_shareDenominator = 0;
};
