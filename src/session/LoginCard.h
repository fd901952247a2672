#pragma once

#include "session/SignInCard.h"

class LoginErrorBanner;
class LoginField;
class LoginSubmitButton;
class PlainLabel;
class QLineEdit;

// The white card of the login screen: logo, heading, the error line, the
// user-name and password fields, "Sign In" and the footer. Always light.
class LoginCard : public SignInCard
{
    Q_OBJECT
public:
    explicit LoginCard(QWidget* parent = nullptr);

    QLineEdit* usernameEdit() const;
    QLineEdit* passwordEdit() const;
    LoginSubmitButton* submitButton() const { return m_submit; }

    // None hides the error line.
    void setError(const std::optional<QString>& message);
    std::optional<QString> error() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    LoginErrorBanner* m_error;
    QWidget* m_errorGap;
    LoginField* m_username;
    LoginField* m_password;
    LoginSubmitButton* m_submit;
    PlainLabel* m_footer;
};
