/*
 * Plays the fingerprint daemon on a bus: the manager object hands out the path of one reader, and
 * clients then call the reader directly. Each reader slot logs its call first, so refused calls
 * are in the log too. Answers come from public fields that the test sets beforehand, and verify
 * results follow as signals from the event loop.
 */
#include "support/session/FakeFprintd.h"

#include <QDBusConnectionInterface>
#include <QTimer>

namespace {
const QString service = QStringLiteral("net.reactivated.Fprint");
const QString managerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
const QString devicePath = QStringLiteral("/net/reactivated/Fprint/Device/0");
const QString errorPrefix = QStringLiteral("net.reactivated.Fprint.Error.");
} // namespace

QStringList FakeFprintdDevice::ListEnrolledFingers(const QString& username)
{
    calls.append(QStringLiteral("ListEnrolledFingers ") + username);
    // Once an error reply is sent, Qt D-Bus ignores the slot's return value, so the empty list
    // below never reaches the caller.
    if (fingers.isEmpty())
        sendErrorReply(errorPrefix + QStringLiteral("NoEnrolledPrints"), QStringLiteral("No fingerprints enrolled"));
    return fingers;
}

void FakeFprintdDevice::Claim(const QString& username)
{
    calls.append(QStringLiteral("Claim ") + username);
    // The scripted refusal comes before the check for a double claim and leaves m_claimed as it
    // was.
    if (!claimError.isEmpty()) {
        sendErrorReply(claimError, QStringLiteral("Claim refused"));
        return;
    }
    if (m_claimed) {
        sendErrorReply(errorPrefix + QStringLiteral("AlreadyInUse"), QStringLiteral("Device was already claimed"));
        return;
    }
    m_claimed = true;
}

void FakeFprintdDevice::Release()
{
    calls.append(QStringLiteral("Release"));
    if (!m_claimed)
        sendErrorReply(errorPrefix + QStringLiteral("ClaimDevice"), QStringLiteral("Device was not claimed"));
    m_claimed = false;
}

void FakeFprintdDevice::VerifyStart(const QString& finger)
{
    calls.append(QStringLiteral("VerifyStart ") + finger);
    // Returns before the script is taken, so verifyResults stays in place for a later start.
    if (fingers.isEmpty()) {
        sendErrorReply(errorPrefix + QStringLiteral("NoEnrolledPrints"), QStringLiteral("No fingerprints enrolled"));
        return;
    }
    // After the reply, as the daemon does.
    const auto results = std::exchange(verifyResults, {});
    // The results were moved out of verifyResults, so they play once: a second VerifyStart sends
    // none unless the test refills the list. The zero timer fires only after this slot has
    // returned.
    QTimer::singleShot(0, this, [this, results] {
        for (const auto& [result, done] : results)
            emit VerifyStatus(result, done);
    });
}

void FakeFprintdDevice::VerifyStop()
{
    calls.append(QStringLiteral("VerifyStop"));
}

FakeFprintd::FakeFprintd(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus), m_device(new FakeFprintdDevice(this))
{
    // The name comes last, so a client that sees the service appear finds both objects already
    // there. The chain stops at the first failure, and m_registered is then false.
    m_registered = m_bus.registerObject(managerPath, this, QDBusConnection::ExportAllSlots)
                   && m_bus.registerObject(devicePath, m_device,
                                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
                   && m_bus.registerService(service);
}

FakeFprintd::~FakeFprintd()
{
    // The name goes first, the reverse of the constructor. The device is a child object and is
    // still alive while its path is unregistered.
    unregister();
    m_bus.unregisterObject(devicePath);
    m_bus.unregisterObject(managerPath);
}

void FakeFprintd::unregister()
{
    // The flag makes a second call harmless, as when a test has stopped the service before the
    // destructor runs.
    if (m_registered)
        m_bus.unregisterService(service);
    m_registered = false;
}

QDBusObjectPath FakeFprintd::GetDefaultDevice()
{
    if (!hasDevice) {
        sendErrorReply(errorPrefix + QStringLiteral("NoSuchDevice"), QStringLiteral("No devices available"));
        return {};
    }
    return QDBusObjectPath(devicePath);
}
