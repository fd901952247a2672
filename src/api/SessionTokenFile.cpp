/*
 * Stores one token on disk and reads it back, with every file operation made relative to one
 * checked folder descriptor. Saving, loading and clearing each work out the folder path, open it
 * through openOwnFolder() and give up quietly if that fails; after that they pass the descriptor
 * to the *at() calls. A save writes, syncs, closes and renames a temporary file, in that order. A
 * load checks the open file's metadata, then the bytes read, then their encoding. Nothing is
 * remembered between calls.
 */
#include "api/SessionTokenFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString folderName = QStringLiteral("PellixSMS");
constexpr char fileName[] = "session-token";
// mkstemp's pattern: the name, a dot, six letters or digits.
constexpr char tempPrefix[] = "session-token.";
// Shared by createTemporary() and isTemporaryName(), so names made by the one are recognised by
// the other: 14 characters of prefix and 6 of suffix.
constexpr int tempSuffixSize = 6;

// A descriptor closed when it goes.
class Descriptor
{
public:
    // Takes over the descriptor, which the caller must not close as well. The -1 of a failed open
    // may be passed straight in.
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Leaves the source at -1, so the descriptor is closed once.
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Closes now; false when the close reports an error.
    bool close()
    {
        // Emptied before closing, so the destructor cannot close the same number again; it may
        // belong to another file by then.
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

std::optional<QString> dataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return std::nullopt;
    return base + u'/' + folderName;
}

// The folder, opened for use when it is a real directory (not a symlink)
// owned by this user that no one else may write to; else invalid. Everything
// after goes through this descriptor, so the folder checked is the one used.
Descriptor openOwnFolder(const QString& folder)
{
    Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.isValid())
        return Descriptor();
    struct stat st {};
    // Mode 0755 passes and 0775 fails on the group write bit. Read access for others is accepted
    // here, and saveSessionToken() removes it.
    if (::fstat(dir.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
        || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return Descriptor();
    return dir;
}

bool isTemporaryName(const char* name)
{
    const size_t prefix = sizeof tempPrefix - 1;
    // The saved file's own name has 13 characters, not 20, so the clean-up never matches it.
    if (std::strlen(name) != prefix + tempSuffixSize || std::strncmp(name, tempPrefix, prefix) != 0)
        return false;
    for (int i = 0; i < tempSuffixSize; ++i) {
        const char c = name[prefix + i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Temporary files of a save that never finished hold a whole token.
void removeTemporaries(int dir)
{
    // closedir() also closes the descriptor given to fdopendir(), so a duplicate is handed over.
    // It shares its read position with dir; each caller opens the folder afresh and scans it once.
    const int copy = ::dup(dir);
    if (copy < 0)
        return;
    DIR* entries = ::fdopendir(copy);
    if (!entries) {
        ::close(copy);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (isTemporaryName(entry->d_name))
            ::unlinkat(dir, entry->d_name, 0);
    }
    ::closedir(entries);
}

// A new, empty file 0600 under a fresh temporary name.
Descriptor createTemporary(int dir, QByteArray* name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = tempPrefix;
        // bounded() excludes its limit, here 62, so the index runs from 0 to 61 and never reaches
        // the terminating zero.
        for (int i = 0; i < tempSuffixSize; ++i)
            candidate += letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
        // O_EXCL fails on a name that already exists, so no existing file is ever written into.
        const int fd = ::openat(dir, candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *name = candidate;
            return Descriptor(fd);
        }
        // Only a taken name is worth another try.
        if (errno != EEXIST)
            break;
    }
    return Descriptor();
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write() may take less than asked: if 25 of 40 bytes go out, the next pass sends the
        // remaining 15.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// At most maxTokenBytes + 1 bytes; none on a read error.
std::optional<QByteArray> readAtMost(int fd)
{
    // The extra byte shows that a file is too long: 8193 bytes read fail the caller's check, 8192
    // pass.
    QByteArray bytes(maxSessionTokenBytes + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace

std::optional<QString> sessionTokenFilePath()
{
    const auto folder = dataFolder();
    if (!folder)
        return std::nullopt;
    return *folder + u'/' + QLatin1String(fileName);
}

void saveSessionToken(const QString& token)
{
    const auto folder = dataFolder();
    if (!folder)
        return;
    // The limit counts UTF-8 bytes, not characters.
    const QByteArray bytes = token.toUtf8();
    if (bytes.size() > maxSessionTokenBytes)
        return;

    // Makes the parents only. The folder itself comes from mkdir(), so that it starts out as 0700;
    // mkdir() failing on an existing folder is normal, and openOwnFolder() decides.
    QDir().mkpath(QFileInfo(*folder).absolutePath());
    ::mkdir(QFile::encodeName(*folder).constData(), 0700);
    const Descriptor dir = openOwnFolder(*folder);
    if (!dir.isValid())
        return;
    // A folder left by an earlier version may be readable by others.
    struct stat st {};
    if (::fstat(dir.get(), &st) == 0 && (st.st_mode & 0077) != 0)
        ::fchmod(dir.get(), 0700);
    // Has to come before createTemporary(), or the new file would be removed too.
    removeTemporaries(dir.get());

    QByteArray temp;
    Descriptor file = createTemporary(dir.get(), &temp);
    if (!file.isValid())
        return;
    // Synced before the rename, so that the final name does not come to stand for content that
    // never reached the disk.
    const bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    const bool closed = file.close();
    // On any failure the previous token file stays as it was and only the temporary one goes.
    if (!written || !closed || ::renameat(dir.get(), temp.constData(), dir.get(), fileName) != 0)
        ::unlinkat(dir.get(), temp.constData(), 0);
}

std::optional<QString> loadSessionToken()
{
    const auto folder = dataFolder();
    if (!folder)
        return std::nullopt;
    const Descriptor dir = openOwnFolder(*folder);
    if (!dir.isValid())
        return std::nullopt;
    // Not through a symlink, never waiting on a pipe or a device.
    const Descriptor file(::openat(dir.get(), fileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isValid())
        return std::nullopt;
    struct stat st {};
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
        || (st.st_mode & 0077) != 0 || st.st_size <= 0 || st.st_size > maxSessionTokenBytes)
        return std::nullopt;
    // The file may have grown since.
    const std::optional<QByteArray> bytes = readAtMost(file.get());
    if (!bytes || bytes->isEmpty() || bytes->size() > maxSessionTokenBytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The conversion runs when the result becomes a QString; with auto, hasError() would be asked
    // before anything was decoded.
    QString token = decoder(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    return token;
}

void clearSessionToken()
{
    const auto folder = dataFolder();
    if (!folder)
        return;
    const Descriptor dir = openOwnFolder(*folder);
    if (!dir.isValid())
        return;
    ::unlinkat(dir.get(), fileName, 0);
    removeTemporaries(dir.get());
}
