#pragma once

#include "ui/blocks/DeliveryStatus.h"
#include "ui/blocks/LiftingCard.h"

class ElidedLabel;
class ProgressTrack;
class RollingNumber;

// One delivery status of the period on a white card: its icon, name and
// meaning, its message count (rolling to a new count) with its share of the
// period, and a bar of that share in the status colour. While the pointer
// is over it the card lifts 2 points and casts a soft shadow.
// For screen readers the card is one element that reads its texts in order.
//
// Object name "statusTile:<raw value>".
class StatusTile : public LiftingCard
{
    Q_OBJECT
public:
    static constexpr int lift = 2;

    explicit StatusTile(DeliveryStatus status, QWidget* parent = nullptr);

    DeliveryStatus status() const { return m_status; }
    qint64 count() const { return m_count; }
    qint64 total() const { return m_total; }
    void setFigures(qint64 count, qint64 total);

    // The texts as drawn: the count (its final value) and the share.
    QString countText() const;
    QString percentText() const;
    double fraction() const;
    // The count's font as drawn (smaller for a long count) and the width it
    // has beside the share.
    QFont countFont() const;
    qreal countRoom() const;
    // Whether the count is still rolling to its value.
    bool isRolling() const;
    ProgressTrack* track() const { return m_track; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    class CountRow;

    DeliveryStatus m_status;
    qint64 m_count = 0;
    qint64 m_total = 0;
    bool m_shown = false;
    CountRow* m_countRow;
    ProgressTrack* m_track;
};
