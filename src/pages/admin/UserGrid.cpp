#include "pages/admin/UserGrid.h"

#include "pages/admin/UserCard.h"
#include "ui/kit/DiscardWidget.h"

#include <QGridLayout>
#include <QResizeEvent>

UserGrid::UserGrid(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("userGrid"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(spacing);
}

int UserGrid::columnsFor(int width)
{
    return qMax(1, (width + spacing) / (minimumColumnWidth + spacing));
}

void UserGrid::setUsers(const QList<SystemUser>& users, qint64 currentUserId)
{
    for (UserCard* card : std::as_const(m_cards))
        discardWidget(card);
    m_cards.clear();
    for (const SystemUser& user : users) {
        auto* card = new UserCard(user, user.id == currentUserId, this);
        connect(card, &UserCard::editRequested, this, &UserGrid::editRequested);
        connect(card, &UserCard::permissionsRequested, this, &UserGrid::permissionsRequested);
        m_cards.append(card);
    }
    m_columns = 0;
    place();
}

UserCard* UserGrid::card(qint64 id) const
{
    for (UserCard* card : m_cards)
        if (card->item().id == id)
            return card;
    return nullptr;
}

QSize UserGrid::minimumSizeHint() const
{
    int width = 0;
    for (const UserCard* card : m_cards)
        width = qMax(width, card->minimumSizeHint().width());
    return QSize(width, m_grid->minimumSize().height());
}

void UserGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void UserGrid::place()
{
    const int columns = columnsFor(width());
    if (columns == m_columns)
        return;
    for (UserCard* card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    for (int i = 0; i < m_cards.size(); ++i) {
        m_grid->addWidget(m_cards.at(i), i / columns, i % columns, Qt::AlignTop);
        m_cards.at(i)->show();
    }
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c, 1);
    m_columns = columns;
}
