/*
 * Tries picked-file loading and the drop zone on files in a temporary directory. Loading is
 * checked by itself with names, sizes and locations that pass or are refused; the zone is then
 * driven by direct calls, clicks and made-up drag events, with a handler answering in place of the
 * file dialog. The program also defines open and open64, so that a file can be swapped at the
 * moment it is opened; the state for this is global and does nothing until a test arms it.
 */
#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PickedFileLoading.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The first opening of `path` for reading finds the file replaced by
// `replacement` (renamed over it) just before it is opened: a swap between
// any check of the path and its opening.
struct SwapOnOpen
{
    // Both paths are kept as the encoded bytes that the system call receives, since the comparison
    // is made on those.
    QByteArray path;
    QByteArray replacement;
    bool armed = false;
};
SwapOnOpen swapOnOpen;

// Only a read-only opening of exactly this path sets off the swap, so a thread that opens the same
// path for writing does not use it up. Disarming comes before the rename, and later openings pass
// through untouched.
void swapIfWatched(const char* path, int flags)
{
    if (swapOnOpen.armed && (flags & O_ACCMODE) == O_RDONLY && swapOnOpen.path == path) {
        swapOnOpen.armed = false;
        ::rename(swapOnOpen.replacement.constData(), swapOnOpen.path.constData());
    }
}

// The caller passes a mode only with O_CREAT or O_TMPFILE, and reading an argument that was not
// passed is undefined. O_TMPFILE consists of several bits, one shared with O_DIRECTORY, so the
// whole mask is compared; testing for any bit would take the opening of a directory for a
// temporary file.
mode_t modeArgument(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

} // namespace

// A definition in the executable comes before the C library's when the dynamic linker resolves the
// name, so openings made inside shared libraries such as Qt arrive here too.
extern "C" int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    swapIfWatched(path, flags);
    using OpenFunction = int (*)(const char*, int, ...);
    // RTLD_NEXT finds the definition that follows this one, the real function; calling open by
    // name would come straight back here. The lookup is done once and kept.
    static const auto real = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, "open"));
    // The mode is passed on in every case; it is 0 when the caller gave none, and the real
    // function ignores it then.
    return real(path, flags, mode);
}

// Code built with large file support calls this name instead of open, so both are needed to catch
// an opening whichever way the caller was built. A variadic function cannot hand on its arguments
// as they came, hence the same unpacking again.
extern "C" int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    swapIfWatched(path, flags);
    using OpenFunction = int (*)(const char*, int, ...);
    static const auto real = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, "open64"));
    return real(path, flags, mode);
}

class TestFileDropZone : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Fills the file with the letter a, whatever its name says, so a media type found for it later
    // comes from the name and not from the contents. Returns an empty path when the file cannot be
    // created. The data is flushed when the local QFile goes out of scope.
    QString makeFile(const QString& name, qint64 size)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(QByteArray(size, 'a'));
        return path;
    }

    // The zone takes pdf and png up to 100 bytes, which the sizes and texts in the tests below
    // rely on. Without a parent the caller owns it.
    static FileDropZone* makeZone(QWidget* parent = nullptr)
    {
        return new FileDropZone(QStringLiteral("Drop a file"), QStringLiteral("PDF or PNG"),
                                {QStringLiteral("pdf"), QStringLiteral("png")}, 100, Palette::indigo600, parent);
    }

    // Plays a whole drag onto the widget and tells whether the drop was accepted. With withUrls
    // false the data holds only text, so there is no file location in it.
    static bool drop(QWidget* target, const QList<QUrl>& urls, bool withUrls = true)
    {
        QMimeData data;
        if (withUrls)
            data.setUrls(urls);
        else
            data.setText(QStringLiteral("just text"));
        // As in a real drag, a widget has to accept the entering drag before it can be given the
        // drop.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starting from not accepted, a true result can only come from the handling of the drop.
        event.setAccepted(false);
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

private slots:
    void initTestCase()
    {
        installAppFonts();
        QVERIFY(m_dir.isValid());
    }

    // Runs after each test, passed or failed. A handler left in place would refer to locals of a
    // test that has ended.
    void cleanup() { FileDialogs::setOpenHandler({}); }

    void refusalTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("documents") << 0 << "Upload a PDF, PNG, JPG, JPEG file.";
        QTest::newRow("number lists") << 1 << "Upload a CSV, TXT file.";
        // Sizes are shown in decimal megabytes: 5242880 bytes are 5.24 million, hence 5.2 MB, and
        // 2097152 bytes give 2.1 MB.
        QTest::newRow("too large, 5 MiB") << 2 << "File must be 5.2 MB or smaller.";
        QTest::newRow("too large, 2 MiB") << 3 << "File must be 2.1 MB or smaller.";
        QTest::newRow("unreadable") << 4 << "Couldn't read that file. Please choose another.";
    }
    void refusalTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The kind column is an index into this array, so the order here has to match the rows
        // above.
        const PickError errors[] = {
            PickError::wrongType({"pdf", "png", "jpg", "jpeg"}), PickError::wrongType({"csv", "txt"}),
            PickError::tooLarge(5242880), PickError::tooLarge(2097152), PickError::unreadable()};
        QCOMPARE(errors[kind].errorDescription(), text);
    }

    void loading_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QStringList>("allowed");
        QTest::addColumn<QString>("mimeType"); // empty: refused
        QTest::addColumn<QString>("refusal");
        const QStringList docs = {"pdf", "png", "jpg", "jpeg"};
        // The extension is matched without regard to the case of the file's name, while the name
        // handed back stays as it was.
        QTest::newRow("upper-case name keeps its case") << "Report.PDF" << qint64(10) << docs << "application/pdf" << "";
        QTest::newRow("png") << "slip.png" << qint64(10) << docs << "image/png" << "";
        QTest::newRow("jpg") << "slip.jpg" << qint64(10) << docs << "image/jpeg" << "";
        QTest::newRow("csv") << "numbers.csv" << qint64(10) << QStringList{"csv", "txt"} << "text/csv" << "";
        QTest::newRow("txt") << "numbers.txt" << qint64(10) << QStringList{"csv", "txt"} << "text/plain" << "";
        // The limit is inclusive: 100 bytes pass and 101 are refused.
        QTest::newRow("exactly the limit") << "limit.pdf" << qint64(100) << docs << "application/pdf" << "";
        QTest::newRow("one byte over") << "over.pdf" << qint64(101) << docs << "" << "File must be 100 bytes or smaller.";
        QTest::newRow("empty file") << "empty.pdf" << qint64(0) << docs << "application/pdf" << "";
        // Only the file's side is lowered for the match, so allowed extensions have to be given in
        // lower case; the message shows them in capitals either way.
        QTest::newRow("upper-case list refuses all") << "a.pdf" << qint64(10) << QStringList{"PDF"} << ""
                                                     << "Upload a PDF file.";
        QTest::newRow("no extension") << "README" << qint64(10) << docs << "" << "Upload a PDF, PNG, JPG, JPEG file.";
        // An allowed extension without a known media type is no reason to refuse; the general
        // binary type is given instead.
        QTest::newRow("unknown media type") << "data.zzq" << qint64(10) << QStringList{"zzq"}
                                            << "application/octet-stream" << "";
    }
    void loading()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QStringList, allowed);
        QFETCH(QString, mimeType);
        QFETCH(QString, refusal);
        const QString path = makeFile(name, size);
        QVERIFY(!path.isEmpty());
        const auto result = loadPickedFile(QUrl::fromLocalFile(path), allowed, 100);
        if (mimeType.isEmpty()) {
            QVERIFY(!result);
            QCOMPARE(result.error().errorDescription(), refusal);
            // A refused result holds no file, so the checks on its contents must not be reached.
            return;
        }
        QVERIFY(result);
        QCOMPARE(result->name, name);
        QCOMPARE(result->data.size(), size);
        QCOMPARE(result->mimeType, mimeType);
    }

    // The size is checked before reading: a huge file is refused at once,
    // without being read into memory. Whatever limit the caller passes on
    // from the server, the client's own ceiling holds, with the usual text.
    void hugeFileIsRefusedUnread_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QString>("refusal");
        // The shift is done in 64 bits, as 64 << 30 is far beyond what an int can hold.
        QTest::newRow("64 GB list") << u"huge.csv"_s << (qint64(64) << 30) << qint64(2097152)
                                    << u"File must be 2.1 MB or smaller."_s;
        // The largest possible limit refuses nothing by itself, so this refusal can only come from
        // the client's ceiling, and the text names that ceiling.
        QTest::newRow("3 GB slip, no limit from the server")
            << u"slip.pdf"_s << (qint64(3) << 30) << std::numeric_limits<qint64>::max()
            << u"File must be 32 MB or smaller."_s;
    }
    void hugeFileIsRefusedUnread()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(qint64, maxBytes);
        const QString path = m_dir.filePath(name);
        const QString extension = QFileInfo(name).suffix();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the length is set and no data written, so a file system with sparse files gives up
        // almost no space for it.
        QVERIFY(file.resize(size)); // sparse
        file.close();
        const auto result = loadPickedFile(QUrl::fromLocalFile(path), {extension}, maxBytes);
        QVERIFY(!result);
        QCOMPARE(result.error().kind(), PickError::Kind::TooLarge);
        QTEST(result.error().errorDescription(), "refusal");

        // At the limit itself a file is read.
        QVERIFY(file.resize(std::min(maxBytes, PickedFile::ceilingBytes)));
        QCOMPARE(loadPickedFile(QUrl::fromLocalFile(path), {extension}, maxBytes)->data.size(),
                 std::min(maxBytes, PickedFile::ceilingBytes));
        QFile::remove(path);
    }

    void onlyLocalRegularFilesAreRead_data()
    {
        QTest::addColumn<QUrl>("location");
        QTest::newRow("web address") << QUrl(QStringLiteral("https://files.example/numbers.csv"));
        QTest::newRow("missing file") << QUrl::fromLocalFile(QStringLiteral("/nonexistent/numbers.csv"));
    }
    // Both rows must end in the same text as a file that fails to read; the name and its extension
    // are fine in each.
    void onlyLocalRegularFilesAreRead()
    {
        QFETCH(QUrl, location);
        const auto result = loadPickedFile(location, {"csv"}, 2097152);
        QVERIFY(!result);
        QCOMPARE(result.error().errorDescription(), QStringLiteral("Couldn't read that file. Please choose another."));
    }

    // A device behind an allowed name is never read (it would not end).
    void deviceIsUnreadable()
    {
        const QString link = m_dir.filePath(QStringLiteral("zero.csv"));
        // The link's name passes the extension check, and a device reports a size of 0, so neither
        // the name nor the size limit would stop it.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), link));
        const auto result = loadPickedFile(QUrl::fromLocalFile(link), {"csv"}, 2097152);
        QVERIFY(!result);
        QCOMPARE(result.error().kind(), PickError::Kind::Unreadable);
    }

    // Between its check and its opening the file becomes a pipe. Code that
    // opens it by path waits for a writer, which comes after a moment with a
    // list of numbers; reading from the descriptor that was checked refuses it.
    void swappedForAPipeIsUnreadable()
    {
        const QString path = makeFile(QStringLiteral("swapped.csv"), 20);
        const QString fifo = m_dir.filePath(QStringLiteral("pipe"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // Armed last, once the file and the pipe both exist, so that nothing in the preparation
        // can set it off.
        swapOnOpen = {QFile::encodeName(path), QFile::encodeName(fifo), true};

        std::atomic<bool> stop{false};
        std::thread writer([&stop, target = QFile::encodeName(path)] {
            while (!stop) {
                // With O_NONBLOCK, opening a pipe for writing fails at once while nobody has it
                // open for reading. The loop can therefore try again every millisecond and still
                // notice the stop flag.
                const int fd = ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    [[maybe_unused]] const ssize_t n = ::write(fd, "0771234567\n", 11);
                    ::close(fd);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        const auto result = loadPickedFile(QUrl::fromLocalFile(path), {"csv"}, 2097152);
        // The thread is stopped and joined before any check, because a failing QVERIFY returns
        // from the function, and destroying a thread that is still joinable ends the program.
        stop = true;
        writer.join();

        // Shows that the swap really took place during loading, so the refusal is about the pipe.
        QVERIFY(!swapOnOpen.armed);
        QVERIFY(!result);
        QCOMPARE(result.error().kind(), PickError::Kind::Unreadable);
    }

    // A folder can carry an allowed extension too. It has to be refused as unreadable, not as too
    // large, whatever size the file system reports for it.
    void folderIsUnreadable()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.csv")));
        const auto result = loadPickedFile(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("folder.csv"))), {"csv"}, 100);
        QVERIFY(!result);
        QCOMPARE(result.error().kind(), PickError::Kind::Unreadable);
    }

    void chooserFilter()
    {
        QCOMPARE(fileChooserFilter({"csv", "txt"}), QStringLiteral("CSV, TXT (*.csv *.txt)"));
    }

    void acceptingWritesFileThenClearsError()
    {
        std::unique_ptr<FileDropZone> zone(makeZone());
        zone->show();
        // Collects both signals in one list, as separate counts would not show which came first.
        QStringList order;
        connect(zone.get(), &FileDropZone::fileChanged, this, [&] { order << QStringLiteral("file"); });
        connect(zone.get(), &FileDropZone::errorChanged, this, [&] { order << QStringLiteral("error"); });

        zone->setError(QStringLiteral("A document is required."));
        auto* line = zone->findChild<FieldError*>(QStringLiteral("fileDropZoneError"));
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("A document is required."));

        // Setting the error above has already added an entry, which is not part of the order under
        // test.
        order.clear();
        zone->accept(QUrl::fromLocalFile(makeFile(QStringLiteral("noc.pdf"), 50)));
        // The file is stored before the error is cleared, so whoever listens for the error change
        // already finds the new file.
        QCOMPARE(order, QStringList({"file", "error"}));
        QCOMPARE(zone->file()->name, QStringLiteral("noc.pdf"));
        QVERIFY(!zone->error());
        QVERIFY(!line->isVisible());
        QVERIFY(zone->findChild<QWidget*>(QStringLiteral("fileDropZoneFilled"))->isVisible());
        QVERIFY(!zone->findChild<QWidget*>(QStringLiteral("fileDropZoneEmpty"))->isVisible());
        QCOMPARE(zone->findChild<ElidedLabel*>(QStringLiteral("fileDropZoneName"))->text(), QStringLiteral("noc.pdf"));
        QCOMPARE(zone->findChild<QLabel*>(QStringLiteral("fileDropZoneSize"))->text(), QStringLiteral("50 bytes"));

        // A refusal keeps the attached file and shows under the filled look.
        zone->accept(QUrl::fromLocalFile(makeFile(QStringLiteral("big.pdf"), 101)));
        QCOMPARE(zone->file()->name, QStringLiteral("noc.pdf"));
        QCOMPARE(zone->error(), std::optional(QStringLiteral("File must be 100 bytes or smaller.")));
        QVERIFY(line->isVisible());

        // Removing brings back the empty look; the error stays.
        QTest::mouseClick(zone->findChild<QPushButton*>(QStringLiteral("fileDropZoneRemove")), Qt::LeftButton);
        // Removal touches only the file: the size refusal from the 101-byte attempt is still the
        // zone's error.
        QVERIFY(!zone->file());
        QVERIFY(zone->error());
        QVERIFY(zone->findChild<QWidget*>(QStringLiteral("fileDropZoneEmpty"))->isVisible());
        // The button belongs to the filled look, hidden by now, but findChild finds hidden
        // children as well.
        QCOMPARE(zone->findChild<QPushButton*>(QStringLiteral("fileDropZoneRemove"))->accessibleName(),
                 QStringLiteral("Remove file"));
    }

    void chooserThroughTheSeam()
    {
        std::unique_ptr<FileDropZone> zone(makeZone());
        zone->show();
        // Stays empty for the first click, which the zone takes as a cancelled dialog; later
        // clicks get the path set just before them.
        QString answer;
        QString filter;
        int opened = 0;
        bool importingWhileOpen = true;
        FileDialogs::setOpenHandler([&](QWidget*, const QString&, const QString& f) -> QString {
            ++opened;
            filter = f;
            // Joined with the earlier value, so a single opening during which the zone was not
            // importing leaves this false to the end.
            importingWhileOpen = importingWhileOpen && zone->isImporting();
            return answer;
        });

        // Cancelled: nothing changes, no text.
        QTest::mouseClick(zone->findChild<QAbstractButton*>(QStringLiteral("fileDropZoneEmpty")), Qt::LeftButton);
        QCOMPARE(opened, 1);
        QCOMPARE(filter, QStringLiteral("PDF, PNG (*.pdf *.png)"));
        QVERIFY(!zone->file() && !zone->error());
        // The importing state ends with a cancelled dialog too; otherwise the zone would look busy
        // with nothing under way.
        QVERIFY(!zone->isImporting());

        answer = makeFile(QStringLiteral("photo.png"), 10);
        QTest::mouseClick(zone->findChild<QAbstractButton*>(QStringLiteral("fileDropZoneEmpty")), Qt::LeftButton);
        QCOMPARE(zone->file()->mimeType, QStringLiteral("image/png"));

        answer = makeFile(QStringLiteral("other.pdf"), 20);
        // With a file attached the chooser is reached through the replace button, and the new file
        // takes the place of the old without a removal in between.
        QTest::mouseClick(zone->findChild<QPushButton*>(QStringLiteral("fileDropZoneReplace")), Qt::LeftButton);
        QCOMPARE(opened, 3);
        QCOMPARE(zone->file()->name, QStringLiteral("other.pdf"));
        QVERIFY(importingWhileOpen);
    }

    void dropping()
    {
        std::unique_ptr<FileDropZone> zone(makeZone());
        zone->show();
        // Only the first of several files is taken.
        const QUrl first = QUrl::fromLocalFile(makeFile(QStringLiteral("first.pdf"), 10));
        const QUrl second = QUrl::fromLocalFile(makeFile(QStringLiteral("second.pdf"), 10));
        QVERIFY(drop(zone.get(), {first, second, second}));
        QCOMPARE(zone->file()->name, QStringLiteral("first.pdf"));

        // A refused file is still a handled drop.
        QVERIFY(drop(zone.get(), {QUrl::fromLocalFile(makeFile(QStringLiteral("notes.txt"), 10))}));
        // The refusal sets the error but leaves the file from the earlier drop attached, just as a
        // refusal through accept() does.
        QCOMPARE(zone->error(), std::optional(QStringLiteral("Upload a PDF, PNG file.")));
        QCOMPARE(zone->file()->name, QStringLiteral("first.pdf"));

        // A web address is refused without waiting on the network.
        QVERIFY(drop(zone.get(), {QUrl(QStringLiteral("https://files.example/scan.pdf"))}));
        QCOMPARE(zone->error(), std::optional(QStringLiteral("Couldn't read that file. Please choose another.")));

        // No location at all: declined.
        QVERIFY(!drop(zone.get(), {}, false));
    }

    void dragHoverLightsTheZone()
    {
        std::unique_ptr<FileDropZone> zone(makeZone());
        zone->show();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))});
        // The test never creates the file named here: entering is judged by the presence of a
        // location, and the file itself matters only on the drop.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(zone.get(), &enter);
        QVERIFY(enter.isAccepted());
        QVERIFY(zone->isTargeted());
        // Leaving without a drop must put the highlight out, as no other event follows to do it.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(zone.get(), &leave);
        QVERIFY(!zone->isTargeted());
    }
};

QTEST_MAIN(TestFileDropZone)
#include "tst_filedropzone.moc"
