#pragma once

#include "api/APIClient.h"
#include "api/WriteOutcome.h"
#include "model/MessagingRecords.h"
#include "pages/messaging/ScheduleForm.h"
#include "shell/PageContext.h"
#include "ui/kit/FollowUpReport.h"

#include <QDateTime>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class PageHeading;
class PageLoader;
class QBoxLayout;
class QScrollArea;
class QTimer;
class ScheduleHistoryCard;
class ScheduleSummaryPanel;
class ToastOverlay;
class TopBarView;

// The page of "/sms/schedule": one promotional SMS to every contact of a
// group, at an offered half-hour slot of a chosen day, and what has been
// scheduled so far. When first shown it loads the form's lists and the
// history side by side (the loader shows until both have answered); the top
// bar's refresh loads both again without the loader. Every minute the clock
// is checked, so a slot it has overtaken is dropped.
//
// A schedule counts as done only when the reply says "success" true; then
// the form resets and the history reloads before the button is free again.
// When the connection failed after the whole request went out, the message
// may have been scheduled: the toast says so rather than inviting a second,
// paid schedule, and the history reloads. A failure of that reload keeps the
// outcome's toast and adds that the history is not current.
//
// The schedule request belongs to the shell store, not to the page: leaving
// the page does not cut it off, and its outcome then reaches the user as a
// report of the shell, over whatever page is shown.
//
// Another page opens this one with a group chosen through
// ShellStore::openScheduleForGroup(id); a group the lists do not hold is
// dropped when they arrive.
//
// The form and the summary stand side by side when the scrolling column is
// at least 980 points wide (the summary 320 wide), else one above the other.
// The loads belong to the page: closing it aborts them.
//
// Object names: "scheduleSMSView", "scheduleScroll", "pageLoader",
// "scheduleHeading", "scheduleTop", "scheduleForm", "scheduleSummary",
// "scheduleHistory", "toastOverlay".
class ScheduleSMSView : public QWidget
{
    Q_OBJECT
public:
    using Clock = ScheduleForm::Clock;

    static constexpr qreal sideBySideWidth = 980;
    static constexpr qreal summaryWidth = 320;
    static constexpr qreal initialWidth = 1100;
    static constexpr int slotWatchMs = 60'000;
    static inline const UnconfirmedWrite unconfirmedSchedule{
        QStringLiteral("your SMS was scheduled"),
        QStringLiteral("Check the schedule history before scheduling it again.")};
    static inline const QString unconfirmedScheduleMessage = unconfirmedSchedule.text();
    static inline const QString historyFailedText = QStringLiteral("Failed to load scheduled SMS history");
    static inline const QString staleHistoryText =
        QStringLiteral("The history couldn't be refreshed: use Refresh to see it.");

    // `clock` reads the current moment (the system clock when empty).
    ScheduleSMSView(const PageContext& context, QWidget* parent = nullptr, Clock clock = {});

    static bool isSideBySide(qreal width) { return width >= sideBySideWidth; }
    bool isSideBySide() const { return isSideBySide(m_width); }

    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    const QList<ScheduledSMS>& history() const { return m_history; }

    ScheduleForm* form() const { return m_form; }
    ScheduleSummaryPanel* summary() const { return m_summary; }
    ScheduleHistoryCard* historyCard() const { return m_historyCard; }
    ToastOverlay* toastOverlay() const { return m_toast; }
    QTimer* slotWatch() const { return m_slotWatch; }

    // GET "schedule/meta" and GET "schedule" at the same time.
    QCoro::Task<> loadAll();
    QCoro::Task<> loadMeta();
    QCoro::Task<> loadHistory();
    // The button's press: the form's checks, then POST "schedule". Does
    // nothing while a schedule runs.
    QCoro::Task<> submit();
    // What the minute's check does.
    void recheckClock();

    // The JSON object of strings the schedule request carries.
    static StringMap requestBody(const ScheduleForm::Payload& payload);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildContent();
    void setLoading(bool loading);
    void setSaving(bool saving);
    void takeHandedGroup();
    void arrange();

    PageContext m_context;
    Clock m_clock;
    QList<ScheduledSMS> m_history;
    bool m_loading = true;
    bool m_saving = false;
    bool m_started = false;
    quint64 m_metaGeneration = 0;
    quint64 m_historyGeneration = 0;
    FollowUpReport m_followUp;
    qreal m_width = initialWidth;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    PageHeading* m_heading = nullptr;
    QWidget* m_top = nullptr;
    QBoxLayout* m_topLayout = nullptr;
    ScheduleForm* m_form = nullptr;
    ScheduleSummaryPanel* m_summary = nullptr;
    ScheduleHistoryCard* m_historyCard = nullptr;
    QTimer* m_slotWatch;
    ToastOverlay* m_toast;
};
