/*
 * Shows sub-users as a grid of equally tall cards. setUsers() stores the full list and the shown
 * positions, and the callbacks set in the constructor read both to build, identify or refill a
 * card. A card's edit and permissions requests leave as the grid's own signals.
 */
#include "pages/admin/UserGrid.h"

#include "pages/admin/UserCard.h"

#include <algorithm>

namespace {
// The tallest card: the one with the reset notice.
int cardHeight()
{
    SystemUser user;
    user.name = QStringLiteral("Name");
    user.passwordResetRequired = true;
    const UserCard sample(user, true);
    return std::max(sample.sizeHint().height(), sample.heightForWidth(UserGrid::minimumColumnWidth));
}
} // namespace

UserGrid::UserGrid(QWidget* parent) : VisibleTilesView(parent)
{
    setObjectName(QStringLiteral("userGrid"));
    setAccessibleName(QStringLiteral("Sub-users"));
    setGrid(minimumColumnWidth, cardHeight(), spacing);
    setTileFactory([this](qsizetype index, QWidget* parent) {
        const SystemUser& user = m_all.at(m_shown.at(index));
        auto* card = new UserCard(user, user.id == m_currentUserId, parent);
        connect(card, &UserCard::editRequested, this, &UserGrid::editRequested);
        connect(card, &UserCard::permissionsRequested, this, &UserGrid::permissionsRequested);
        return card;
    });
    setTileKey([this](qsizetype index) { return qint64(m_shown.at(index)); });
    setTileRefill([this](QWidget* tile, qsizetype index) {
        const SystemUser& user = m_all.at(m_shown.at(index));
        return static_cast<UserCard*>(tile)->showUser(user, user.id == m_currentUserId);
    });
}

int UserGrid::columnsFor(int width)
{
    // n columns need n * 360 + (n - 1) * 20 points: a width of 1120 gives 1140 / 380 = 3, 1119
    // gives 2, and anything too narrow still gives 1.
    return qMax(1, (width + spacing) / (minimumColumnWidth + spacing));
}

void UserGrid::setUsers(const QList<SystemUser>& all, const QList<qsizetype>& shown, qint64 currentUserId)
{
    // Compared before m_all is replaced, or it would always match. Tile keys are positions in the
    // list, so they name the same users only while the list is the same.
    const bool sameCards = all.isSharedWith(m_all) && currentUserId == m_currentUserId;
    m_all = all;
    m_shown = shown;
    m_currentUserId = currentUserId;
    setCount(m_shown.size(), sameCards);
}

UserCard* UserGrid::card(qint64 id) const
{
    for (UserCard* card : cards()) {
        if (card->item().id == id)
            return card;
    }
    return nullptr;
}

QList<UserCard*> UserGrid::cards() const
{
    return tilesAs<UserCard>();
}
