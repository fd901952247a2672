#pragma once

#include <QString>

// Why a biometric check did not prove the device owner present.
class BiometricError
{
public:
    enum class Code {
        userCancel,           // the user dismissed the prompt
        systemCancel,         // the system ended the check
        appCancel,            // the application ended the check (it went away, or the session did)
        authenticationFailed, // the sensor did not recognise the finger
        biometryNotAvailable, // no service, no reader, or the reader went away
        biometryNotEnrolled,  // no finger is enrolled for this user
        failed,               // any other refusal of the sensor's service
    };

    // With the standard text of the code.
    explicit BiometricError(Code code);
    BiometricError(Code code, QString description);

    Code code() const { return m_code; }
    // The text the screens show for it.
    const QString& description() const { return m_description; }

    static QString standardDescription(Code code);

    friend bool operator==(const BiometricError&, const BiometricError&) = default;

private:
    Code m_code;
    QString m_description;
};

// True for the three cancellations (user, system, application), which the
// screens pass over in silence; false for every real failure.
bool isBiometricCancellation(const BiometricError& error);
