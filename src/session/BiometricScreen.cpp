/*
 * Runs the cycle the biometric screens share. The first show asks for the sensor kind and starts
 * the subclass's routine, which calls begin(), does its work and then calls end(). m_working keeps
 * two routines from overlapping, and m_started limits the automatic start to the first show.
 */
#include "session/BiometricScreen.h"

#include "session/BiometricCard.h"
#include "session/ProminentButton.h"
#include "session/SessionStore.h"

#include <QPushButton>

BiometricScreen::BiometricScreen(SessionStore* session, const QString& mainTitle, const QString& secondTitle,
                                 QWidget* parent)
    : AuthBackdrop(parent), m_session(session), m_card(new BiometricCard(mainTitle, secondTitle))
{
    m_card->centreIn(this, 24);
    m_card->setMinimumWidth(340 + 2 * m_card->shadowMargin());

    connect(m_card->mainButton(), &QPushButton::clicked, this, [this] { runRoutine(); });
    connect(m_card->secondButton(), &QPushButton::clicked, this, [this] {
        // Runs to its end even when the screen goes first.
        QCoro::connect(m_session->logout(), this, [] {});
    });
}

std::optional<QString> BiometricScreen::errorMessage() const
{
    return m_card->error();
}

bool BiometricScreen::begin()
{
    // The routine may have started by itself on show, so a second request can arrive while it
    // runs.
    if (m_working)
        return false;
    m_card->setError(std::nullopt);
    m_working = true;
    m_card->setWorking(true);
    return true;
}

void BiometricScreen::end(const std::optional<BiometricError>& error)
{
    // After a cancellation the line stays hidden, because begin() cleared it.
    if (error && !isBiometricCancellation(*error))
        m_card->setError(error->description());
    m_working = false;
    m_card->setWorking(false);
    // The sensor may have come or gone during the check, so the texts are renewed.
    refreshBiometry();
}

void BiometricScreen::refreshBiometry()
{
    QCoro::connect(m_session->biometrics().availableBiometryType(), this,
                   [this](BiometryType type) { applyBiometry(type, true); });
}

void BiometricScreen::showEvent(QShowEvent* event)
{
    AuthBackdrop::showEvent(event);
    // A show event comes again when a hidden screen is shown once more; that must not open another
    // prompt.
    if (m_started)
        return;
    m_started = true;
    refreshBiometry();
    // The prompt opens without a click.
    runRoutine();
}
