#pragma once

#include "api/WriteOutcome.h"
#include "model/MessagingRecords.h"
#include "pages/messaging/SMSKind.h"
#include "pages/messaging/SMSSendForm.h"
#include "shell/PageContext.h"

#include <QWidget>

#include <QCoroTask>

#include <array>

class PageHeading;
class PageLoader;
class QBoxLayout;
class QScrollArea;
class ToastOverlay;
class TopBarView;

// The page of "/sms/send": one SMS to one number, from a transactional or a
// promotional form. It loads the account's sender IDs when first shown and on
// the top bar's refresh (the loader shows only until the first load ends),
// posts what a form hands it to the kind's endpoint and reports the outcome
// in a toast. Only a reply with "success" true counts as sent; it bumps the
// shell's balance version. When the connection failed after the whole
// request went out, the SMS may have been sent: the toast says so and points
// to Message History instead of inviting a second, paid send, and the
// balance version is bumped too (the balance may have changed). Each form stays busy until its own request
// returns, so the two can send at the same time.
//
// The forms stand side by side when the scrolling column is at least 900
// points wide, else one above the other.
//
// Requests belong to the page: closing it (or signing out) aborts them.
//
// Object names: "sendSMSView", "sendSMSScroll", "pageLoader", "sendSMSHeading",
// "sendForms", the forms "sendForm:transactional" and "sendForm:promotional",
// "toastOverlay".
class SendSMSView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal sideBySideWidth = 900;
    static inline const UnconfirmedWrite unconfirmedSend{
        QStringLiteral("your SMS was sent"), QStringLiteral("Check Message History before sending it again.")};
    static inline const QString unconfirmedSendMessage = unconfirmedSend.text();
    // The width assumed until the column has been measured.
    static constexpr qreal initialWidth = 1100;

    SendSMSView(const PageContext& context, QWidget* parent = nullptr);

    static bool isSideBySide(qreal width) { return width >= sideBySideWidth; }

    const SendMeta& meta() const { return m_meta; }
    bool isLoading() const { return m_loading; }
    bool isSending(SMSKind kind) const { return m_sendsInFlight[kind.value()] > 0; }
    qreal measuredWidth() const { return m_width; }
    bool formsSideBySide() const { return isSideBySide(m_width); }

    SMSSendForm* form(SMSKind kind) const { return m_forms[kind.value()]; }
    ToastOverlay* toastOverlay() const { return m_toast; }

    // GET "sms/send-meta". Overlapping loads: the last one started wins.
    QCoro::Task<> loadMeta();
    // POSTs one SMS of that kind; true when the server reports it sent.
    QCoro::Task<bool> send(SMSSendForm::Payload payload, SMSKind kind);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildContent();
    void startLoad();
    void setLoading(bool loading);
    void setMeta(const SendMeta& meta);
    void setSending(SMSKind kind, int delta);
    void arrange();

    PageContext m_context;
    SendMeta m_meta;
    bool m_loading = true;
    bool m_started = false;
    quint64 m_metaGeneration = 0;
    std::array<int, 2> m_sendsInFlight{};
    qreal m_width = initialWidth;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    PageHeading* m_heading = nullptr;
    QWidget* m_formsBox = nullptr;
    QBoxLayout* m_formsLayout = nullptr;
    std::array<SMSSendForm*, 2> m_forms{};
    ToastOverlay* m_toast;
};
