#pragma once

#include "api/APIClient.h"
#include "session/BiometricError.h"
#include "session/SessionPhase.h"

#include <QObject>

#include <QCoroTask>

#include <optional>

class BiometricService;

// The one session of the application: which sign-in step it is at, and the
// operations that move it on. The root view follows `phase`; the sign-in
// screens call the operations and never set the phase themselves.
//
// The bearer token lives in the client's memory (APIClient::sessionToken).
// The token file keeps it between launches and is written only for a
// complete sign-in: after the one-time code is confirmed, or at once when
// the login reply asks for none. Sign-out, a 401 and a failed user load drop
// both.
//
// Every operation that waits checks the session generation when it resumes:
// sign-out (when it starts and when it ends), the unauthorized hook and a
// failed user load start a new one, and a reply that belongs to an ended
// session ("me" after sign-out, a code confirmed after the countdown signed
// out) is dropped.
//
// The client and the biometric service must outlive the store.
class SessionStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SessionPhase phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(bool resetRequired READ resetRequired WRITE setResetRequired NOTIFY resetRequiredChanged)

public:
    using Phase = SessionPhase;

    // User settings (QSettings keys).
    static constexpr const char* biometricUnlockKey = "biometricUnlockEnabled";
    static constexpr const char* obsoleteBaseURLKey = "apiBaseURL";

    static inline const QString pendingMessage = QStringLiteral(
        "Your account is awaiting approval. You'll get full access once an administrator approves it.");
    static inline const QString rejectedMessage = QStringLiteral("Your account registration was rejected.");
    static inline const QString invalidOtpMessage = QStringLiteral("Invalid OTP. Try again.");

    // Removes the obsolete "apiBaseURL" setting and installs the client's
    // unauthorized hook (which holds the store weakly).
    SessionStore(APIClient& api, BiometricService& biometrics, QObject* parent = nullptr);
    // The application's store: the shared client and the system's biometrics.
    explicit SessionStore(QObject* parent = nullptr);

    const Phase& phase() const { return m_phase; }
    // Emits phaseChanged only when the phase really changes.
    void setPhase(const Phase& phase);
    // The last login reply asked for a new password.
    bool resetRequired() const { return m_resetRequired; }
    void setResetRequired(bool required);

    // The client of every request of the session (the one-time-code screen
    // sends its resend through it).
    APIClient& api() const { return *m_api; }
    BiometricService& biometrics() const { return *m_biometrics; }

    // The user's opt-in to biometric unlock (absent reads as false).
    static bool isBiometricUnlockEnabled();
    // Starts at 0; grows whenever a session ends (see above).
    quint64 generation() const { return m_generation; }

    // Restores a stored session: none → signedOut; with biometric unlock →
    // biometricLocked (no request); else loads the user. Never fails.
    QCoro::Task<> start();
    // "me", then "account-status"; sets locked, biometricSetup, signedIn or
    // (any failure but a locked account) signedOut. Never fails.
    QCoro::Task<> loadCurrentUser(bool offerBiometricSetup);
    // A locked phase for the exact statuses "pending" and "rejected"; none
    // for any other status, a null reply or a failure.
    QCoro::Task<std::optional<Phase>> checkAccountStatus();
    // Posts "login"; the error of the request, phase unchanged. Without a
    // code to confirm it goes on to load the user.
    QCoro::Task<APIResult<void>> login(QString username, QString password);
    // Posts "verify-otp"; a refused code is the unauthorized error with the
    // server's message, else "Invalid OTP. Try again.". A session ended
    // meanwhile gives the cancelled error.
    QCoro::Task<APIResult<void>> verifyOtp(QString code);
    // Asks for the owner's finger; on success stores the opt-in and signs in
    // as `user`. Its error otherwise (an application cancellation when the
    // session ended meanwhile), phase unchanged.
    QCoro::Task<std::optional<BiometricError>> enableBiometricUnlock(AuthUser user);
    // Posts "logout" with the session's token and drops the token (memory
    // and file) at once; when the request ends (its outcome ignored) signs
    // out. The biometric opt-in stays. Never fails.
    QCoro::Task<> logout();
    // The client's 401 hook: drops the token and signs out at once.
    void handleUnauthorized();

signals:
    void phaseChanged(const SessionPhase& phase);
    void resetRequiredChanged(bool required);

private:
    // Token file and memory token dropped, reset flag cleared, signed out.
    void endSession();

    APIClient* m_api;
    BiometricService* m_biometrics;
    Phase m_phase;
    bool m_resetRequired = false;
    quint64 m_generation = 0;
};
