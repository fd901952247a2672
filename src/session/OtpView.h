#pragma once

#include "api/WriteOutcome.h"
#include "ui/scenes/AuthBackdrop.h"

#include <QTimer>

#include <chrono>
#include <optional>

class LoginField;
class PlainLabel;
class ProminentButton;
class QLineEdit;
class QPushButton;
class SessionStore;
class SignInCard;
class TabularNumberLabel;

// The screen of the awaiting-code phase: one card over the sign-in
// backdrop. "Verify" hands the trimmed code to SessionStore::verifyOtp();
// "Resend code" posts "resend-otp" through the store's client. A countdown
// of 180 seconds, restarted by a successful resend, signs out when it runs
// out, as does "Back to sign in". Follows the system appearance.
class OtpView : public AuthBackdrop
{
    Q_OBJECT
public:
    static constexpr int codeLifetime = 180;
    static inline const QString invalidCodeMessage = QStringLiteral("Invalid OTP. Try again.");
    static inline const QString codeSentMessage = QStringLiteral("A new code has been sent.");
    static inline const UnconfirmedWrite unconfirmedVerify{QStringLiteral("your code was accepted"),
                                                           QStringLiteral("Enter it again, or ask for a new code.")};
    static inline const UnconfirmedWrite unconfirmedResend{
        QStringLiteral("a new code was sent"), QStringLiteral("Wait a moment for the SMS before asking again.")};

    // `tick` is one second of the countdown; tests shorten it.
    explicit OtpView(SessionStore* session, QWidget* parent = nullptr,
                     std::chrono::milliseconds tick = std::chrono::seconds(1));

    int secondsLeft() const { return m_secondsLeft; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString>& errorMessage() const { return m_error; }
    const std::optional<QString>& infoMessage() const { return m_info; }

    // "Expires in 2:05".
    static QString expiryText(int secondsLeft);

public slots:
    void verify();
    void resend();
    // One second of the countdown; signs out once none is left.
    void tick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setLoading(bool loading);
    void showExpiry();
    void showMessages();
    void refreshVerifyButton();

    SessionStore* m_session;
    SignInCard* m_card;
    PlainLabel* m_message;
    LoginField* m_codeField;
    QLineEdit* m_code;
    ProminentButton* m_verify;
    TabularNumberLabel* m_expiry;
    QPushButton* m_resend;
    QPushButton* m_back;
    QTimer m_countdown;
    int m_secondsLeft = codeLifetime;
    bool m_loading = false;
    bool m_signingOut = false;
    std::optional<QString> m_error;
    std::optional<QString> m_info;
};
