// The application names its organization before anything reads a setting,
// so QSettings can write, and its settings file is PellixSMS/PellixSMS.conf.
#include "session/SessionStore.h"
#include "shell/ApplicationIdentity.h"
#include "support/TempSettings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_applicationidentity : public QObject
{
    Q_OBJECT

private slots:
    void settingsHaveAHome();
};

void tst_applicationidentity::settingsHaveAHome()
{
    TempSettings folder;
    ApplicationIdentity::apply();
    QCOMPARE(QCoreApplication::organizationName(), u"PellixSMS"_s);
    QCOMPARE(QCoreApplication::organizationDomain(), u"pellixsms.example"_s);
    QCOMPARE(QCoreApplication::applicationName(), u"PellixSMS"_s);
    QCOMPARE(QGuiApplication::desktopFileName(), u"example.pellixsms.PellixSMS"_s);

    {
        QSettings settings;
        // Without an organization QSettings reports an access error.
        QCOMPARE(settings.status(), QSettings::NoError);
        settings.setValue(SessionStore::biometricUnlockKey, true);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
        // Still inside the test's own folder.
        QCOMPARE(QFileInfo(settings.fileName()).absoluteFilePath(),
                 QFileInfo(folder.path() + u"/PellixSMS/PellixSMS.conf"_s).absoluteFilePath());
        QVERIFY(QFileInfo::exists(settings.fileName()));
    }
    // The keys the application uses read back from the same place.
    QVERIFY(SessionStore::isBiometricUnlockEnabled());
}

QTEST_MAIN(tst_applicationidentity)
#include "tst_applicationidentity.moc"
