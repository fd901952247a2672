#pragma once

#include "model/AccountRecords.h"
#include "session/BiometricScreen.h"

// The screen of the biometric-setup phase: asks for the owner's finger at
// once; on success the store remembers the choice and signs in. No skip:
// the other way on is "Sign out".
class BiometricSetupView : public BiometricScreen
{
    Q_OBJECT
public:
    BiometricSetupView(SessionStore* session, const AuthUser& user, QWidget* parent = nullptr);

public slots:
    void setUp();

protected:
    void runRoutine() override { setUp(); }
    void applyBiometry(BiometryType type, bool known) override;

private:
    AuthUser m_user;
};
