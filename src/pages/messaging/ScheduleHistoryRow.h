#pragma once

#include "model/MessagingRecords.h"
#include "ui/kit/CapsuleBadge.h"

#include <QWidget>

// A status on its capsule: the status's symbol and text, grey for a text
// that is no schedule status, "—" for none.
class ScheduleStatusBadge : public CapsuleBadge
{
    Q_OBJECT
public:
    explicit ScheduleStatusBadge(const std::optional<QString>& status, QWidget* parent = nullptr);
};

// One scheduled message: a date tile, group and sender with the status, the
// message, and when it was created. Lighter violet under the pointer.
class ScheduleHistoryRow : public QWidget
{
    Q_OBJECT
public:
    explicit ScheduleHistoryRow(const ScheduledSMS& row, QWidget* parent = nullptr);

    // Month, day and time of the date tile.
    static QString monthText(const ScheduledSMS& row);
    static QString dayText(const ScheduledSMS& row);
    static QString timeText(const ScheduledSMS& row);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_hovering = false;
};
