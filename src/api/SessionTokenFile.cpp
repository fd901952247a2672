#include "api/SessionTokenFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString folderName = QStringLiteral("PellixSMS");
const QString fileName = QStringLiteral("session-token");

std::optional<QString> dataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return std::nullopt;
    return base + u'/' + folderName;
}

void makeOwnerOnlyFolder(const QString& folder)
{
    QDir().mkpath(QFileInfo(folder).absolutePath());
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) == 0 || errno != EEXIST)
        return;
    // A folder left by an earlier version may be readable by others.
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        ::chmod(path.constData(), 0700);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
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

} // namespace

std::optional<QString> sessionTokenFilePath()
{
    const auto folder = dataFolder();
    if (!folder)
        return std::nullopt;
    return *folder + u'/' + fileName;
}

void saveSessionToken(const QString& token)
{
    const auto folder = dataFolder();
    if (!folder)
        return;
    makeOwnerOnlyFolder(*folder);

    const QByteArray target = QFile::encodeName(*folder + u'/' + fileName);
    // mkstemp creates the file 0600 whatever the umask.
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return;
    ::fchmod(fd, 0600);
    const bool written = writeAll(fd, token.toUtf8()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.constData(), target.constData()) != 0)
        ::unlink(temp.constData());
}

std::optional<QString> loadSessionToken()
{
    const auto path = sessionTokenFilePath();
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.isEmpty())
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString token = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return token;
}

void clearSessionToken()
{
    if (const auto path = sessionTokenFilePath())
        QFile::remove(*path);
}
