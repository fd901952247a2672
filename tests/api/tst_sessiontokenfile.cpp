#include "api/SessionTokenFile.h"
#include "support/TempDataHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// Every rename of this program comes here first: the token file gets its
// name by a rename, so this sees the new file just before it is visible
// under that name, with its content already written.
struct RenameWatch
{
    int calls = 0;
    mode_t sourceMode = 0;
    off_t sourceSize = 0;
    mode_t folderMode = 0;
};
RenameWatch renameWatch;

mode_t modeOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : m_previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

} // namespace

extern "C" int rename(const char* from, const char* to)
{
    struct stat st {};
    if (::lstat(from, &st) == 0) {
        ++renameWatch.calls;
        renameWatch.sourceMode = st.st_mode & 07777;
        renameWatch.sourceSize = st.st_size;
        renameWatch.folderMode = modeOf(QFileInfo(QFile::decodeName(to)).absolutePath());
    }
    using RenameFunction = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<RenameFunction>(::dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

class tst_sessiontokenfile : public QObject
{
    Q_OBJECT

private slots:
    void livesInTheDataFolder();
    void ownerOnlyFromTheFirstByte();
    void replacesTheWholeFile();
    void tightensAnExistingFolder();
    void loadsExactlyWhatIsStored_data();
    void loadsExactlyWhatIsStored();
    void clearRemovesOnlyTheFile();
    void failedSaveIsSilent();
};

void tst_sessiontokenfile::livesInTheDataFolder()
{
    TempDataHome home;
    QCOMPARE(sessionTokenFilePath(), home.path() + QStringLiteral("/PellixSMS/session-token"));
}

void tst_sessiontokenfile::ownerOnlyFromTheFirstByte()
{
    TempDataHome home;
    const ScopedUmask anyoneMayRead(0);
    renameWatch = {};

    saveSessionToken(QStringLiteral("token-1"));

    QCOMPARE(renameWatch.calls, 1);
    QCOMPARE(renameWatch.folderMode, mode_t(0700));
    QCOMPARE(renameWatch.sourceMode, mode_t(0600));
    QCOMPARE(renameWatch.sourceSize, off_t(7));

    const QString folder = home.path() + QStringLiteral("/PellixSMS");
    QCOMPARE(modeOf(folder), mode_t(0700));
    QCOMPARE(modeOf(folder + QStringLiteral("/session-token")), mode_t(0600));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("session-token")});
}

void tst_sessiontokenfile::replacesTheWholeFile()
{
    TempDataHome home;
    saveSessionToken(QStringLiteral("a-much-longer-first-token"));
    saveSessionToken(QStringLiteral("second"));

    QFile file(*sessionTokenFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("second"));
}

void tst_sessiontokenfile::tightensAnExistingFolder()
{
    TempDataHome home;
    const QString folder = home.path() + QStringLiteral("/PellixSMS");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);

    saveSessionToken(QStringLiteral("t"));
    QCOMPARE(modeOf(folder), mode_t(0700));
}

void tst_sessiontokenfile::loadsExactlyWhatIsStored_data()
{
    QTest::addColumn<std::optional<QByteArray>>("stored");
    QTest::addColumn<std::optional<QString>>("token");

    QTest::newRow("no file") << std::optional<QByteArray>() << std::optional<QString>();
    QTest::newRow("zero bytes") << std::optional<QByteArray>("") << std::optional<QString>();
    QTest::newRow("not UTF-8") << std::optional<QByteArray>("ab\xff\xfe") << std::optional<QString>();
    QTest::newRow("line end kept") << std::optional<QByteArray>("tok\n") << std::optional<QString>(QStringLiteral("tok\n"));
    QTest::newRow("spaces kept") << std::optional<QByteArray>(" 12|abc ") << std::optional<QString>(QStringLiteral(" 12|abc "));
    QTest::newRow("UTF-8") << std::optional<QByteArray>("t\xc3\xb6k") << std::optional<QString>(QStringLiteral("tök"));
}

void tst_sessiontokenfile::loadsExactlyWhatIsStored()
{
    QFETCH(std::optional<QByteArray>, stored);
    QFETCH(std::optional<QString>, token);

    TempDataHome home;
    if (stored) {
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/PellixSMS")));
        QFile file(*sessionTokenFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(*stored);
    }
    QCOMPARE(loadSessionToken(), token);
}

void tst_sessiontokenfile::clearRemovesOnlyTheFile()
{
    TempDataHome home;
    clearSessionToken(); // nothing there: nothing happens

    saveSessionToken(QStringLiteral("t"));
    QCOMPARE(loadSessionToken(), std::optional<QString>(QStringLiteral("t")));
    clearSessionToken();
    QCOMPARE(loadSessionToken(), std::optional<QString>());
    QVERIFY(QFileInfo(home.path() + QStringLiteral("/PellixSMS")).isDir());
}

void tst_sessiontokenfile::failedSaveIsSilent()
{
    TempDataHome home;
    // A file where the folder should be: nothing can be written.
    QFile blocker(home.path() + QStringLiteral("/PellixSMS"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const mode_t blockerMode = modeOf(blocker.fileName());

    saveSessionToken(QStringLiteral("t"));
    QCOMPARE(loadSessionToken(), std::optional<QString>());
    QCOMPARE(modeOf(blocker.fileName()), blockerMode); // not taken for our folder
    clearSessionToken();
}

QTEST_GUILESS_MAIN(tst_sessiontokenfile)
#include "tst_sessiontokenfile.moc"
