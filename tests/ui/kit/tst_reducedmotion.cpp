/*
 * Checks how ReducedMotion weighs the desktop's settings against the app's own, partly on plain
 * values and partly over a real D-Bus connection. initTestCase starts a private dbus-daemon and
 * keeps its address. A bus test then fills a fake Settings portal, serves it on one connection and
 * lets ReducedMotion ask over a second one. Portal and client share the test's thread, so
 * questions, answers and change signals only move while the event loop runs, which is what the
 * QTRY_VERIFY waits are for. cleanupTestCase drops the connections before it stops the daemon.
 */
#include "ui/kit/ReducedMotion.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <map>

namespace {

const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");

} // namespace

// The desktop portal's Settings interface, answering from a table.
class FakeSettingsPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Keyed by group and key. A pair that is not in the table is a setting the desktop does not
    // have, and Read answers it with an error.
    std::map<std::pair<QString, QString>, QVariant> values;

    void change(const QString& group, const QString& key, const QVariant& value)
    {
        // Stored before the signal goes out, so a Read made in response already gets the new
        // value.
        values[{group, key}] = value;
        emit SettingChanged(group, key, QDBusVariant(value));
    }

public slots:
    // As older portals do, the value comes wrapped in a second variant.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        const auto it = values.find({group, key});
        if (it == values.end()) {
            // The error reply takes the place of the normal one, so the empty value returned below
            // is not sent. This works only while Read is being called over the bus.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        // The inner QDBusVariant goes through fromValue to stay a layer of its own: false leaves
        // as a variant holding a variant holding a boolean. Passed straight to the outer
        // constructor it would just be copied, and one layer would be lost.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(it->second)));
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

class TestReducedMotion : public QObject
{
    Q_OBJECT

private:
    // Runs from initTestCase to cleanupTestCase; the bus tests share it.
    QProcess m_daemon;
    QString m_address;
    // One counter numbers both kinds of connection: a test that serves the portal and then asks
    // for a client gets portal1 and client2, the next one portal3 and client4.
    int m_connections = 0;

    // A client connection of its own per test, so no answer or signal of
    // one test reaches the next.
    QDBusConnection clientBus()
    {
        // The name has to be new each time, as connectToBus hands back the existing connection
        // when the name is already in use.
        return QDBusConnection::connectToBus(m_address, QStringLiteral("client%1").arg(++m_connections));
    }

    // Serves the portal on the private bus until the returned connection is closed.
    QDBusConnection servePortal(FakeSettingsPortal& portal)
    {
        // Apart from the client's connection, so that calls and signals really pass through the
        // daemon as they do between two programs.
        QDBusConnection server =
            QDBusConnection::connectToBus(m_address, QStringLiteral("portal%1").arg(++m_connections));
        if (!server.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
            qWarning("cannot own the portal name");
        server.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        return server;
    }

    // Called while the portal object still exists. Giving up the name matters as well:
    // noPortalKeepsTheAppSetting counts on nobody owning it.
    static void closePortal(QDBusConnection& server)
    {
        server.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        server.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QDBusConnection::disconnectFromBus(server.name());
    }

private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        // With --nofork the daemon stays this process's child, so terminate() reaches it;
        // --print-address=1 writes its address to standard output, where QProcess can read it.
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        QVERIFY(m_daemon.waitForStarted(PellixTest::patienceMs));
        // The address may arrive in pieces, so this waits for a whole line. Each wait has its own
        // limit, and running into it fails the test.
        while (!m_daemon.canReadLine())
            QVERIFY(m_daemon.waitForReadyRead(PellixTest::patienceMs));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }

    void cleanupTestCase()
    {
        // The shared counter leaves gaps in both series, so both names are tried for every number;
        // disconnecting a name that does not exist does nothing.
        for (int i = 1; i <= m_connections; ++i) {
            QDBusConnection::disconnectFromBus(QStringLiteral("client%1").arg(i));
            QDBusConnection::disconnectFromBus(QStringLiteral("portal%1").arg(i));
        }
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    // An invalid QVariant stands for a setting the desktop did not give. Either setting alone can
    // ask for less motion, and the other cannot overrule it: 0 with animations off gives 1, and so
    // does 1 with animations on.
    void preference_data()
    {
        QTest::addColumn<QVariant>("reducedMotion");
        QTest::addColumn<QVariant>("enableAnimations");
        QTest::addColumn<int>("expected");   // -1: the desktop says nothing
        QTest::newRow("neither") << QVariant() << QVariant() << -1;
        QTest::newRow("animations on") << QVariant() << QVariant(true) << 0;
        QTest::newRow("animations off") << QVariant() << QVariant(false) << 1;
        QTest::newRow("reduced") << QVariant(1u) << QVariant() << 1;
        QTest::newRow("no preference") << QVariant(0u) << QVariant() << 0;
        QTest::newRow("unknown value is no preference") << QVariant(7u) << QVariant() << 0;
        QTest::newRow("no preference, animations off") << QVariant(0u) << QVariant(false) << 1;
        QTest::newRow("reduced, animations on") << QVariant(1u) << QVariant(true) << 1;
        // Both strings could be converted to a number or a boolean, yet the answer is -1: a value
        // of the wrong type counts as not given.
        QTest::newRow("wrong kinds") << QVariant(QStringLiteral("1")) << QVariant(QStringLiteral("false"))
                                     << -1;
    }

    void preference()
    {
        QFETCH(QVariant, reducedMotion);
        QFETCH(QVariant, enableAnimations);
        QFETCH(int, expected);
        const auto preference = ReducedMotion::desktopPreference(reducedMotion, enableAnimations);
        // Folds the optional into one number to compare: empty is -1, false 0 and true 1.
        QCOMPARE(preference.has_value() ? int(*preference) : -1, expected);
    }

    void setOnSignalsOnlyChanges()
    {
        ReducedMotion motion(false);
        QSignalSpy spy(&motion, &ReducedMotion::changed);
        motion.setOn(false);
        QCOMPARE(spy.count(), 0);
        motion.setOn(true);
        motion.setOn(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
    }

    void noBusKeepsTheAppSetting()
    {
        ReducedMotion motion(true);
        // No connection of this name was ever opened, so the object is a disconnected one and
        // followDesktop has nothing to ask.
        motion.followDesktop(QDBusConnection(QStringLiteral("not connected")));
        QVERIFY(!motion.isAsking());
        QVERIFY(motion.isOn());
    }

    // Where the desktop answers, the expected value differs from the app's setting, so a row
    // cannot pass by merely keeping it. In the last row both reads fail and the app's true stays.
    void desktopAnswers_data()
    {
        QTest::addColumn<bool>("appSetting");
        QTest::addColumn<QVariant>("reducedMotion");
        QTest::addColumn<QVariant>("enableAnimations");
        QTest::addColumn<bool>("expected");
        QTest::newRow("gnome animations off") << false << QVariant() << QVariant(false) << true;
        QTest::newRow("gnome animations on beat the app") << true << QVariant() << QVariant(true) << false;
        QTest::newRow("appearance reduced") << false << QVariant(1u) << QVariant(true) << true;
        QTest::newRow("no such settings: the app's") << true << QVariant() << QVariant() << true;
    }

    void desktopAnswers()
    {
        if (m_address.isEmpty())
            QSKIP("no private bus");
        QFETCH(bool, appSetting);
        QFETCH(QVariant, reducedMotion);
        QFETCH(QVariant, enableAnimations);
        FakeSettingsPortal portal;
        // Invalid values are left out of the table rather than stored, so that Read answers them
        // with its error.
        if (reducedMotion.isValid())
            portal.values[{appearance, QStringLiteral("reduced-motion")}] = reducedMotion;
        if (enableAnimations.isValid())
            portal.values[{gnomeInterface, QStringLiteral("enable-animations")}] = enableAnimations;
        QDBusConnection server = servePortal(portal);

        ReducedMotion motion(appSetting);
        motion.followDesktop(clientBus());
        // Holds right after the call because no reply is handled before the event loop runs, in
        // the next line.
        QVERIFY(motion.isAsking());
        QTRY_VERIFY(!motion.isAsking());
        QTEST(motion.isOn(), "expected");
        closePortal(server);
    }

    void followsChanges()
    {
        if (m_address.isEmpty())
            QSKIP("no private bus");
        FakeSettingsPortal portal;
        portal.values[{gnomeInterface, QStringLiteral("enable-animations")}] = true;
        QDBusConnection server = servePortal(portal);

        ReducedMotion motion(false);
        QSignalSpy spy(&motion, &ReducedMotion::changed);
        motion.followDesktop(clientBus());
        QTRY_VERIFY(!motion.isAsking());
        // The first answer agrees with the false given to the constructor, so it is not a change
        // and the spy stays at zero.
        QVERIFY(!motion.isOn());

        portal.change(gnomeInterface, QStringLiteral("enable-animations"), false);
        QTRY_VERIFY(motion.isOn());
        portal.change(QStringLiteral("org.gnome.desktop.other"), QStringLiteral("enable-animations"), true);
        portal.change(gnomeInterface, QStringLiteral("enable-animations"), true);
        QTRY_VERIFY(!motion.isOn());
        // One change when the animations went off and one when they came back.
        QCOMPARE(spy.count(), 2);
        closePortal(server);
    }

    void noPortalKeepsTheAppSetting()
    {
        if (m_address.isEmpty())
            QSKIP("no private bus");
        // Nobody owns the portal's name on this bus: the calls fail at once.
        ReducedMotion motion(true);
        motion.followDesktop(clientBus());
        // Failed calls must end the asking too, or this wait would run out.
        QTRY_VERIFY(!motion.isAsking());
        QVERIFY(motion.isOn());
    }
};

// Needs an event loop but no windows, so it runs without a display.
QTEST_GUILESS_MAIN(TestReducedMotion)
#include "tst_reducedmotion.moc"
