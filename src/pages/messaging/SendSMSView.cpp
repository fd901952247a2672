/*
 * Connects two send forms to the server and shows the outcomes as toasts. The constructor builds
 * all widgets behind a loader; the first show event starts a load, whose reply passes through
 * setMeta() to the forms and then reveals them. A submitted form calls back into send(), which
 * marks its kind busy, posts the message and returns whether it was sent. Both requests are
 * coroutines that may resume after the page is gone, so each checks a QPointer before touching a
 * member.
 */
#include "pages/messaging/SendSMSView.h"

#include "api/APIClient.h"
#include "model/ActionReplies.h"
#include "shell/ShellStore.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/kit/PageHeading.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/ToastOverlay.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>

namespace {
constexpr int columnInset = 24;
constexpr int columnSpacing = 24;
} // namespace

SendSMSView::SendSMSView(const PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    Q_ASSERT(context.api && context.shell);
    setObjectName(QStringLiteral("sendSMSView"));

    m_topBar = new TopBarView(context, QStringLiteral("Send SMS"), std::nullopt, [this] { startLoad(); }, this);

    // buildContent() runs first and creates the loader, heading and forms that setLoading() and
    // arrange() use below. The event filter follows because it reads m_scroll.
    m_scroll = makePageScroll(this, QStringLiteral("sendSMSScroll"), buildContent());
    m_scroll->viewport()->installEventFilter(this);
    stackPage(this, m_topBar, m_scroll);

    // Last, so it stays above the content.
    m_toast = new ToastOverlay(this);
    setLoading(true);
    arrange();
}

QWidget* SendSMSView::buildContent()
{
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(columnSpacing);

    m_loader = new PageLoader(QStringLiteral("Loading Send SMS"), content);
    column->addWidget(m_loader);
    m_heading = new PageHeading(QStringLiteral("Send SMS"),
                                QStringLiteral("Send a one-off transactional or promotional message"), content);
    m_heading->setObjectName(QStringLiteral("sendSMSHeading"));
    column->addWidget(m_heading);

    m_formsBox = new QWidget(content);
    m_formsBox->setObjectName(QStringLiteral("sendForms"));
    m_formsLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_formsBox);
    m_formsLayout->setContentsMargins(0, 0, 0, 0);
    m_formsLayout->setSpacing(columnSpacing);
    // m_meta is still default-constructed at this point; the loaded senders reach the forms later
    // through setMeta(). The kind's value indexes two-element arrays, so it must be 0 or 1.
    for (const SMSKind kind : SMSKind::allCases()) {
        auto* form = new SMSSendForm(kind, kind.senders(m_meta),
                                     [this, kind](SMSSendForm::Payload payload) { return send(std::move(payload), kind); },
                                     m_formsBox);
        m_forms[kind.value()] = form;
        // Top-aligned side by side; each as wide as it is offered.
        m_formsLayout->addWidget(form, 1, Qt::AlignTop);
    }
    column->addWidget(m_formsBox);
    column->addStretch(1);
    return content;
}

// Show events repeat each time the page reappears; the flag limits automatic loading to the first
// one.
void SendSMSView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    startLoad();
}

// The viewport is measured because that is the room the forms really get, without a scroll bar's
// share. The event is passed on, so the scroll area still handles its resize.
bool SendSMSView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        m_width = m_scroll->viewport()->width();
        arrange();
    }
    return QWidget::eventFilter(watched, event);
}

// Until the first resize arrives the assumed width of 1100 puts the forms side by side; a measured
// 899 stacks them.
void SendSMSView::arrange()
{
    m_formsLayout->setDirection(formsSideBySide() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// The callback is empty because loadMeta() handles its own outcome.
void SendSMSView::startLoad()
{
    QCoro::connect(loadMeta(), this, [] {});
}

void SendSMSView::setLoading(bool loading)
{
    m_loading = loading;
    m_loader->setVisible(loading);
    m_heading->setVisible(!loading);
    m_formsBox->setVisible(!loading);
}

void SendSMSView::setMeta(const SendMeta& meta)
{
    m_meta = meta;
    for (const SMSKind kind : SMSKind::allCases())
        form(kind)->setSenders(kind.senders(m_meta));
}

// A counter rather than a flag: with two overlapping sends of one kind it goes 2, 1, 0, and the
// form is released only at 0. Every +1 needs its matching -1.
void SendSMSView::setSending(SMSKind kind, int delta)
{
    int& count = m_sendsInFlight[kind.value()];
    count += delta;
    form(kind)->setSending(count > 0);
}

QCoro::Task<> SendSMSView::loadMeta()
{
    QPointer self(this);
    const quint64 generation = ++m_metaGeneration;
    const APIResult<SendMeta> reply =
        co_await m_context.api->request<SendMeta>(QStringLiteral("sms/send-meta"), "GET", {}, std::nullopt, this);
    // self is tested first, because m_metaGeneration belongs to the page. If load 1 returns after
    // load 2 has started, 1 differs from 2 and the older reply is dropped, toast and loader
    // included; load 2 then finishes the job.
    if (!self || generation != m_metaGeneration)
        co_return;
    if (reply)
        setMeta(*reply);
    else if (!reply.error().isCancelled())
        m_toast->showToast(ToastMessage::error(QStringLiteral("Failed to load sender IDs")));
    // A refresh never brings the loader back.
    setLoading(false);
}

// The payload is taken by value so that it lives in the coroutine's frame instead of referring to
// something in the caller.
QCoro::Task<bool> SendSMSView::send(SMSSendForm::Payload payload, SMSKind kind)
{
    QPointer self(this);
    StringMap body;
    body.insert(QStringLiteral("phone_number"), payload.phone);
    body.insert(QStringLiteral("sender_id"), QString::number(payload.senderId));
    body.insert(QStringLiteral("message"), payload.message);

    // Each kind is busy until its own request returns.
    setSending(kind, +1);
    const APIResult<SMSActionResult> reply = co_await m_context.api->post<SMSActionResult>(kind.endpoint(), body, this);
    if (!self)
        co_return false;
    // Done before the outcome is examined, so every return below leaves the form released.
    setSending(kind, -1);

    if (!reply) {
        // A 401 has already ended the session through the client's hook.
        ShellStore* shell = m_context.shell;
        // The unconfirmed case is tried first, so its warning takes the place of the plain error
        // text. A cancelled request shows no toast of its own. The lambda captures the shell
        // pointer, not the page.
        if (const auto unconfirmed = lostReply(reply.error(), unconfirmedSend, [shell] { shell->bumpBalanceVersion(); }))
            m_toast->showToast(ToastMessage::error(*unconfirmed));
        else if (!reply.error().isCancelled())
            m_toast->showToast(ToastMessage::error(reply.error().text()));
        co_return false;
    }
    if (reply->success != true) {
        m_toast->showToast(ToastMessage::error(reply->message.value_or(QStringLiteral("Failed to send SMS."))));
        co_return false;
    }
    m_toast->showToast(ToastMessage::success(reply->message.value_or(QStringLiteral("Message sent successfully."))));
    m_context.shell->bumpBalanceVersion();
    co_return true;
}
