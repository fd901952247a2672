#pragma once

#include "model/AccountRecords.h"

#include <QMetaType>
#include <QString>

#include <optional>

// Where the session stands, and so which screen the root view shows.
//
//   restoring        start-up restore, or a request on the way to a decision
//   signedOut        no session (login screen)
//   awaitingOtp      password accepted, one-time code pending
//   biometricSetup   signed in; offer biometric unlock (carries the user)
//   biometricLocked  a stored session waits for biometric unlock
//   locked           the account may not use the portal yet (status, message)
//   signedIn         fully signed in (carries the user)
class SessionPhase
{
public:
    enum class Kind { restoring, signedOut, awaitingOtp, biometricSetup, biometricLocked, locked, signedIn };

    SessionPhase() = default; // restoring

    static SessionPhase restoring() { return SessionPhase(Kind::restoring); }
    static SessionPhase signedOut() { return SessionPhase(Kind::signedOut); }
    static SessionPhase awaitingOtp() { return SessionPhase(Kind::awaitingOtp); }
    static SessionPhase biometricSetup(AuthUser user);
    static SessionPhase biometricLocked() { return SessionPhase(Kind::biometricLocked); }
    static SessionPhase locked(QString status, QString message);
    static SessionPhase signedIn(AuthUser user);

    Kind kind() const { return m_kind; }
    // The user of biometricSetup and signedIn; none for the others.
    const std::optional<AuthUser>& user() const { return m_user; }
    // The account status and explanation of locked; empty for the others.
    const QString& status() const { return m_status; }
    const QString& message() const { return m_message; }

    // The same kind with equal payloads.
    friend bool operator==(const SessionPhase&, const SessionPhase&) = default;

private:
    explicit SessionPhase(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::restoring;
    std::optional<AuthUser> m_user;
    QString m_status;
    QString m_message;
};

Q_DECLARE_METATYPE(SessionPhase)
