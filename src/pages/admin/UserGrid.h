#pragma once

#include "model/SubUserRecords.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class UserCard;

// The cards of the shown sub-users in as many columns of at least 360 points
// as the width allows, 20 points apart. The list is bounded by the account's
// seat limit, so a card per record stays small.
//
// Object name: "userGrid".
class UserGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int minimumColumnWidth = 360;
    static constexpr int spacing = 20;

    explicit UserGrid(QWidget* parent = nullptr);

    void setUsers(const QList<SystemUser>& users, qint64 currentUserId);
    const QList<UserCard*>& cards() const { return m_cards; }
    UserCard* card(qint64 id) const;
    int columnCount() const { return m_columns; }
    static int columnsFor(int width);

    // One column's: the grid takes fewer columns in a narrower page instead
    // of holding the page as wide as its current columns.
    QSize minimumSizeHint() const override;

signals:
    void editRequested(const SystemUser& user);
    void permissionsRequested(const SystemUser& user);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QGridLayout* m_grid;
    QList<UserCard*> m_cards;
    int m_columns = 0;
};
