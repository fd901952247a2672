/*
 * Gives the sensor kinds their names and symbol, remembers the device's last answer and makes the
 * shared service on first use.
 */
#include "session/BiometricService.h"

#include "session/FprintdBiometricService.h"

#include <QCoreApplication>
#include <QPointer>

QString biometryName(BiometryType type)
{
    switch (type) {
    case BiometryType::fingerprint:
        return QStringLiteral("Fingerprint");
    case BiometryType::none:
        break;
    }
    return QStringLiteral("Biometrics");
}

QString biometrySymbol(BiometryType)
{
    // A fingerprint for the reader, and for none as well.
    return QStringLiteral("touchid");
}

QCoro::Task<BiometryType> BiometricService::availableBiometryType()
{
    // The service may be destroyed while the query waits; the guard then skips the write to
    // m_lastKnown, and the answer is still returned.
    QPointer self(this);
    const BiometryType type = co_await queryBiometryType();
    if (self)
        self->m_lastKnown = type;
    co_return type;
}

BiometricService& BiometricService::shared()
{
    // Becomes null when the application object deletes the service, so a later call makes a new
    // one instead of using a dangling pointer.
    static QPointer<BiometricService> instance;
    if (!instance) {
        Q_ASSERT(QCoreApplication::instance());
        instance = new FprintdBiometricService(QDBusConnection::systemBus(), QCoreApplication::instance());
    }
    return *instance;
}
