#include "session/SessionStore.h"

#include "api/SessionTokenFile.h"
#include "model/ActionReplies.h"
#include "session/BiometricService.h"

#include <QPointer>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

APIError sessionEnded()
{
    return APIError::cancelled(u"The session ended before the reply arrived."_s);
}

// The bodies are built outside the coroutines: g++ 12 cannot keep an
// initializer list in a coroutine frame.
StringMap loginBody(const QString& username, const QString& password)
{
    return {{QStringLiteral("username"), username}, {QStringLiteral("password"), password}};
}

StringMap otpBody(const QString& code)
{
    return {{QStringLiteral("otp"), code}};
}

} // namespace

SessionStore::SessionStore(APIClient& api, BiometricService& biometrics, QObject* parent)
    : QObject(parent), m_api(&api), m_biometrics(&biometrics)
{
    QSettings().remove(QLatin1String(obsoleteBaseURLKey));
    QPointer<SessionStore> weak(this);
    m_api->onUnauthorized = [weak] {
        if (weak)
            weak->handleUnauthorized();
    };
}

SessionStore::SessionStore(QObject* parent)
    : SessionStore(APIClient::shared(), BiometricService::shared(), parent)
{
}

void SessionStore::setPhase(const Phase& phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged(m_phase);
}

void SessionStore::setResetRequired(bool required)
{
    if (required == m_resetRequired)
        return;
    m_resetRequired = required;
    emit resetRequiredChanged(required);
}

bool SessionStore::isBiometricUnlockEnabled()
{
    return QSettings().value(QLatin1String(biometricUnlockKey), false).toBool();
}

QCoro::Task<> SessionStore::start()
{
    setPhase(Phase::restoring());
    const std::optional<QString> token = loadSessionToken();
    if (!token) {
        m_api->setSessionToken(std::nullopt);
        setPhase(Phase::signedOut());
        co_return;
    }
    m_api->setSessionToken(*token);
    if (isBiometricUnlockEnabled()) {
        setPhase(Phase::biometricLocked());
        co_return;
    }
    co_await loadCurrentUser(true);
}

QCoro::Task<> SessionStore::loadCurrentUser(bool offerBiometricSetup)
{
    QPointer self(this);
    const quint64 generation = m_generation;
    const APIResult<AuthUser> me = co_await m_api->request<AuthUser>(u"me"_s, "GET", {}, {}, this);
    if (!self || generation != m_generation)
        co_return;
    if (!me) {
        if (me.error().kind() == APIError::Kind::AccountLocked) {
            // The token stays, so "Check status" can ask again.
            setPhase(Phase::locked(me.error().accountStatus(), me.error().text()));
        } else {
            endSession();
        }
        co_return;
    }

    const std::optional<Phase> locked = co_await checkAccountStatus();
    if (!self || generation != m_generation)
        co_return;
    if (locked) {
        setPhase(*locked);
        co_return;
    }

    // The setting and the device are consulted only when an offer is asked for.
    bool offer = false;
    if (offerBiometricSetup && !isBiometricUnlockEnabled()) {
        const BiometryType type = co_await m_biometrics->availableBiometryType();
        if (!self || generation != m_generation)
            co_return;
        offer = type != BiometryType::none;
    }
    setPhase(offer ? Phase::biometricSetup(*me) : Phase::signedIn(*me));
}

QCoro::Task<std::optional<SessionStore::Phase>> SessionStore::checkAccountStatus()
{
    const APIResult<std::optional<AccountStatus>> reply =
        co_await m_api->request<std::optional<AccountStatus>>(u"account-status"_s, "GET", {}, {}, this);
    // A failure counts as no restriction.
    if (!reply || !*reply || !(*reply)->status)
        co_return std::nullopt;
    const AccountStatus& account = **reply;
    if (*account.status == u"pending")
        co_return Phase::locked(*account.status, pendingMessage);
    if (*account.status == u"rejected") {
        QString message = rejectedMessage;
        if (account.rejectionReason)
            message += u" Reason: "_s + *account.rejectionReason;
        co_return Phase::locked(*account.status, message);
    }
    co_return std::nullopt;
}

QCoro::Task<APIResult<void>> SessionStore::login(QString username, QString password)
{
    QPointer self(this);
    const quint64 generation = m_generation;
    const APIResult<LoginResponse> login =
        co_await m_api->post<LoginResponse>(u"login"_s, loginBody(username, password), this);
    if (!self)
        co_return std::unexpected(sessionEnded());
    if (!login)
        co_return std::unexpected(login.error());
    if (generation != m_generation)
        co_return std::unexpected(sessionEnded());
    const LoginResponse& reply = *login;

    // In memory only, for "verify-otp" and "resend-otp": quitting on the code
    // screen must not leave a session that skips the code.
    m_api->setSessionToken(reply.token);
    setResetRequired(reply.resetRequired.value_or(false));
    if (reply.otpRequired.value_or(true)) {
        setPhase(Phase::awaitingOtp());
        co_return {};
    }
    saveSessionToken(reply.token);
    co_await loadCurrentUser(true);
    co_return {};
}

QCoro::Task<APIResult<void>> SessionStore::verifyOtp(QString code)
{
    QPointer self(this);
    const quint64 generation = m_generation;
    const APIResult<OtpResponse> reply =
        co_await m_api->post<OtpResponse>(u"verify-otp"_s, otpBody(code), this);
    if (!self || generation != m_generation)
        co_return std::unexpected(sessionEnded());
    if (!reply)
        co_return std::unexpected(reply.error());
    if (!reply->status)
        co_return std::unexpected(APIError::unauthorized(reply->message.value_or(invalidOtpMessage)));

    // The sign-in is complete: now the session may outlive the process.
    if (const std::optional<QString>& token = m_api->sessionToken())
        saveSessionToken(*token);
    co_await loadCurrentUser(true);
    co_return {};
}

QCoro::Task<std::optional<BiometricError>> SessionStore::enableBiometricUnlock(AuthUser user)
{
    QPointer self(this);
    const quint64 generation = m_generation;
    const BiometryType type = co_await m_biometrics->availableBiometryType();
    if (!self || generation != m_generation)
        co_return BiometricError(BiometricError::Code::appCancel);

    const QString reason = u"Set up "_s + biometryName(type) + u" to unlock PellixSMS"_s;
    const std::optional<BiometricError> error = co_await m_biometrics->authenticateWithBiometrics(reason);
    if (!self || generation != m_generation)
        co_return BiometricError(BiometricError::Code::appCancel);
    if (error)
        co_return error;
    QSettings().setValue(QLatin1String(biometricUnlockKey), true);
    setPhase(Phase::signedIn(user));
    co_return std::nullopt;
}

QCoro::Task<> SessionStore::logout()
{
    QPointer self(this);
    // Whatever of this session is still on its way is dropped from now on.
    ++m_generation;
    // The request is built and sent before post() first waits, so it still
    // carries the token; then the token goes from memory and disk at once: a
    // reply that never ends, or quitting meanwhile, cannot keep it.
    QCoro::Task<APIResult<std::optional<MessageResponse>>> request =
        m_api->post<std::optional<MessageResponse>>(u"logout"_s, {}, this);
    clearSessionToken();
    m_api->setSessionToken(std::nullopt);
    co_await std::move(request);
    if (!self)
        co_return;
    endSession();
}

void SessionStore::handleUnauthorized()
{
    endSession();
}

void SessionStore::endSession()
{
    // Also drops what started while a sign-out was on its way.
    ++m_generation;
    clearSessionToken();
    m_api->setSessionToken(std::nullopt);
    setResetRequired(false);
    setPhase(Phase::signedOut());
}
