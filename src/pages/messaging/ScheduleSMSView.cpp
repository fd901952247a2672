/*
 * Runs the scheduling page: it builds the widgets, loads the form's lists and the history, and
 * sends the form. Work that waits for the server is written as coroutines, and each checks that
 * the page still exists before it touches a member again. The two loads also count their calls, so
 * that an older reply can't replace a newer one. Sending passes through validation, a locked form,
 * the request, a toast and, where the server's list may have changed, a history reload before the
 * form is unlocked.
 */
#include "pages/messaging/ScheduleSMSView.h"

#include "api/APIClient.h"
#include "model/ActionReplies.h"
#include "pages/messaging/ScheduleHistoryCard.h"
#include "pages/messaging/ScheduleSummaryPanel.h"
#include "shell/PageScaffold.h"
#include "shell/ShellStore.h"
#include "shell/TopBarView.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/PageHeading.h"
#include "ui/kit/ToastOverlay.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace {
constexpr int columnInset = 24;
constexpr int columnSpacing = 24;
} // namespace

ScheduleSMSView::ScheduleSMSView(const PageContext& context, QWidget* parent, Clock clock)
    : QWidget(parent), m_context(context),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
    // Precondition: the loads use the api pointer and the group hand-over uses the shell pointer
    // without testing them.
    Q_ASSERT(context.api && context.shell);
    setObjectName(QStringLiteral("scheduleSMSView"));

    m_topBar = new TopBarView(context, QStringLiteral("Schedule SMS"), std::nullopt,
                              [this] { QCoro::connect(loadAll(), this, [] {}); }, this);

    // buildContent() sets the form, summary, loader and card pointers, so the connections and
    // setter calls below must come after it.
    m_scroll = makePageScroll(this, QStringLiteral("scheduleScroll"), buildContent());
    m_scroll->viewport()->installEventFilter(this);
    stackPage(this, m_topBar, m_scroll);

    m_slotWatch = new QTimer(this);
    m_slotWatch->setInterval(slotWatchMs);
    connect(m_slotWatch, &QTimer::timeout, this, &ScheduleSMSView::recheckClock);

    // The task starts as soon as submit() is called; connecting it to an empty callback lets it
    // run on with nobody awaiting it.
    connect(m_form, &ScheduleForm::submitRequested, this, [this] { QCoro::connect(submit(), this, [] {}); });
    connect(context.shell, &ShellStore::scheduleGroupOffered, this, &ScheduleSMSView::takeHandedGroup);
    // The signal covers groups offered from now on; this direct call picks up one that was handed
    // over before the page existed.
    takeHandedGroup();

    // Later children lie above earlier ones, so the overlay is made after the bar and the scroll
    // area.
    m_toast = new ToastOverlay(this);
    setLoading(true);
    // No resize has arrived yet, so this lays the page out for the initial width of 1100, which is
    // side by side.
    arrange();
}

QWidget* ScheduleSMSView::buildContent()
{
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(columnSpacing);

    m_loader = new PageLoader(QStringLiteral("Loading Schedule SMS"), content);
    column->addWidget(m_loader);
    m_heading = new PageHeading(QStringLiteral("Schedule SMS"),
                                QStringLiteral("Schedule a promotional message to send to a contact group later"),
                                content);
    m_heading->setObjectName(QStringLiteral("scheduleHeading"));
    column->addWidget(m_heading);

    m_top = new QWidget(content);
    m_top->setObjectName(QStringLiteral("scheduleTop"));
    m_topLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_top);
    m_topLayout->setContentsMargins(0, 0, 0, 0);
    m_topLayout->setSpacing(columnSpacing);
    m_form = new ScheduleForm(m_clock, m_top);
    m_topLayout->addWidget(m_form, 1, Qt::AlignTop);
    m_summary = new ScheduleSummaryPanel(m_clock, m_top);
    // Taken from the form before any reply, so that both panels word the same window from the
    // start.
    m_summary->setWindowText(m_form->windowText());
    m_topLayout->addWidget(m_summary, 0, Qt::AlignTop);
    column->addWidget(m_top);

    m_historyCard = new ScheduleHistoryCard(content);
    column->addWidget(m_historyCard);
    column->addStretch(1);
    return content;
}

void ScheduleSMSView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again after each hide; the flag limits the first load and the timer's start
    // to one time.
    if (m_started)
        return;
    m_started = true;
    m_slotWatch->start();
    QCoro::connect(loadAll(), this, [] {});
}

bool ScheduleSMSView::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport's width is followed rather than the page's, as a vertical scroll bar can take
    // part of the latter.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        m_width = m_scroll->viewport()->width();
        arrange();
    }
    return QWidget::eventFilter(watched, event);
}

void ScheduleSMSView::arrange()
{
    // At 980, the least width for two columns, the insets take 48, the summary 320 and the gap 24,
    // which leaves 588 for the form.
    const bool wide = isSideBySide();
    m_topLayout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (wide) {
        m_summary->setFixedWidth(int(summaryWidth));
    } else {
        // setFixedWidth() sets both the minimum and the maximum, so both must be undone or the
        // stacked summary would stay 320 wide.
        m_summary->setMinimumWidth(0);
        m_summary->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_topLayout->setAlignment(m_summary, wide ? Qt::AlignTop : Qt::Alignment());
}

void ScheduleSMSView::setLoading(bool loading)
{
    m_loading = loading;
    m_loader->setVisible(loading);
    m_heading->setVisible(!loading);
    m_top->setVisible(!loading);
    m_historyCard->setVisible(!loading);
}

void ScheduleSMSView::setSaving(bool saving)
{
    // The flag and the form change together: submit() tests the flag, while the user sees the
    // form's state.
    m_saving = saving;
    m_form->setSaving(saving);
}

void ScheduleSMSView::takeHandedGroup()
{
    if (const std::optional<qint64> group = m_context.shell->takeScheduleGroup())
        m_form->setGroupId(group);
}

void ScheduleSMSView::recheckClock()
{
    m_form->recheckSlot();
    m_summary->refresh();
}

QCoro::Task<> ScheduleSMSView::loadAll()
{
    QPointer self(this);
    // Both start at once; each keeps its own state.
    QCoro::Task<> meta = loadMeta();
    QCoro::Task<> history = loadHistory();
    // Both tasks are already running, so the order of the awaits doesn't matter: the wait lasts as
    // long as the slower load.
    co_await meta;
    co_await history;
    if (!self)
        co_return;
    // A refresh never brings the loader back.
    setLoading(false);
}

QCoro::Task<> ScheduleSMSView::loadMeta()
{
    QPointer self(this);
    // If a refresh starts while call 1 is waiting, the counter moves to 2, and the reply to call 1
    // is dropped when it finds the difference.
    const quint64 generation = ++m_metaGeneration;
    const APIResult<ScheduleMeta> reply =
        co_await m_context.api->request<ScheduleMeta>(QStringLiteral("schedule/meta"), "GET", {}, std::nullopt, this);
    // The pointer is tested first, as reading the counter of a deleted page would be invalid.
    if (!self || generation != m_metaGeneration)
        co_return;
    if (reply) {
        // The form must take the new lists first, since the window text is then read back from it.
        m_form->setMeta(*reply);
        m_summary->setWindowText(m_form->windowText());
    } else if (!reply.error().isCancelled()) {
        m_toast->showToast(ToastMessage::error(QStringLiteral("Failed to load groups/sender IDs")));
    }
}

QCoro::Task<> ScheduleSMSView::loadHistory()
{
    QPointer self(this);
    // A counter of its own, so that the reload after a submit doesn't discard a meta load still
    // under way.
    const quint64 generation = ++m_historyGeneration;
    const APIResult<QList<ScheduledSMS>> reply = co_await m_context.api->request<QList<ScheduledSMS>>(
        QStringLiteral("schedule"), "GET", {}, std::nullopt, this);
    if (!self || generation != m_historyGeneration)
        co_return;
    if (reply) {
        m_followUp.release();
        // Replaced on success alone: after a failed load the member, the summary and the card keep
        // the previous list.
        m_history = *reply;
        m_summary->setHistory(m_history);
        m_historyCard->setHistory(m_history);
    } else if (!reply.error().isCancelled()) {
        m_toast->showToast(m_followUp.failed(ToastMessage::error(historyFailedText), staleHistoryText));
    }
}

// The ids go out as decimal text, so group 7 becomes "7", and the slot is sent as stored, not in
// its 12-hour display form.
StringMap ScheduleSMSView::requestBody(const ScheduleForm::Payload& payload)
{
    StringMap body;
    body.insert(QStringLiteral("group_id"), QString::number(payload.groupId));
    body.insert(QStringLiteral("sender_id"), QString::number(payload.senderId));
    body.insert(QStringLiteral("sch_date"), ScheduleSlots::scheduleDateText(payload.date));
    body.insert(QStringLiteral("sch_time"), payload.slot);
    body.insert(QStringLiteral("message"), payload.message);
    return body;
}

QCoro::Task<> ScheduleSMSView::submit()
{
    // The button is disabled while saving; a second schedule must not slip in.
    if (m_saving)
        co_return;
    // Without a valid payload nothing is sent and the form was not yet locked, so there is nothing
    // to undo.
    const std::optional<ScheduleForm::Payload> payload = m_form->validatedPayload();
    if (!payload)
        co_return;

    QPointer self(this);
    // The shell outlives the page: it owns the request, and hears how it
    // ended when the page has gone.
    QPointer<ShellStore> shell = m_context.shell;
    // Set before the first co_await, so a second press during the request finds the flag and
    // returns.
    setSaving(true);
    const APIResult<SMSActionResult> reply =
        co_await m_context.api->post<SMSActionResult>(QStringLiteral("schedule"), requestBody(*payload), shell.data());
    std::optional<ToastMessage> outcome;
    // A path that sets this must also set an outcome, as the outcome is dereferenced below once a
    // reload is due.
    bool reload = false;
    if (!reply) {
        // A 401 has already ended the session through the client's hook.
        if (const auto unconfirmed = lostReply(reply.error(), unconfirmedSchedule, [&reload] { reload = true; }))
            outcome = ToastMessage::error(*unconfirmed);
        else if (!reply.error().isCancelled())
            outcome = ToastMessage::error(reply.error().text());
    } else if (reply->success != true) {
        // The server answered but did not confirm the schedule: without a reload the form is
        // unlocked with its content kept, ready for another try.
        outcome = ToastMessage::error(reply->message.value_or(QStringLiteral("Failed to schedule SMS.")));
    } else {
        outcome = ToastMessage::success(reply->message.value_or(QStringLiteral("Scheduled successfully.")));
        reload = true;
    }
    if (!self) {
        // Wherever the user is now, the outcome reaches them.
        if (shell && outcome)
            shell->report(*outcome);
        co_return;
    }
    if (outcome)
        m_toast->showToast(*outcome);
    if (!reload) {
        setSaving(false);
        co_return;
    }
    // The history shows what the server now holds; its failure keeps the
    // outcome on screen.
    m_followUp.hold(*outcome);
    // Reset after a confirmed schedule; after a lost reply the form keeps its content, in case the
    // history shows that nothing was scheduled.
    if (reply)
        m_form->reset();
    co_await loadHistory();
    // The page can also be closed during the reload, so the earlier check doesn't cover this
    // point.
    if (!self)
        co_return;
    setSaving(false);
}
