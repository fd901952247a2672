#pragma once

#include "session/BiometricError.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

// The kinds of biometric sensor this platform offers.
enum class BiometryType { none, fingerprint };

// "Fingerprint", or "Biometrics" for none.
QString biometryName(BiometryType type);
// The symbol the sign-in screens draw for the kind.
QString biometrySymbol(BiometryType type);

// What sign-in needs of the device's biometric sensor. Every call stands on
// its own; nothing carries over from one to the next. The session store and
// the biometric screens get one through their constructors; tests pass a fake.
class BiometricService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The application's service: the system's fingerprint daemon. Made on
    // first use, owned by the application object.
    static BiometricService& shared();

    // The sensor that can be used now (a reader with an enrolled finger);
    // none when none can. Asks the device each time, without blocking.
    QCoro::Task<BiometryType> availableBiometryType();
    // The last answer of availableBiometryType() (none before the first),
    // for texts that cannot wait for the device.
    BiometryType lastKnownBiometryType() const { return m_lastKnown; }

    // Shows `reason` in a small modal prompt with a Cancel button while the
    // sensor waits for the owner's finger. None when the owner was
    // recognised; else why not (Cancel is a user cancellation).
    virtual QCoro::Task<std::optional<BiometricError>> authenticateWithBiometrics(QString reason) = 0;

protected:
    // Asks the device which sensor can be used now.
    virtual QCoro::Task<BiometryType> queryBiometryType() = 0;

private:
    BiometryType m_lastKnown = BiometryType::none;
};
