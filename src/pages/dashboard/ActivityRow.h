#pragma once

#include "model/DashboardRecords.h"

#include <QDateTime>
#include <QWidget>

class PlainLabel;

// One recent send: the pulse icon, "Message Sent" over the number and the
// reference, and how long ago it went (when the server's time reads). A
// light fill shows while the pointer is over it.
//
// Object names: "activityRow", with "activityDetail" and "activityAge".
class ActivityRow : public QWidget
{
    Q_OBJECT
public:
    ActivityRow(const ActivityItem& item, const QDateTime& now, QWidget* parent = nullptr);

    const ActivityItem& item() const { return m_item; }
    QString detailText() const;
    // Empty when the age is not shown.
    QString ageText() const;
    bool isHovering() const { return m_hovering; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ActivityItem m_item;
    PlainLabel* m_detail;
    PlainLabel* m_age = nullptr;
    bool m_hovering = false;
};
