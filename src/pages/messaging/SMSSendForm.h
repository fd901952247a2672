#pragma once

#include "model/MessagingRecords.h"
#include "pages/messaging/SMSKind.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class CapsuleBadge;
class MessageEditor;
class MessagePreview;
class PhoneNumberField;
class SendSMSButton;
class SenderField;
class SurfaceShadow;

// One send card of the send page: a phone number, a sender ID of one kind
// and a message, with a live preview. Its own checks run on the press of its
// button, and their error lines show from that first press on. A complete
// form hands its payload to the page and waits: after a send the page reports
// as done it clears itself for the next message, otherwise it keeps the
// input as typed. While its send runs the inputs are read-only, so clearing
// never takes text typed in the meantime.
//
// Object names: "sendForm:<kind>" on the form; inside it "phoneNumberInput",
// "phoneNumberStatus", "phoneNumberError", "senderPicker", "senderNote",
// "senderError", "messageEditor", "messagePreview", "senderCount",
// "sendButton".
class SMSSendForm : public QWidget
{
    Q_OBJECT
public:
    struct Payload
    {
        QString phone;      // trimmed of spaces and tabs
        qint64 senderId = 0;
        QString message;    // as typed

        friend bool operator==(const Payload&, const Payload&) = default;
    };

    // The page's send of this form's kind: true when the server took the message.
    using SendAction = std::function<QCoro::Task<bool>(Payload)>;

    SMSSendForm(SMSKind kind, const QList<SenderOption>& senders, SendAction onSend, QWidget* parent = nullptr);
    ~SMSSendForm() override;

    SMSKind kind() const { return m_kind; }
    const QList<SenderOption>& senders() const { return m_senders; }
    // A new list drops a choice it no longer holds and picks a sole sender.
    void setSenders(const QList<SenderOption>& senders);

    bool isSending() const { return m_sending; }
    void setSending(bool sending);

    QString phone() const;
    std::optional<qint64> senderId() const { return m_senderId; }
    void setSenderId(std::optional<qint64> senderId);
    QString message() const;
    bool isTouched() const { return m_touched; }
    // The name of the chosen sender; none without a listed choice.
    std::optional<QString> selectedSenderName() const;

    // What the button runs: the checks, then the page's send. Does nothing
    // while a send of this form runs.
    QCoro::Task<> submit();

    // "1 sender", "0 senders", "3 senders".
    static QString senderCountText(qsizetype count);
    // Whether a message may be sent: not empty, at most five pages.
    static bool isSendableMessage(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    void setTouched(bool touched);
    void selectOnlySender();
    void refresh();

    SMSKind m_kind;
    QList<SenderOption> m_senders;
    SendAction m_onSend;
    std::optional<qint64> m_senderId;
    bool m_touched = false;
    bool m_sending = false;
    // Where the focus went when the busy button gave it up.
    QPointer<QWidget> m_focusWhileSending;
    bool m_buttonHadFocus = false;

    CapsuleBadge* m_count;
    PhoneNumberField* m_phone;
    SenderField* m_sender;
    MessageEditor* m_editor;
    MessagePreview* m_preview;
    SendSMSButton* m_button;
    QPointer<SurfaceShadow> m_shadow;
};
