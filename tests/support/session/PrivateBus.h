#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>

// A D-Bus daemon of the test's own, so services under test never meet the
// machine's buses. Two connections: one for the fake service, one for the
// client (a process sees its own replies only through separate connections).
class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }

    QDBusConnection service() const { return QDBusConnection(m_serviceName); }
    QDBusConnection client() const { return QDBusConnection(m_clientName); }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_serviceName;
    QString m_clientName;
};
