/*
 * Builds the one-time-code card and runs the flows that share its message line and countdown:
 * verification, resend and expiry. Requests are coroutines started on SessionStore or its client,
 * and their results come back through QCoro::connect with this widget as context. The handlers
 * change the plain members first and then call showMessages(), setLoading() or showExpiry(), which
 * bring the widgets in line with them. After a successful verification nothing here moves on to
 * another screen; the store changes the phase.
 */
#include "session/OtpView.h"

#include "model/ActionReplies.h"
#include "session/LoginField.h"
#include "session/ProminentButton.h"
#include "session/SessionStore.h"
#include "session/SignInCard.h"
#include "session/SignInStyle.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/TabularNumberLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

SignInCardLook otpLook()
{
    SignInCardLook look;
    look.radius = 18;
    look.padding = 32;
    look.spacing = 16;
    look.maxWidth = 420;
    look.fill = std::nullopt; // the system's background
    look.shadow = Palette::withAlpha(Palette::navy, 0.08);
    look.shadowBlur = 24;
    look.shadowOffset = QPointF(0, 4);
    return look;
}

QPushButton* borderlessButton(const QString& title, const QString& name)
{
    auto* button = new QPushButton(title);
    button->setObjectName(name);
    button->setAccessibleName(title);
    button->setFlat(true);
    // Auto-default matters inside a QDialog, where Return could otherwise press this button.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(SignInStyle::footnote());
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 2px 4px; color: #1A56DB; }"
                                         "QPushButton:hover { color: #0D2D6B; }"));
    return button;
}

} // namespace

// m_code is taken from m_codeField, so the header must keep m_codeField declared first: members
// are initialised in declaration order, not in the order of this list. The timer is only
// configured here; showEvent() starts it.
OtpView::OtpView(SessionStore* session, QWidget* parent, std::chrono::milliseconds tick)
    : AuthBackdrop(parent)
    , m_session(session)
    , m_card(new SignInCard(otpLook()))
    , m_message(new PlainLabel(QString(), SignInStyle::callout(), SignInStyle::red))
    , m_codeField(new LoginField(QStringLiteral("6-digit code"), false))
    , m_code(m_codeField->edit())
    , m_verify(new ProminentButton(QStringLiteral("Verify"), Palette::navy))
    , m_expiry(new TabularNumberLabel)
    , m_resend(borderlessButton(QStringLiteral("Resend code"), QStringLiteral("otpResendButton")))
    , m_back(borderlessButton(QStringLiteral("Back to sign in"), QStringLiteral("otpBackButton")))
{
    setObjectName(QStringLiteral("otpView"));
    m_card->setObjectName(QStringLiteral("otpCard"));

    const QColor secondary = SignInStyle::secondaryColor(m_card->palette());
    auto* title = new PlainLabel(QStringLiteral("Verify your login"), SignInStyle::title2(QFont::Bold), Palette::navy);
    auto* subtitle = new PlainLabel(QStringLiteral("Enter the code we sent to your registered phone number."),
                                    SignInStyle::subheadline(), secondary);
    subtitle->setWordWrap(true);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(title);
    heading->addWidget(subtitle);

    m_message->setObjectName(QStringLiteral("otpMessage"));
    m_message->setWordWrap(true);

    // The login fields' look, in the larger font of a code.
    m_codeField->setObjectName(QStringLiteral("otpCodeBox"));
    m_code->setObjectName(QStringLiteral("otpCodeField"));
    m_code->setAccessibleName(QStringLiteral("One-time code"));
    m_code->setFont(SignInStyle::title3());
    // Hints for input methods such as on-screen keyboards; they do not restrict what can be typed.
    m_code->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);

    m_verify->setObjectName(QStringLiteral("otpVerifyButton"));
    m_verify->setFont(SignInStyle::body(QFont::DemiBold));
    m_verify->setVerticalPadding(6);
    m_verify->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_expiry->setObjectName(QStringLiteral("otpExpiry"));
    m_expiry->setTextFont(SignInStyle::footnote());
    m_expiry->setColor(secondary);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    footer->addWidget(m_expiry, 0, Qt::AlignVCenter);
    footer->addStretch(1);
    footer->addWidget(m_resend, 0, Qt::AlignVCenter);
    footer->addWidget(m_back, 0, Qt::AlignVCenter);

    QVBoxLayout* card = m_card->contentLayout();
    card->addLayout(heading);
    card->addWidget(m_message);
    card->addWidget(m_codeField);
    card->addWidget(m_verify);
    card->addLayout(footer);

    m_card->centreIn(this, 24);
    m_card->setMinimumWidth(320 + 2 * m_card->shadowMargin());

    connect(m_code, &QLineEdit::textChanged, this, &OtpView::refreshVerifyButton);
    // Return does not go through the button, so its enabled state is checked here.
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        if (m_verify->isEnabled())
            verify();
    });
    connect(m_verify, &QPushButton::clicked, this, &OtpView::verify);
    connect(m_resend, &QPushButton::clicked, this, &OtpView::resend);
    // The continuation is empty because logout() itself ends in the signed-out phase.
    connect(m_back, &QPushButton::clicked, this, [this] {
        QCoro::connect(m_session->logout(), this, [] {});
    });

    m_countdown.setInterval(tick);
    connect(&m_countdown, &QTimer::timeout, this, &OtpView::tick);

    // Brings the widgets in line with the initial members: 3:00 left, no message line, and a
    // disabled button while the field is empty.
    showExpiry();
    showMessages();
    refreshVerifyButton();
}

// Minutes are unpadded and seconds take two digits: 125 gives 125 / 60 = 2 and 125 % 60 = 5, so
// 2:05. Expects no negative value; tick() clamps at zero.
QString OtpView::expiryText(int secondsLeft)
{
    return QStringLiteral("Expires in %1:%2")
        .arg(secondsLeft / 60)
        .arg(secondsLeft % 60, 2, 10, QLatin1Char('0'));
}

// A widget can be shown more than once. While the timer runs, a further show neither restarts it
// nor moves the focus; after expiry the timer is stopped, and m_signingOut keeps a later show from
// starting it again.
void OtpView::showEvent(QShowEvent* event)
{
    AuthBackdrop::showEvent(event);
    if (!m_countdown.isActive() && !m_signingOut) {
        m_countdown.start();
        m_code->setFocus(Qt::OtherFocusReason);
    }
}

// As a public slot this can be called without the timer, so the guard also stops calls that come
// after expiry from starting a second sign-out. Going from 1 to 0 shows 0:00 and signs out in the
// same tick.
void OtpView::tick()
{
    if (m_signingOut)
        return;
    m_secondsLeft = qMax(0, m_secondsLeft - 1);
    showExpiry();
    if (m_secondsLeft < 1) {
        m_countdown.stop();
        m_signingOut = true;
        // The sign-out runs to its end even when this screen goes first.
        QCoro::connect(m_session->logout(), this, [] {});
    }
}

// m_loading lets one verification run at a time: it is set before the request starts and cleared
// in the reply handler on success and failure alike.
void OtpView::verify()
{
    if (m_loading || m_code->text().isEmpty())
        return;
    m_error.reset();
    setLoading(true);
    showMessages();
    const QString code = SignInStyle::trimmedSpacesAndTabs(m_code->text());
    QCoro::connect(m_session->verifyOtp(code), this, [this](const APIResult<void>& result) {
        // Every refusal reads the same; the server's words are not shown. A
        // lost answer is no refusal: the code may well have been right.
        if (!result)
            m_error = lostReply(result.error(), unconfirmedVerify, {}).value_or(invalidCodeMessage);
        setLoading(false);
        showMessages();
    });
}

// A failed resend leaves the countdown as it was. A lost answer is tested before the general
// failure so that it gets its own wording, and a cancelled request that is not reported as lost
// adds no message.
void OtpView::resend()
{
    m_error.reset();
    showMessages();
    QCoro::connect(m_session->api().post<MessageResponse>(QStringLiteral("resend-otp"), {}, this), this,
                   [this](const APIResult<MessageResponse>& result) {
                       if (result) {
                           // Only the remaining seconds are refilled; the timer is not touched. At
                           // 0:40 the label jumps back to 3:00.
                           m_secondsLeft = codeLifetime;
                           showExpiry();
                           m_info = codeSentMessage;
                       } else if (const auto unconfirmed = lostReply(result.error(), unconfirmedResend, {})) {
                           m_error = *unconfirmed;
                       } else if (!result.error().isCancelled()) {
                           m_error = result.error().text();
                       }
                       showMessages();
                   });
}

void OtpView::showExpiry()
{
    m_expiry->setText(expiryText(m_secondsLeft));
    m_expiry->setAccessibleName(m_expiry->text());
}

// ProminentButton sets its accessible name once, from the constructor's title, so the name has to
// be renewed with each change of text.
void OtpView::setLoading(bool loading)
{
    m_loading = loading;
    m_verify->setText(loading ? QStringLiteral("Verifying…") : QStringLiteral("Verify"));
    m_verify->setAccessibleName(m_verify->text());
    refreshVerifyButton();
}

// Computed from both conditions together, so the end of a request does not enable the button over
// a field that was emptied meanwhile.
void OtpView::refreshVerifyButton()
{
    m_verify->setEnabled(!m_loading && !m_code->text().isEmpty());
}

// Call this after each change to m_error or m_info. A notice survives behind an error, so
// resetting m_error alone brings it back. With neither set, the old text stays in the label and
// only its visibility changes.
void OtpView::showMessages()
{
    // The error hides the information while both are set.
    if (m_error) {
        m_message->setText(*m_error);
        m_message->setColor(SignInStyle::red);
    } else if (m_info) {
        m_message->setText(*m_info);
        m_message->setColor(SignInStyle::green);
    }
    m_message->setAccessibleName(m_message->text());
    m_message->setVisible(m_error || m_info);
}
