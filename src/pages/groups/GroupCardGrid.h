#pragma once

#include "model/ContactRecords.h"

#include <QList>
#include <QWidget>

class GroupCard;

// The cards of the groups page in adaptive columns of at least 280 points,
// 20 apart both ways, widened together to fill the row; as tall as its rows.
// Groups are few (a card each is cheap); the cards are rebuilt when the
// shown groups change.
class GroupCardGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int minimumCardWidth = 280;
    static constexpr int spacing = 20;

    explicit GroupCardGrid(QWidget* parent = nullptr);

    void setGroups(const QList<ContactGroup>& groups, qint64 shareDenominator);
    const QList<GroupCard*>& cards() const { return m_cards; }
    GroupCard* card(qint64 groupId) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void viewRequested(const ContactGroup& group);
    void deleteRequested(const ContactGroup& group);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    int cardHeight() const;

    QList<GroupCard*> m_cards;
};
