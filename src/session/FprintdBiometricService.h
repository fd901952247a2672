#pragma once

#include "session/BiometricService.h"

#include <QDBusConnection>
#include <QPointer>

#include <chrono>

class FprintdVerification;

// Biometrics through fprintd, the fingerprint daemon on the system bus
// (net.reactivated.Fprint). A default reader with at least one enrolled
// finger of this user is the fingerprint kind; no daemon, no reader or no
// enrolled finger is none. A check claims the reader, verifies against any
// enrolled finger while the prompt is shown, then stops and releases it.
// Every call is asynchronous.
class FprintdBiometricService : public BiometricService
{
    Q_OBJECT

public:
    static inline const QString serviceName = QStringLiteral("net.reactivated.Fprint");
    static inline const QString managerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
    static inline const QString managerInterface = QStringLiteral("net.reactivated.Fprint.Manager");
    static inline const QString deviceInterface = QStringLiteral("net.reactivated.Fprint.Device");

    explicit FprintdBiometricService(const QDBusConnection& bus, QObject* parent = nullptr);
    // A check still running ends as an application cancellation.
    ~FprintdBiometricService() override;

    // How long one call to the daemon may take (it may have to start first).
    void setCallTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    QCoro::Task<BiometryType> queryBiometryType() override;
    QCoro::Task<std::optional<BiometricError>> authenticateWithBiometrics(QString reason) override;

    // The error of a failed call to the daemon, by its D-Bus error name.
    static BiometricError errorForDBusError(const QString& name);

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout{std::chrono::seconds(10)};
    QPointer<FprintdVerification> m_active;
};
