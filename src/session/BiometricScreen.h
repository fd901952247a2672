#pragma once

#include "session/BiometricService.h"
#include "ui/scenes/AuthBackdrop.h"

#include <optional>

class BiometricCard;
class SessionStore;

// What the two biometric screens share: the card centred on the sign-in
// backdrop, the working state, the error line, and the sensor kind their
// texts name (asked of the device when shown and after every check). The
// screen's routine starts by itself the first time it is shown.
class BiometricScreen : public AuthBackdrop
{
    Q_OBJECT
public:
    BiometricCard* card() const { return m_card; }
    bool isWorking() const { return m_working; }
    std::optional<QString> errorMessage() const;

protected:
    BiometricScreen(SessionStore* session, const QString& mainTitle, const QString& secondTitle,
                    QWidget* parent);

    // The screen's check (set up, or unlock).
    virtual void runRoutine() = 0;
    // Texts for the sensor kind; `known` is false until the device answered.
    virtual void applyBiometry(BiometryType type, bool known) = 0;

    // Clears the error and starts working; false when a check already runs.
    bool begin();
    // Shows the error unless it is a cancellation, then stops working.
    void end(const std::optional<BiometricError>& error);
    void refreshBiometry();

    void showEvent(QShowEvent* event) override;

    SessionStore* m_session;

private:
    BiometricCard* m_card;
    bool m_working = false;
    bool m_started = false;
};
