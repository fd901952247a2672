/*
 * Checks how the session token is saved to, loaded from and removed from a file in the user's data
 * folder, and that only a private file in a folder others cannot write to is accepted. Each test
 * works in its own TempDataHome. Modes and owners are set and read with POSIX calls, and the
 * program puts its own rename and renameat in front of the C library's to look at a new file just
 * before it gets its final name. Rows that need files of another user are skipped unless the
 * program runs as root.
 */
#include "api/SessionTokenFile.h"
#include "support/FifoWriter.h"
#include "support/TempDataHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <memory>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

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
// Global because rename and renameat have fixed C signatures and no other way to pass on what they
// saw. A test resets it before the save it watches.
RenameWatch renameWatch;

mode_t modeOf(const QString& path)
{
    struct stat st {};
    // lstat describes a link itself, not its target. A path that cannot be examined gives 0.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    // The mask drops the file type bits: 0100600 becomes 0600.
    return st.st_mode & 07777;
}

void record(int fromDir, const char* from, int toDir, const char* to)
{
    struct stat st {};
    // A source that cannot be examined is not counted; the real call still follows and reports its
    // own error.
    if (::fstatat(fromDir, from, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    ++renameWatch.calls;
    renameWatch.sourceMode = st.st_mode & 07777;
    renameWatch.sourceSize = st.st_size;
    // With AT_FDCWD the target is an ordinary path and its parent is looked up by name. Otherwise
    // toDir is an open descriptor of the folder and can be asked directly.
    if (toDir == AT_FDCWD) {
        renameWatch.folderMode = modeOf(QFileInfo(QFile::decodeName(to)).absolutePath());
    } else {
        struct stat folder {};
        renameWatch.folderMode = ::fstat(toDir, &folder) == 0 ? folder.st_mode & 07777 : 0;
    }
}

// Someone else's user id, for files and folders planted by another user
// (only root can give a file away).
constexpr uid_t otherUser = 65534;

void writeFile(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // Setting the mode last and with chmod gives exactly the mode asked for, whatever the umask,
    // and lets a 0400 file be filled first.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

// A file that cannot be opened reads as empty, so a comparison with the planted text fails then
// too.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The umask belongs to the whole process. ::umask sets the new one and returns the old one, and
// the destructor restores it even when a failed check leaves the test early.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : m_previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

} // namespace

// Stands in for the C library's function in dynamically linked callers; C linkage and the same
// signature are what make it match.
extern "C" int rename(const char* from, const char* to)
{
    record(AT_FDCWD, from, AT_FDCWD, to);
    using RenameFunction = int (*)(const char*, const char*);
    // RTLD_NEXT looks past this definition to the next one. An ordinary lookup could find this
    // function again and call itself without end. Being static, the pointer is looked up once.
    static const auto real = reinterpret_cast<RenameFunction>(::dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

// Watched as well as rename, so that a save is seen whether it names the file by path or relative
// to an open folder.
extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    record(fromDir, from, toDir, to);
    using RenameAtFunction = int (*)(int, const char*, int, const char*);
    static const auto real = reinterpret_cast<RenameAtFunction>(::dlsym(RTLD_NEXT, "renameat"));
    return real(fromDir, from, toDir, to);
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
    void distrustedFile_data();
    void distrustedFile();
    void distrustedFolder_data();
    void distrustedFolder();
    void removesTemporariesOfUnfinishedSaves();
};

void tst_sessiontokenfile::livesInTheDataFolder()
{
    TempDataHome home;
    QCOMPARE(sessionTokenFilePath(), home.path() + QStringLiteral("/PellixSMS/session-token"));
}

void tst_sessiontokenfile::ownerOnlyFromTheFirstByte()
{
    TempDataHome home;
    // A umask of 0 takes nothing away, so the strict modes below must come from the saving code.
    // Under 077, a file created with 0666 would end up 0600 and pass unnoticed.
    const ScopedUmask anyoneMayRead(0);
    renameWatch = {};

    saveSessionToken(QStringLiteral("token-1"));

    // With exactly one rename, the recorded values can only be those of the token file.
    QCOMPARE(renameWatch.calls, 1);
    QCOMPARE(renameWatch.folderMode, mode_t(0700));
    QCOMPARE(renameWatch.sourceMode, mode_t(0600));
    // All 7 bytes of token-1 are in place before the rename, so a reader never finds half a token
    // under the final name.
    QCOMPARE(renameWatch.sourceSize, off_t(7));

    const QString folder = home.path() + QStringLiteral("/PellixSMS");
    QCOMPARE(modeOf(folder), mode_t(0700));
    QCOMPARE(modeOf(folder + QStringLiteral("/session-token")), mode_t(0600));
    // Hidden files are listed too, so a temporary file left behind would show.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("session-token")});
}

void tst_sessiontokenfile::replacesTheWholeFile()
{
    TempDataHome home;
    saveSessionToken(QStringLiteral("a-much-longer-first-token"));
    // The second token is shorter on purpose: writing its 6 bytes over the 25 of the first without
    // truncating would leave the old tail.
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
    // An empty optional means that no file is written; one holding an empty array means a file of
    // zero bytes.
    QTest::addColumn<std::optional<QByteArray>>("stored");
    QTest::addColumn<std::optional<QString>>("token");

    QTest::newRow("no file") << std::optional<QByteArray>() << std::optional<QString>();
    // A file without content gives no token, rather than an empty one.
    QTest::newRow("zero bytes") << std::optional<QByteArray>("") << std::optional<QString>();
    // The bytes FF and FE cannot occur in UTF-8. The whole content is refused instead of being
    // loaded with replacement characters.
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
        // mkpath leaves the folder with the mode the umask allows, such as 0755 under 022, and
        // loading has to accept a folder that others may read.
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/PellixSMS")));
        writeFile(*sessionTokenFilePath(), *stored, 0600);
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
    // Noted beforehand because saving tightens the mode of its folder, and must not do so to a
    // plain file of that name.
    const mode_t blockerMode = modeOf(blocker.fileName());

    saveSessionToken(QStringLiteral("t"));
    QCOMPARE(loadSessionToken(), std::optional<QString>());
    QCOMPARE(modeOf(blocker.fileName()), blockerMode); // not taken for our folder
    clearSessionToken();
}

void tst_sessiontokenfile::distrustedFile_data()
{
    QTest::addColumn<QString>("plant");
    QTest::addColumn<std::optional<QString>>("token");

    using T = std::optional<QString>;
    // The limit of 8 * 1024 = 8192 bytes is inclusive, and the next row goes one byte over. Each k
    // is one byte in UTF-8, so characters and bytes agree.
    QTest::newRow("largest token") << "8 KiB" << T(QString(8 * 1024, u'k'));
    QTest::newRow("one byte more") << "8 KiB + 1" << T();
    QTest::newRow("symlink to /dev/zero") << "symlink to /dev/zero" << T();
    QTest::newRow("symlink to a token file") << "symlink to a token file" << T();
    QTest::newRow("FIFO") << "FIFO" << T();
    QTest::newRow("folder") << "folder" << T();
    QTest::newRow("group may read") << "mode 0640" << T();
    QTest::newRow("others may read") << "mode 0604" << T();
    // What counts is that group and others have no access; the owner need not be able to write.
    QTest::newRow("owner may only read") << "mode 0400" << T(u"planted"_s);
    QTest::newRow("another user's file") << "another user's file" << T();
}

// Whatever sits at the token's path, loading neither blocks nor reads
// without end, and only the user's own private file is a token.
void tst_sessiontokenfile::distrustedFile()
{
    QFETCH(QString, plant);
    QFETCH(std::optional<QString>, token);

    TempDataHome home;
    saveSessionToken(u"x"_s); // the folder, as a save leaves it
    const QString path = *sessionTokenFilePath();
    // Only the file goes. The folder stays as private as a save made it, so a refusal below is due
    // to what gets planted.
    QVERIFY(QFile::remove(path));
    const QByteArray encoded = QFile::encodeName(path);
    // Declared outside the branches so that the writer is still there during the load below.
    std::unique_ptr<FifoWriter> writer;

    if (plant == u"8 KiB") {
        writeFile(path, QByteArray(8 * 1024, 'k'), 0600);
    } else if (plant == u"8 KiB + 1") {
        writeFile(path, QByteArray(8 * 1024 + 1, 'k'), 0600);
    } else if (plant == u"symlink to /dev/zero") {
        QVERIFY(::symlink("/dev/zero", encoded.constData()) == 0);
    } else if (plant == u"symlink to a token file") {
        const QString elsewhere = home.path() + u"/token"_s;
        writeFile(elsewhere, "planted", 0600);
        QVERIFY(QFile::link(elsewhere, path));
    } else if (plant == u"FIFO") {
        QVERIFY(::mkfifo(encoded.constData(), 0600) == 0);
        // Code that waits for a writer gets one, and a token, rather than a hang.
        writer = std::make_unique<FifoWriter>(path, "planted");
    } else if (plant == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (plant.startsWith(u"mode ")) {
        // The text after the five characters of "mode " is read as octal: "mode 0640" gives 0640,
        // which lets the group read.
        writeFile(path, "planted", mode_t(plant.mid(5).toUInt(nullptr, 8)));
    } else if (plant == u"another user's file") {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        writeFile(path, "planted", 0600);
        // The mode stays 0600 and root could read the file anyway, so the owner alone is the
        // reason for refusal.
        QVERIFY(::chown(encoded.constData(), otherUser, otherUser) == 0);
    }

    // A load that blocks or reads on and on takes its time; a loaded machine
    // does not take this long for one that does neither.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(loadSessionToken(), token);
    QVERIFY(timer.elapsed() < PellixTest::patienceMs);
}

void tst_sessiontokenfile::distrustedFolder_data()
{
    QTest::addColumn<QString>("plant");
    QTest::addColumn<bool>("needsRoot");

    QTest::newRow("anyone may write") << "mode 0777" << false;
    QTest::newRow("group may write") << "mode 0770" << false;
    QTest::newRow("symlink to an own folder") << "symlink" << false;
    QTest::newRow("another user's folder") << "another user's folder" << true;
    QTest::newRow("symlink to another user's folder") << "symlink to another user's folder" << true;
}

// A token planted in a folder that someone else controls is never loaded,
// and nothing is written or removed there.
void tst_sessiontokenfile::distrustedFolder()
{
    QFETCH(QString, plant);
    QFETCH(bool, needsRoot);
    if (needsRoot && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");

    TempDataHome home;
    const QString folder = home.path() + u"/PellixSMS"_s;
    // In the symlink rows the real folder is "elsewhere" and PellixSMS becomes a link to it; in
    // the others both are the same folder.
    const QString target = plant.startsWith(u"symlink") ? home.path() + u"/elsewhere"_s : folder;
    QVERIFY(QDir().mkdir(target));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0700) == 0);
    const QString planted = target + u"/session-token"_s;
    // The file itself is private and the user's own in every row, so only the folder can be the
    // reason for refusal.
    writeFile(planted, "planted", 0600);
    if (plant.startsWith(u"mode "))
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(plant.mid(5).toUInt(nullptr, 8))) == 0);
    // The row "symlink to another user's folder" passes this test and the link test below: its
    // target is given away first and then linked.
    if (plant.contains(u"another user"))
        QVERIFY(::chown(QFile::encodeName(target).constData(), otherUser, otherUser) == 0);
    if (target != folder)
        QVERIFY(QFile::link(target, folder));
    // Taken before the first call and compared at the end, so that a new, renamed or missing entry
    // would show, temporary files included.
    const QStringList before = QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    QCOMPARE(loadSessionToken(), std::optional<QString>());
    saveSessionToken(u"mine"_s);
    QCOMPARE(contentOf(planted), QByteArray("planted"));
    // Asked again after the save, since "mine" must not have become loadable through this folder
    // either.
    QCOMPARE(loadSessionToken(), std::optional<QString>());
    clearSessionToken();
    QVERIFY(QFile::exists(planted));
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
}

// A save killed between writing and renaming leaves a whole token under a
// temporary name; the next save or a sign-out removes it.
void tst_sessiontokenfile::removesTemporariesOfUnfinishedSaves()
{
    TempDataHome home;
    saveSessionToken(u"first"_s);
    const QString folder = home.path() + u"/PellixSMS"_s;
    // Similar names that must survive: the endings "old" and "ab12" have three and four
    // characters, while the temporaries below have six after the dot.
    const QStringList kept = {u"notes.txt"_s, u"session-token.old"_s, u"session-token.ab12"_s};
    for (const QString& name : kept)
        writeFile(folder + u'/' + name, "keep", 0600);
    const auto leaveTemporaries = [&] {
        writeFile(folder + u"/session-token.Ab3xYz"_s, "stale-token", 0600);
        writeFile(folder + u"/session-token.000000"_s, "stale-token", 0600);
    };
    // Sorted by name, so that the result can be compared with a fixed list.
    const auto names = [&] { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); };

    leaveTemporaries();
    saveSessionToken(u"second"_s);
    QCOMPARE(names(), QStringList({u"notes.txt"_s, u"session-token"_s, u"session-token.ab12"_s,
                                   u"session-token.old"_s}));
    QCOMPARE(loadSessionToken(), std::optional<QString>(u"second"_s));

    // Planted again because the save removed the first pair. Clearing must take these away along
    // with the token and still leave the three kept files.
    leaveTemporaries();
    clearSessionToken();
    QCOMPARE(names(), QStringList({u"notes.txt"_s, u"session-token.ab12"_s, u"session-token.old"_s}));
}

QTEST_GUILESS_MAIN(tst_sessiontokenfile)
#include "tst_sessiontokenfile.moc"
