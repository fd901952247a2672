// The application names its organization before anything reads a setting,
// so QSettings can write, and its settings file is PellixSMS/PellixSMS.conf.
#include "session/SessionStore.h"
#include "shell/ApplicationIdentity.h"
#include "support/TempSettings.h"

#include <QFileInfo>
#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_applicationidentity : public QObject
{
    Q_OBJECT

private slots:
    void settingsHaveAHome();
    void iconComesOnceTheWindowShows();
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

void tst_applicationidentity::iconComesOnceTheWindowShows()
{
    QWidget window;
    window.resize(200, 100);
    ApplicationIdentity::setIconOnceShown(window);
    QVERIFY(QApplication::windowIcon().isNull());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    // The sizes desktops ask of a window's icon, the logo's colours in them.
    const QIcon icon = QApplication::windowIcon();
    for (const int side : {16, 32, 48, 64, 128})
        QVERIFY2(icon.availableSizes().contains(QSize(side, side)), qPrintable(QString::number(side)));
    const QImage large = icon.pixmap(128, 128).toImage();
    QCOMPARE(large.pixelColor(0, 0).alpha(), 0);
    QVERIFY(large.pixelColor(64, 20).alpha() == 255);
}

QTEST_MAIN(tst_applicationidentity)
#include "tst_applicationidentity.moc"
