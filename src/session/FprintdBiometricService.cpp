/*
 * Talks to the fingerprint daemon over D-Bus to find out whether a finger can be checked and to
 * run one check. The small helpers build the messages and sort the replies; the two coroutines
 * send them and wait without blocking. A check goes through GetDefaultDevice, Claim, VerifyStart,
 * VerifyStop and Release in that order, and a reader that was claimed is released whichever way
 * the check ends. FprintdVerification holds the outcome, so after each wait the code asks it
 * whether the check is already over. The service sees the running check through m_active, while
 * the coroutine owns it.
 */
#include "session/FprintdBiometricService.h"

#include "session/FprintdVerification.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>

#include <QCoroDBusPendingCall>
#include <QCoroSignal>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Code = BiometricError::Code;

QDBusMessage managerCall(const QString& method)
{
    return QDBusMessage::createMethodCall(FprintdBiometricService::serviceName,
                                          FprintdBiometricService::managerPath,
                                          FprintdBiometricService::managerInterface, method);
}

QDBusMessage deviceCall(const QString& path, const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(FprintdBiometricService::serviceName, path,
                                                       FprintdBiometricService::deviceInterface, method);
    // With no arguments given the list is empty, which is how VerifyStop and Release are sent.
    call.setArguments(arguments);
    return call;
}

BiometricError readerInUse()
{
    return BiometricError(Code::failed, u"The fingerprint reader is in use by another application."_s);
}

bool isError(const QDBusMessage& reply)
{
    // Anything but a proper reply counts as an error, so a message of the invalid type is caught
    // along with an error message.
    return reply.type() != QDBusMessage::ReplyMessage;
}

// The object path of the default reader; empty when there is none.
QString devicePath(const QDBusMessage& reply)
{
    // A successful reply without arguments is treated like an error here: constFirst() must not
    // run on an empty list.
    if (isError(reply) || reply.arguments().isEmpty())
        return {};
    return qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
}

// Stops the check and hands the reader back; failures (nothing to stop, the
// daemon gone) change nothing for the caller.
QCoro::Task<> stopAndRelease(QDBusConnection bus, QString path, bool verifying, int timeoutMs)
{
    // VerifyStop goes out only if VerifyStart was accepted, and before Release, because the reader
    // is still ours at that point. The parameters are taken by value since the coroutine outlives
    // the statement that calls it.
    if (verifying)
        co_await bus.asyncCall(deviceCall(path, u"VerifyStop"_s), timeoutMs);
    co_await bus.asyncCall(deviceCall(path, u"Release"_s), timeoutMs);
}

} // namespace

FprintdBiometricService::FprintdBiometricService(const QDBusConnection& bus, QObject* parent)
    : BiometricService(parent), m_bus(bus)
{
}

FprintdBiometricService::~FprintdBiometricService()
{
    // finish() does not delete the check; it records the cancellation and wakes the coroutine,
    // which still owns the object and cleans up with its own copies.
    if (m_active)
        m_active->finish(BiometricError(Code::appCancel));
}

// Maps by exact name, so NoEnrolledPrints gives biometryNotEnrolled, while a name not listed here
// ends as a plain failed without a text of its own.
BiometricError FprintdBiometricService::errorForDBusError(const QString& name)
{
    const QString fprint = u"net.reactivated.Fprint.Error."_s;
    if (name == fprint + u"NoEnrolledPrints"_s)
        return BiometricError(Code::biometryNotEnrolled);
    // No reader, no daemon to start and a lost bus connection are the same to the caller: there is
    // no biometry to use.
    if (name == fprint + u"NoSuchDevice"_s || name == u"org.freedesktop.DBus.Error.ServiceUnknown"
        || name == u"org.freedesktop.DBus.Error.NameHasNoOwner"
        || name == u"org.freedesktop.DBus.Error.Disconnected")
        return BiometricError(Code::biometryNotAvailable);
    if (name == fprint + u"AlreadyInUse"_s)
        return readerInUse();
    if (name == fprint + u"PermissionDenied"_s)
        return BiometricError(Code::failed, u"You are not allowed to use the fingerprint reader."_s);
    if (name == u"org.freedesktop.DBus.Error.NoReply" || name == u"org.freedesktop.DBus.Error.Timeout")
        return BiometricError(Code::failed, u"The fingerprint reader did not answer."_s);
    return BiometricError(Code::failed);
}

// Asks for the default reader, then for its enrolled fingers, and reports none at the first step
// that yields nothing. The reader is not claimed, so m_active plays no part here.
QCoro::Task<BiometryType> FprintdBiometricService::queryBiometryType()
{
    // Only copies are used across the waits: the service may go first.
    const QDBusConnection bus = m_bus;
    const int timeoutMs = int(m_timeout.count());
    if (!bus.isConnected())
        co_return BiometryType::none;

    const QString path = devicePath(co_await bus.asyncCall(managerCall(u"GetDefaultDevice"_s), timeoutMs));
    if (path.isEmpty())
        co_return BiometryType::none;

    // "" is the user of this process.
    const QDBusMessage listFingers = deviceCall(path, u"ListEnrolledFingers"_s, QVariantList{QString()});
    const QDBusMessage fingers = co_await bus.asyncCall(listFingers, timeoutMs);
    // The error test comes first, so the argument list is read only from a real reply; a reply
    // whose finger list is empty also means none.
    if (isError(fingers) || fingers.arguments().isEmpty()
        || fingers.arguments().constFirst().toStringList().isEmpty())
        co_return BiometryType::none;
    co_return BiometryType::fingerprint;
}

// Returns nullopt when the finger matched, otherwise the error. The reason is taken by value
// because it has to live in the coroutine, not in the caller.
QCoro::Task<std::optional<BiometricError>> FprintdBiometricService::authenticateWithBiometrics(QString reason)
{
    const QDBusConnection bus = m_bus;
    const int timeoutMs = int(m_timeout.count());
    if (!bus.isConnected())
        co_return BiometricError(Code::biometryNotAvailable);
    // One check at a time: the reader can be claimed once.
    if (m_active)
        co_return readerInUse();

    // The prompt shows from the start: the daemon may take a moment to start.
    auto verification = std::make_unique<FprintdVerification>(bus, serviceName, reason, QApplication::activeWindow());
    // A QPointer, so it turns null by itself when the check is deleted and a later call may start
    // a new one. Until then a second call gets the reader-in-use error.
    m_active = verification.get();
    // From here on nothing of the service is touched: it may be destroyed
    // while this waits, which finishes the check as an application cancel.

    const QDBusMessage device = co_await bus.asyncCall(managerCall(u"GetDefaultDevice"_s), timeoutMs);
    const QString path = devicePath(device);
    // A cancellation during the wait wins over whatever the daemon answered. Nothing is claimed
    // yet, so returning here leaves nothing to release.
    if (verification->isFinished())
        co_return verification->error();
    if (path.isEmpty())
        co_return isError(device) ? errorForDBusError(device.errorName()) : BiometricError(Code::biometryNotAvailable);

    const QDBusMessage claimCall = deviceCall(path, u"Claim"_s, QVariantList{QString()});
    const QDBusMessage claim = co_await bus.asyncCall(claimCall, timeoutMs);
    if (isError(claim)) {
        // The prompt may have been cancelled while Claim was failing; the first outcome is the one
        // reported.
        if (verification->isFinished())
            co_return verification->error();
        co_return errorForDBusError(claim.errorName());
    }

    bool verifying = false;
    // If the check ended while Claim succeeded, verification is skipped but the code still runs on
    // to Release.
    if (!verification->isFinished()) {
        // Subscribed before VerifyStart, so a status sent right after the start is not missed.
        verification->watchDevice(path, deviceInterface);
        const QDBusMessage startCall = deviceCall(path, u"VerifyStart"_s, QVariantList{u"any"_s});
        const QDBusMessage start = co_await bus.asyncCall(startCall, timeoutMs);
        verifying = !isError(start);
        // finished() may already have been emitted during the VerifyStart wait. Waiting for it
        // then would hang, hence the test before the last wait.
        if (!verifying)
            verification->finish(errorForDBusError(start.errorName()));
        else if (!verification->isFinished())
            co_await qCoro(verification.get(), &FprintdVerification::finished);
    }
    // Copied out now, because the object can be deleted during the waits of stopAndRelease().
    const std::optional<BiometricError> result = verification->error();
    // Possibly resumed from inside its finished(): it goes once that returns.
    verification.release()->deleteLater();
    co_await stopAndRelease(bus, path, verifying, timeoutMs);
    co_return result;
}
