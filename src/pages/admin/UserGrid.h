#pragma once

#include "model/SubUserRecords.h"
#include "ui/blocks/VisibleTilesView.h"

#include <QList>

class UserCard;

// The cards of the shown sub-users in as many columns of at least 360 points
// as the width allows, 20 points apart, all as tall as a card with the reset
// notice. Only the cards in view exist (VisibleTilesView): the seat limit
// bounds the list, but the server decides its length.
//
// Object name: "userGrid".
class UserGrid : public VisibleTilesView
{
    Q_OBJECT
public:
    static constexpr int minimumColumnWidth = 360;
    static constexpr int spacing = 20;

    explicit UserGrid(QWidget* parent = nullptr);

    // Shows the users at `shown` (positions in `all`). Another selection of
    // the same list keeps the cards still in view.
    void setUsers(const QList<SystemUser>& all, const QList<qsizetype>& shown, qint64 currentUserId);
    // The cards that exist now (those in view), in the list's order.
    QList<UserCard*> cards() const;
    UserCard* card(qint64 id) const;
    int columnCount() const { return grid().columns; }
    static int columnsFor(int width);

signals:
    void editRequested(const SystemUser& user);
    void permissionsRequested(const SystemUser& user);

private:
    QList<SystemUser> m_all;
    QList<qsizetype> m_shown;
    qint64 m_currentUserId = 0;
};
