/*
 * Words the card for setting up the sensor and hands the work to the session store with the user
 * given at construction. The texts are filled at once from the last known sensor kind, and the
 * base class renews them when the device answers.
 */
#include "session/BiometricSetupView.h"

#include "session/BiometricCard.h"
#include "session/SessionStore.h"

// The main button's title starts empty because applyBiometry sets it with the sensor's name.
BiometricSetupView::BiometricSetupView(SessionStore* session, const AuthUser& user, QWidget* parent)
    : BiometricScreen(session, QString(), QStringLiteral("Sign out"), parent), m_user(user)
{
    setObjectName(QStringLiteral("biometricSetupView"));
    // The store offers set-up only after the device named a sensor.
    applyBiometry(session->biometrics().lastKnownBiometryType(), true);
}

// The second argument is ignored, as there is no waiting text: a fingerprint gives "Set up
// Fingerprint", none gives "Set up Biometrics".
void BiometricSetupView::applyBiometry(BiometryType type, bool)
{
    const QString name = biometryName(type);
    card()->setBiometrySymbol(biometrySymbol(type));
    card()->setTitle(QStringLiteral("Set up ") + name);
    card()->setSubtitle(QStringLiteral("Hi ") + m_user.greetingName() + QStringLiteral(", set up ") + name
                        + QStringLiteral(" to continue. From now on PellixSMS opens with your fingerprint — "
                                         "no password needed."));
    card()->setMainTitle(QStringLiteral("Set up ") + name);
    card()->setAccessibleName(card()->title());
}

void BiometricSetupView::setUp()
{
    if (!begin())
        return;
    // On success the store has signed in, which replaces this screen.
    QCoro::connect(m_session->enableBiometricUnlock(m_user), this,
                   [this](const std::optional<BiometricError>& error) { end(error); });
}
