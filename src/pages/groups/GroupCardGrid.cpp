#include "pages/groups/GroupCardGrid.h"

#include "pages/groups/GroupCard.h"
#include "pages/groups/GroupFigures.h"

GroupCardGrid::GroupCardGrid(QWidget* parent) : VisibleTilesView(parent)
{
    setObjectName(QStringLiteral("groupGrid"));
    setAccessibleName(QStringLiteral("Your Groups"));
    // The cards' shadow room overlaps the gaps: the grid is laid out for the
    // card shapes, and each widget grows by its margins around its shape.
    const QMargins m = GroupCard::margins();
    // Every card has the same parts: one card tells the height of all.
    const GroupCard sample(ContactGroup{0, QStringLiteral("Group"), QStringLiteral("active"), 0, QDateTime()}, 0);
    setGrid(minimumCardWidth, sample.sizeHint().height() - m.top() - m.bottom(), spacing);
    setTileMargins(m);
    setTileFactory([this](qsizetype index, QWidget* parent) { return makeCard(index, parent); });
    setTileKey([this](qsizetype index) { return qint64(m_shown.at(index)); });
    // Every card has the same parts: any card can show any group.
    setTileRefill([this](QWidget* tile, qsizetype index) {
        const ContactGroup& group = m_all.at(m_shown.at(index));
        static_cast<GroupCard*>(tile)->showGroup(group, GroupFigures::share(group.count, m_shareDenominator));
        return true;
    });
}

void GroupCardGrid::setGroups(const QList<ContactGroup>& all, const QList<qsizetype>& shown, qint64 shareDenominator)
{
    const bool sameCards = all.isSharedWith(m_all) && shareDenominator == m_shareDenominator;
    m_all = all;
    m_shown = shown;
    m_shareDenominator = shareDenominator;
    setCount(m_shown.size(), sameCards);
}

GroupCard* GroupCardGrid::makeCard(qsizetype index, QWidget* parent)
{
    const ContactGroup& group = m_all.at(m_shown.at(index));
    auto* card = new GroupCard(group, GroupFigures::share(group.count, m_shareDenominator), parent);
    connect(card, &GroupCard::viewRequested, this, &GroupCardGrid::viewRequested);
    connect(card, &GroupCard::deleteRequested, this, &GroupCardGrid::deleteRequested);
    return card;
}

GroupCard* GroupCardGrid::card(qint64 groupId) const
{
    for (GroupCard* card : cards()) {
        if (card->group().id == groupId)
            return card;
    }
    return nullptr;
}

QList<GroupCard*> GroupCardGrid::cards() const
{
    return tilesAs<GroupCard>();
}
