#pragma once

#include "ui/scenes/AuthBackdrop.h"

class PlainLabel;
class ProminentButton;
class QPushButton;
class SessionStore;
class SignInCard;
class SymbolLabel;

// The screen of the locked phase: the account awaits approval, or its
// registration was rejected. One card over the sign-in backdrop, like the
// other sign-in screens. "Check status" loads the user again (the phase
// decides what follows); "Sign out" signs out. Both run to their end even
// when the screen goes first. The card follows the system appearance.
class AccountLockedView : public AuthBackdrop
{
    Q_OBJECT
public:
    AccountLockedView(SessionStore* session, const QString& status, const QString& message,
                      QWidget* parent = nullptr);

    // A new locked phase updates the texts in place.
    void setLockedPhase(const QString& status, const QString& message);

    // "Registration Rejected" for exactly "rejected", else "Awaiting Approval".
    static QString titleFor(const QString& status);
    static QString symbolFor(const QString& status);

public slots:
    void checkStatus();
    void signOut();

private:
    void setChecking(bool checking);

    SessionStore* m_session;
    SignInCard* m_card;
    SymbolLabel* m_symbol;
    PlainLabel* m_title;
    PlainLabel* m_message;
    ProminentButton* m_check;
    QPushButton* m_signOut;
    bool m_checking = false;
};
