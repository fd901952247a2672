#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>

#include <utility>

// The reader of FakeFprintd ("/net/reactivated/Fprint/Device/0").
class FakeFprintdDevice : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Device")

public:
    using QObject::QObject;

    QStringList fingers{QStringLiteral("right-index-finger")};
    // A D-Bus error name Claim answers with; empty to accept.
    QString claimError;
    // Sent as verify-status signals right after VerifyStart, in order.
    QList<std::pair<QString, bool>> verifyResults;

    // Every method called, in order ("Claim", "VerifyStart any", ...).
    QStringList calls;

    // Sends one verify-status signal now.
    void sendStatus(const QString& result, bool done) { emit VerifyStatus(result, done); }

public slots:
    QStringList ListEnrolledFingers(const QString& username);
    void Claim(const QString& username);
    void Release();
    void VerifyStart(const QString& finger);
    void VerifyStop();

signals:
    void VerifyStatus(const QString& result, bool done);

private:
    bool m_claimed = false;
};

// The fingerprint daemon's manager and one reader, on a bus of the test's
// own (see PrivateBus), scripted like the daemon would answer.
class FakeFprintd : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.reactivated.Fprint.Manager")

public:
    // Registers the service name and both objects on `bus`.
    explicit FakeFprintd(const QDBusConnection& bus, QObject* parent = nullptr);
    ~FakeFprintd() override;

    // Without a reader GetDefaultDevice answers NoSuchDevice.
    bool hasDevice = true;
    FakeFprintdDevice* device() const { return m_device; }
    bool isRegistered() const { return m_registered; }
    // Gives up the service name, as a daemon that stops.
    void unregister();

public slots:
    QDBusObjectPath GetDefaultDevice();

private:
    QDBusConnection m_bus;
    FakeFprintdDevice* m_device;
    bool m_registered = false;
};
