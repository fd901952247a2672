#pragma once

#include "model/ContactRecords.h"

#include <QWidget>

class PlainLabel;
class ProgressTrack;
class QAbstractButton;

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
    QRectF shapeRect() const;

    ContactGroup m_group;
    bool m_hovering = false;
    ProgressTrack* m_track;
    QAbstractButton* m_view;
    QAbstractButton* m_delete;
};
