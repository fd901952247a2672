/*
 * Collects a phone number, a sender and a message, and hands them to the m_onSend coroutine. The
 * texts live in their input widgets, while the sender choice and the touched flag live here;
 * refresh() pushes these two to the fields and updates the preview. A press of the button runs
 * submit(), which checks the input, awaits the send and clears the form on success. submit() does
 * not lock the form itself: m_sending changes only in setSending(), which has to be called from
 * outside around the send.
 */
#include "pages/messaging/SMSSendForm.h"

#include "model/SmsPartCount.h"
#include "pages/messaging/PhoneNumberField.h"
#include "pages/messaging/SendSMSButton.h"
#include "pages/messaging/SenderField.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/MessageEditor.h"
#include "ui/kit/MessagePreview.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SurfaceShadow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
constexpr int padding = 28;
constexpr int itemSpacing = 20;
constexpr qreal cornerRadius = 22;
constexpr qreal badgeSize = 52;
constexpr qreal discSize = 220;
} // namespace

SMSSendForm::SMSSendForm(SMSKind kind, const QList<SenderOption>& senders, SendAction onSend, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_senders(senders), m_onSend(std::move(onSend))
{
    setObjectName(QStringLiteral("sendForm:") + kind.lowercaseName());
    setAccessibleName(kind.title());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_phone = new PhoneNumberField(this);
    m_sender = new SenderField(kind.lowercaseName(), this);
    m_editor = new MessageEditor(kind.messagePlaceholder(), kind.accent(), this);
    m_preview = new MessagePreview(std::nullopt, QString(), kind.accent(), this);
    m_button = new SendSMSButton(QStringLiteral("Send ") + kind.capitalisedName() + QStringLiteral(" SMS"),
                                 kind.gradient(), this);
    m_button->setObjectName(QStringLiteral("sendButton"));

    // The header's badge casts its shadow into the padding around it.
    const QMargins shadow = GradientIconBadge::shadowMargins();
    auto* layout = new QVBoxLayout(this);
    // Taking the shadow's margin off the padding keeps the visible badge 28 from the top: with a
    // top margin of 10 the layout starts at 18 and the badge is drawn at 28.
    layout->setContentsMargins(0, padding - shadow.top(), 0, padding);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addSpacing(itemSpacing - shadow.bottom());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(padding, 0, padding, 0);
    body->setSpacing(itemSpacing);
    body->addWidget(m_phone);
    body->addWidget(m_sender);
    auto* messageField = new QVBoxLayout;
    messageField->setSpacing(8);
    messageField->addWidget(new FormFieldLabel(QStringLiteral("Message"), QStringLiteral("text.bubble"),
                                               std::nullopt, this));
    messageField->addWidget(m_editor);
    body->addLayout(messageField);
    body->addWidget(m_preview);
    body->addWidget(m_button);
    layout->addLayout(body);
    // Given more height than it needs, the card grows below its button.
    layout->addStretch(1);

    m_shadow = new SurfaceShadow(this, cornerRadius, {{QColor::fromRgbF(0, 0, 0, 0.06f), 14, QPointF(0, 8)}});

    connect(m_phone, &PhoneNumberField::textChanged, this, &SMSSendForm::refresh);
    connect(m_sender, &SenderField::chosen, this, [this](qint64 id) { setSenderId(id); });
    connect(m_editor, &MessageEditor::textChanged, this, &SMSSendForm::refresh);
    // The slot returns when submit() first suspends, and the coroutine goes on by itself. The
    // callback is empty because submit() deals with the result.
    connect(m_button, &QAbstractButton::clicked, this, [this] { QCoro::connect(submit(), this, [] {}); });

    m_sender->setSenders(m_senders);
    selectOnlySender();
    // selectOnlySender() refreshes only when it picks one; with no sender or several, this call
    // gives the fields their first state.
    refresh();
}

SMSSendForm::~SMSSendForm()
{
    // The QPointer is null if the shadow has already gone, and deleting null does nothing.
    delete m_shadow;
}

QWidget* SMSSendForm::buildHeader()
{
    const QMargins shadow = GradientIconBadge::shadowMargins();
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(padding - shadow.left(), 0, padding, 0);
    row->setSpacing(0);
    auto* badge = new GradientIconBadge(m_kind.systemImage(), m_kind.gradient(), badgeSize, header);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addSpacing(14 - shadow.right());

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // The same margins as the badge's shadow centre the texts on the visible badge, even where the
    // shadow reaches further down than up.
    texts->setContentsMargins(0, shadow.top(), 0, shadow.bottom());
    texts->addStretch(1);
    auto* title = new PlainLabel(m_kind.title(), uiFont(18, QFont::Bold), Palette::gray800, header);
    title->setObjectName(QStringLiteral("sendFormTitle"));
    title->setWordWrap(true);
    texts->addWidget(title);
    auto* subtitle = new PlainLabel(m_kind.subtitle(), uiFont(13), Palette::gray500, header);
    subtitle->setObjectName(QStringLiteral("sendFormSubtitle"));
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    row->addSpacing(14);

    m_count = new CapsuleBadge(senderCountText(m_senders.size()), uiFont(11, QFont::DemiBold), m_kind.accent(),
                               Palette::withAlpha(m_kind.accent(), 0.1), QMargins(10, 4, 10, 4), std::nullopt, header);
    m_count->setObjectName(QStringLiteral("senderCount"));
    row->addWidget(m_count, 0, Qt::AlignVCenter);
    return header;
}

void SMSSendForm::setSenders(const QList<SenderOption>& senders)
{
    m_senders = senders;
    m_count->setText(senderCountText(senders.size()));
    // The picker gets the new list before any selection is pushed to it, so a newly picked sender
    // is already among its entries.
    m_sender->setSenders(senders);
    // A choice the new list no longer holds goes; then a sole sender is picked.
    if (m_senderId && std::none_of(senders.cbegin(), senders.cend(),
                                   [this](const SenderOption& s) { return s.id == *m_senderId; }))
        setSenderId(std::nullopt);
    // With 7 chosen and a new list holding only 9, the choice 7 is dropped above and 9 picked
    // here. With 7 and 9 in the list, 7 stays.
    selectOnlySender();
}

void SMSSendForm::selectOnlySender()
{
    // Never replaces an existing choice, and leaves the choice to the person when there are
    // several senders.
    if (!m_senderId && m_senders.size() == 1)
        setSenderId(m_senders.first().id);
}

void SMSSendForm::setSending(bool sending)
{
    // A repeated call must stop here: a second true would find the busy button without focus and
    // overwrite the remembered m_buttonHadFocus.
    if (sending == m_sending)
        return;
    m_sending = sending;
    // Read before setBusy(), because disabling the button takes its focus away.
    const bool buttonHasFocus = m_button->hasFocus();
    m_button->setBusy(sending);
    // Nothing typed while the send runs can be lost when the form clears.
    m_phone->setReadOnly(sending);
    m_sender->setReadOnly(sending);
    m_editor->editor()->setReadOnly(sending);
    // The disabled button and picker pass the focus on; the button gets it
    // back afterwards unless the person has moved it meanwhile.
    if (sending) {
        m_buttonHadFocus = buttonHasFocus;
        m_focusWhileSending = QApplication::focusWidget();
    } else if (std::exchange(m_buttonHadFocus, false) && QApplication::focusWidget() == m_focusWhileSending.data()
               && m_button->isVisible()) {
        // std::exchange has reset the flag by now, so each send gives the focus back at most once.
        // If no widget had the focus then and none has it now, the two null pointers match and the
        // button gets it.
        m_button->setFocus(Qt::OtherFocusReason);
    }
}

QString SMSSendForm::phone() const
{
    return m_phone->text();
}

void SMSSendForm::setSenderId(std::optional<qint64> senderId)
{
    m_senderId = senderId;
    refresh();
}

QString SMSSendForm::message() const
{
    return m_editor->text();
}

std::optional<QString> SMSSendForm::selectedSenderName() const
{
    if (!m_senderId)
        return std::nullopt;
    for (const SenderOption& sender : m_senders) {
        if (sender.id == *m_senderId)
            return sender.senderId;
    }
    return std::nullopt;
}

void SMSSendForm::setTouched(bool touched)
{
    m_touched = touched;
    refresh();
}

QString SMSSendForm::senderCountText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" sender") : QStringLiteral(" senders"));
}

bool SMSSendForm::isSendableMessage(const QString& message)
{
    // The message is not trimmed as the phone number is, so one of spaces alone passes this test.
    if (message.isEmpty())
        return false;
    const SmsPartCount count = smsPartCount(message);
    return !(count.length > 0 && MessageEditor::isOverLimit(count));
}

QCoro::Task<> SMSSendForm::submit()
{
    // The button is disabled while sending; a second send must not slip in.
    if (m_sending)
        co_return;
    // Comes before the checks so that all missing or wrong fields show their errors at once. The
    // flag stays set after a refused or failed send, and the errors then follow the input as it is
    // corrected.
    setTouched(true);
    if (!m_phone->isValid() || !m_senderId || !isSendableMessage(message()))
        co_return;

    // Copied before the wait, so later changes to the form cannot alter what is sent. The check
    // above guarantees that m_senderId holds a value here.
    const Payload payload{m_phone->trimmedText(), *m_senderId, message()};
    // The form may be destroyed while the send runs. The result is kept in a local, and no member
    // is touched after the wait until self is known to be alive.
    QPointer self(this);
    const bool sent = co_await m_onSend(payload);
    if (!self || !sent)
        co_return;
    m_phone->setText(QString());
    m_editor->setText(QString());
    // Emptying the two inputs has just refreshed the form with the flag still set. It is cleared
    // directly here because setSenderId() below refreshes once more, which takes the errors away
    // before anything is painted.
    m_touched = false;
    // A sole sender stays chosen for the next message; among several the person chooses anew.
    setSenderId(m_senders.size() == 1 ? std::optional(m_senders.first().id) : std::nullopt);
}

void SMSSendForm::refresh()
{
    m_phone->setShowsError(m_touched);
    m_sender->setSelection(m_senderId);
    m_sender->setShowsError(m_touched);
    m_editor->setShowsError(m_touched);
    m_preview->setSender(selectedSenderName());
    m_preview->setMessage(message());
}

void SMSSendForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(shape, Qt::white);

    // A faint disc of the accent peeking in at the top-right corner.
    painter.save();
    // Without the clip the disc would paint over the area outside the rounded corner.
    painter.setClipPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::withAlpha(m_kind.accent(), 0.06));
    // The disc reaches 70 past the right edge and 90 above the top, so of its 220 at most 150
    // across and 130 down fall within the card.
    painter.drawEllipse(QRectF(box.right() - discSize + 70, box.top() - 90, discSize, discSize));
    painter.restore();

    // Stroked last and without the clip: the disc does not tint the border, and the outer half of
    // the pen is not cut off.
    painter.strokePath(shape, QPen(Palette::slate200, 1));
}
