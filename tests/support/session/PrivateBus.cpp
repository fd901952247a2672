/*
 * Starts a dbus-daemon of its own with a configuration written to a temporary folder, then opens
 * two named connections to it. Each step that fails ends the constructor early with m_address
 * still empty.
 */
#include "support/session/PrivateBus.h"

#include "support/TestWaits.h"

#include <QFile>
#include <QUuid>

namespace {

const char busConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

PrivateBus::PrivateBus()
{
    // Connection names are shared by the whole process, and connecting under a name in use returns
    // the old connection. The random id keeps two buses apart.
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    m_serviceName = QStringLiteral("test-service-") + id;
    m_clientName = QStringLiteral("test-client-") + id;

    const QString configPath = m_dir.path() + QStringLiteral("/bus.conf");
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly))
        return;
    // The %1 in the listen line becomes the temporary folder, where the daemon creates its socket.
    config.write(QString::fromLatin1(busConfig).arg(m_dir.path()).toUtf8());
    config.close();

    // Without forking, the daemon stays the process that m_daemon can stop; it prints its address
    // on standard output.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(PellixTest::patienceMs))
        return;
    // Output may arrive in pieces, so this waits for a full line; a timeout or an exit ends the
    // loop too.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(PellixTest::patienceMs)) {
    }
    const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (address.isEmpty())
        return;
    if (!QDBusConnection::connectToBus(address, m_serviceName).isConnected()
        || !QDBusConnection::connectToBus(address, m_clientName).isConnected())
        return;
    // Stored only once both connections are up.
    m_address = address;
}

PrivateBus::~PrivateBus()
{
    QDBusConnection::disconnectFromBus(m_clientName);
    QDBusConnection::disconnectFromBus(m_serviceName);
    if (m_daemon.state() != QProcess::NotRunning) {
        // Asks first, and kills only if the daemon is still running after 3 seconds.
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000))
            m_daemon.kill();
        m_daemon.waitForFinished(3000);
    }
}
