/*
 * Pairs a failure code with the text shown for it and separates cancellations from real failures.
 * The one-argument constructor passes the standard text to the other, so a caller gives a text
 * only to replace it.
 */
#include "session/BiometricError.h"

BiometricError::BiometricError(Code code) : BiometricError(code, standardDescription(code)) {}

BiometricError::BiometricError(Code code, QString description)
    : m_code(code), m_description(std::move(description))
{
}

// The switch has no default, so a compiler can warn about a new code without a text. The code
// failed leaves the switch and gets the general text at the end.
QString BiometricError::standardDescription(Code code)
{
    switch (code) {
    case Code::userCancel:
        return QStringLiteral("Authentication was cancelled by the user.");
    case Code::systemCancel:
        return QStringLiteral("Authentication was cancelled by the system.");
    case Code::appCancel:
        return QStringLiteral("Authentication was cancelled by the application.");
    case Code::authenticationFailed:
        return QStringLiteral("Fingerprint not recognized.");
    case Code::biometryNotAvailable:
        return QStringLiteral("No fingerprint reader is available.");
    case Code::biometryNotEnrolled:
        return QStringLiteral("No fingerprint is enrolled for your account.");
    case Code::failed:
        break;
    }
    return QStringLiteral("The fingerprint reader reported an error.");
}

bool isBiometricCancellation(const BiometricError& error)
{
    switch (error.code()) {
    case BiometricError::Code::userCancel:
    case BiometricError::Code::systemCancel:
    case BiometricError::Code::appCancel:
        return true;
    // A code added later counts as a failure, and so is shown, until it is listed above.
    default:
        return false;
    }
}
