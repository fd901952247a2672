#pragma once

#include "session/BiometricScreen.h"

// The screen of the biometric-lock phase: asks for the owner's finger at
// once; on success the store loads the user (no set-up offer). The other
// way on is to sign in with the password instead, which signs out.
class BiometricLockView : public BiometricScreen
{
    Q_OBJECT
public:
    static inline const QString unlockReason = QStringLiteral("Unlock your PellixSMS account");

    explicit BiometricLockView(SessionStore* session, QWidget* parent = nullptr);

public slots:
    void unlock();

protected:
    void runRoutine() override { unlock(); }
    void applyBiometry(BiometryType type, bool known) override;
};
