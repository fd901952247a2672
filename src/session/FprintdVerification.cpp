/*
 * Gathers what can end a fingerprint check (the prompt, the reader's status signal, the daemon
 * leaving the bus) into one call, finish(). The prompt and the daemon watch are active from
 * construction; reader signals arrive once watchDevice() has been called. The first finish()
 * stores the outcome, removes the prompt and emits finished(), and later calls do nothing.
 */
#include "session/FprintdVerification.h"

#include "session/BiometricPrompt.h"

#include <QDBusServiceWatcher>

FprintdVerification::FprintdVerification(const QDBusConnection& bus, const QString& service,
                                         const QString& reason, QWidget* promptParent)
    : m_bus(bus), m_service(service), m_prompt(new BiometricPrompt(reason, promptParent))
{
    using Code = BiometricError::Code;
    connect(m_prompt, &QDialog::rejected, this, [this] { finish(BiometricError(Code::userCancel)); });
    // Its window went away with it.
    connect(m_prompt, &QObject::destroyed, this, [this] { finish(BiometricError(Code::appCancel)); });

    // Without this watch a daemon that quits in the middle of a check would leave the waiting side
    // without an outcome.
    auto* watcher = new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { finish(BiometricError(Code::biometryNotAvailable)); });

    m_prompt->show();
}

FprintdVerification::~FprintdVerification()
{
    // Still set only when the object goes without an outcome, as after a failed Claim.
    // Disconnecting first keeps the prompt's destroyed signal from calling finish() on an object
    // that is being destroyed.
    if (m_prompt) {
        m_prompt->disconnect(this);
        delete m_prompt;
    }
}

void FprintdVerification::watchDevice(const QString& devicePath, const QString& deviceInterface)
{
    // The connection finds the slot by its text signature, so renaming onVerifyStatus or changing
    // its parameters breaks this at run time, not at compile time.
    m_bus.connect(m_service, devicePath, deviceInterface, QStringLiteral("VerifyStatus"), this,
                  SLOT(onVerifyStatus(QString, bool)));
}

void FprintdVerification::finish(std::optional<BiometricError> error)
{
    if (m_finished)
        return;
    // Set before the signal goes out, so a nested call from a receiver returns at once.
    m_finished = true;
    m_error = std::move(error);
    if (m_prompt) {
        m_prompt->disconnect(this);
        m_prompt->hide();
        // Deleted later, not here: this may be running inside the prompt's own rejected signal.
        m_prompt->deleteLater();
        m_prompt = nullptr;
    }
    emit finished();
}

QString FprintdVerification::retryHint(const QString& result)
{
    if (result == u"verify-retry-scan")
        return QStringLiteral("Scan your finger again.");
    if (result == u"verify-swipe-too-short")
        return QStringLiteral("Swipe was too short. Try again.");
    if (result == u"verify-finger-not-centered")
        return QStringLiteral("Center your finger on the reader and try again.");
    if (result == u"verify-remove-and-retry")
        return QStringLiteral("Remove your finger and try again.");
    return {};
}

// nullopt stands for success, so an unknown result must map to an error, never to nullopt.
std::optional<BiometricError> FprintdVerification::outcome(const QString& result)
{
    using Code = BiometricError::Code;
    if (result == u"verify-match")
        return std::nullopt;
    if (result == u"verify-no-match")
        return BiometricError(Code::authenticationFailed);
    if (result == u"verify-disconnected")
        return BiometricError(Code::biometryNotAvailable, QStringLiteral("The fingerprint reader was disconnected."));
    return BiometricError(Code::failed);
}

void FprintdVerification::onVerifyStatus(const QString& result, bool done)
{
    if (m_finished)
        return;
    const QString hint = retryHint(result);
    // "verify-retry-scan" with done false just updates the hint. The same result with done true
    // falls through and ends the check as failed.
    if (!done && !hint.isEmpty()) {
        if (m_prompt)
            m_prompt->setHint(hint);
        return;
    }
    // A final result, or one this client does not know while the reader
    // keeps going: only a final one ends the check.
    if (done)
        finish(outcome(result));
}
