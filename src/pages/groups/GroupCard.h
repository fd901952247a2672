#pragma once

#include "model/ContactRecords.h"

#include <QWidget>

class CapsuleBadge;
class ElidedLabel;
class GroupMonogram;
class PlainLabel;
class ProgressTrack;
class QAbstractButton;
class QPainter;

// One group in the grid: the monogram on the violet gradient, the name and
// creation date, the status chip, the member count with its share of the
// largest group as a bar, "View members" and the delete button. The pointer
// over the card lifts it 2 points, deepens its shadow and turns its border
// violet. The card leaves room around its shape for the shadow (margins()).
//
// Object names: "groupCard:<id>", with "viewMembers" and "deleteGroup".
class GroupCard : public QWidget
{
    Q_OBJECT
public:
    static QMargins margins() { return {10, 8, 10, 18}; }

    GroupCard(const ContactGroup& group, double share, QWidget* parent = nullptr);

    // Shows another group as a new card would (a card reused for the group
    // that came into view).
    void showGroup(const ContactGroup& group, double share);

    const ContactGroup& group() const { return m_group; }
    double share() const;
    bool isHovering() const { return m_hovering; }
    QAbstractButton* viewButton() const { return m_view; }
    QAbstractButton* deleteButton() const { return m_delete; }
    // While its deletion waits for the server the delete button is off.
    void setDeleting(bool deleting);

signals:
    void viewRequested(const ContactGroup& group);
    void deleteRequested(const ContactGroup& group);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovering(bool hovering);
    // Everything the card shows of `group` but the share bar.
    void fill(const ContactGroup& group);
    QRectF shapeRect() const;
    // The shadow, white shape and border, as every card of its size and state.
    void paintFrame(QPainter& p) const;

    ContactGroup m_group;
    bool m_hovering = false;
    GroupMonogram* m_monogram;
    ElidedLabel* m_name;
    PlainLabel* m_created;
    CapsuleBadge* m_status;
    PlainLabel* m_count;
    PlainLabel* m_unit;
    ProgressTrack* m_track;
    QAbstractButton* m_view;
    QAbstractButton* m_delete;
};
