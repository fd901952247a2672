/*
 * Runs the unlock check and words the card for it. Two asynchronous steps follow each other, the
 * sensor check and then the user load; begin() comes before the first, and end() follows on
 * whichever path finishes. The base class triggers the check and later delivers the sensor kind to
 * applyBiometry.
 */
#include "session/BiometricLockView.h"

#include "session/BiometricCard.h"
#include "session/SessionStore.h"

BiometricLockView::BiometricLockView(SessionStore* session, QWidget* parent)
    : BiometricScreen(session, QStringLiteral("Unlock"), QStringLiteral("Sign in with password instead"), parent)
{
    setObjectName(QStringLiteral("biometricLockView"));
    card()->setTitle(QStringLiteral("PellixSMS is locked"));
    card()->setAccessibleName(card()->title());
    // The line under the title waits for the device's answer.
    applyBiometry(BiometryType::none, false);
}

void BiometricLockView::applyBiometry(BiometryType type, bool known)
{
    // For none the name is "Biometrics", so the last branch reads "Biometrics isn't available
    // right now".
    const QString name = biometryName(type);
    card()->setBiometrySymbol(biometrySymbol(type));
    if (!known)
        card()->setSubtitle(QString());
    else if (type != BiometryType::none)
        card()->setSubtitle(QStringLiteral("Unlock with ") + name + QStringLiteral(" to continue."));
    else
        card()->setSubtitle(name + QStringLiteral(" isn't available right now (for example, the lid is closed). "
                                                  "Open the lid or connect a Touch ID keyboard, then tap Unlock."));
}

void BiometricLockView::unlock()
{
    // False means a check already runs; returning without end() leaves its working state alone.
    if (!begin())
        return;
    QCoro::connect(m_session->biometrics().authenticateWithBiometrics(unlockReason), this,
                   [this](const std::optional<BiometricError>& error) {
                       if (error) {
                           // Covers cancellations too; end() decides whether the text is shown.
                           // The user is not loaded on this path.
                           end(error);
                           return;
                       }
                       // Still working while the user loads; the phase change replaces the screen.
                       QCoro::connect(m_session->loadCurrentUser(false), this,
                                      [this] { end(std::nullopt); });
                   });
}
