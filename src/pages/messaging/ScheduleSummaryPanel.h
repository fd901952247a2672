#pragma once

#include "model/MessagingRecords.h"

#include <QDateTime>
#include <QMap>
#include <QWidget>

#include <functional>

class PlainLabel;
class QLabel;

// Beside the schedule form: the next send to come, the count of every
// status and the sending-window rule. Drawn from the page's history as
// loaded; the clock decides what is still to come.
//
// Object names: "scheduleSummary", "nextSendTitle", "nextSendWhen",
// "nextSendTime", "nextSendTarget", "nextSendRelative", "statusCount:<status>",
// "windowRule".
class ScheduleSummaryPanel : public QWidget
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit ScheduleSummaryPanel(Clock clock, QWidget* parent = nullptr);

    void setHistory(const QList<ScheduledSMS>& history);
    void setWindowText(const QString& windowText);
    // Redraws what depends on the clock.
    void refresh();

    // "in 5 min", "in 3 h", "in 2 days"; "now" under a minute.
    static QString untilText(const QDateTime& at, const QDateTime& now);
    QString nextSendTitle() const;
    QString ruleText() const;

private:
    Clock m_clock;
    QList<ScheduledSMS> m_history;
    QString m_windowText;
    PlainLabel* m_title;
    PlainLabel* m_when;
    PlainLabel* m_time;
    PlainLabel* m_target;
    PlainLabel* m_relative;
    PlainLabel* m_hint;
    QMap<QString, PlainLabel*> m_counts;
    QLabel* m_rule;
};
