#include "pages/groups/GroupCardGrid.h"

#include "pages/groups/GroupCard.h"
#include "pages/groups/GroupFigures.h"
#include "ui/blocks/AdaptiveGrid.h"
#include "ui/kit/DiscardWidget.h"

#include <algorithm>

namespace {
// The cards' shadow room overlaps the gaps: the grid is laid out for the
// card shapes, and each widget grows by its margins around its shape.
AdaptiveGrid gridFor(int width, int cardHeight)
{
    return AdaptiveGrid::forWidth(width, GroupCardGrid::minimumCardWidth, cardHeight, GroupCardGrid::spacing);
}
} // namespace

GroupCardGrid::GroupCardGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("groupGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void GroupCardGrid::setGroups(const QList<ContactGroup>& groups, qint64 shareDenominator)
{
    for (GroupCard* card : std::as_const(m_cards))
        discardWidget(card);
    m_cards.clear();
    for (const ContactGroup& group : groups) {
        auto* card = new GroupCard(group, GroupFigures::share(group.count, shareDenominator), this);
        connect(card, &GroupCard::viewRequested, this, &GroupCardGrid::viewRequested);
        connect(card, &GroupCard::deleteRequested, this, &GroupCardGrid::deleteRequested);
        m_cards.append(card);
        card->show();
    }
    place();
    updateGeometry();
}

GroupCard* GroupCardGrid::card(qint64 groupId) const
{
    for (GroupCard* card : m_cards) {
        if (card->group().id == groupId)
            return card;
    }
    return nullptr;
}

int GroupCardGrid::cardHeight() const
{
    int height = 0;
    const QMargins m = GroupCard::margins();
    for (GroupCard* card : m_cards)
        height = std::max(height, card->sizeHint().height() - m.top() - m.bottom());
    return height;
}

int GroupCardGrid::heightForWidth(int width) const
{
    const QMargins m = GroupCard::margins();
    return gridFor(width - m.left() - m.right(), cardHeight()).height(int(m_cards.size())) + m.top() + m.bottom();
}

QSize GroupCardGrid::sizeHint() const
{
    return QSize(minimumCardWidth, heightForWidth(width() > 0 ? width() : minimumCardWidth));
}

QSize GroupCardGrid::minimumSizeHint() const
{
    return QSize(minimumCardWidth, 0);
}

void GroupCardGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void GroupCardGrid::place()
{
    const QMargins m = GroupCard::margins();
    const AdaptiveGrid grid = gridFor(width() - m.left() - m.right(), cardHeight());
    for (int i = 0; i < m_cards.size(); ++i) {
        const QRect shape = grid.tileRect(i).translated(m.left(), m.top());
        m_cards[i]->setGeometry(shape.marginsAdded(m));
    }
    // As tall as its rows at this width (the page scrolls, not the grid).
    const int wanted = heightForWidth(width());
    if (wanted != minimumHeight())
        setMinimumHeight(wanted);
}
