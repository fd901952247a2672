#pragma once

#include "api/WriteOutcome.h"

#include <QWidget>

#include <optional>

class LoginBrandPanel;
class LoginCard;
class QScrollArea;
class SessionStore;

// The screen of the signed-out phase: the dark brand panel beside a
// scrolling column with the login card; the column alone where the width
// cannot hold both. Submitting hands the trimmed user name and the password
// as typed to SessionStore::login(); the phase change that follows replaces
// the screen. Each new screen starts empty with the user-name field focused.
class LoginView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString blankFieldsMessage = QStringLiteral("Please enter both username and password.");
    static inline const QString invalidCredentialsMessage = QStringLiteral("Invalid username or password.");
    static inline const UnconfirmedWrite unconfirmedSignIn{QStringLiteral("you were signed in"),
                                                           QStringLiteral("Please sign in again.")};
    // The narrowest width that shows the brand panel: the panel and the
    // column's ideal width (the card at its widest with its padding).
    static constexpr int twoColumnWidth = 380 + 420 + 2 * 24;

    explicit LoginView(SessionStore* session, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    std::optional<QString> errorMessage() const;
    bool showsBrandPanel() const;

    // What the screen shows for a failed login.
    static QString messageFor(const APIError& error);

public slots:
    // Runs a submission unless one is running.
    void submit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setLoading(bool loading);
    void chooseArrangement();

    SessionStore* m_session;
    LoginBrandPanel* m_brandPanel;
    QScrollArea* m_column;
    LoginCard* m_card;
    bool m_loading = false;
    bool m_focused = false;
};
