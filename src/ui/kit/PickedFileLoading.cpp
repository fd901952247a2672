#include "ui/kit/PickedFileLoading.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString mimeTypeForExtension(const QString& extension)
{
    if (extension.isEmpty())
        return QStringLiteral("application/octet-stream");
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(QStringLiteral("file.") + extension,
                                                    QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.name() : QStringLiteral("application/octet-stream");
}

QString fileChooserFilter(const QStringList& allowedExtensions)
{
    QStringList names;
    QStringList patterns;
    for (const QString& extension : allowedExtensions) {
        names.append(extension.toUpper());
        patterns.append(QStringLiteral("*.") + extension);
    }
    return names.join(QStringLiteral(", ")) + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
         + QLatin1Char(')');
}

std::expected<PickedFile, PickError> loadPickedFile(const QUrl& location,
                                                    const QStringList& allowedExtensions,
                                                    qint64 maxBytes)
{
    // Whatever the caller (or the server) allows, never past the ceiling.
    maxBytes = std::min(maxBytes, PickedFile::ceilingBytes);
    const QString name = QFileInfo(location.path()).fileName();
    const QString extension = QFileInfo(name).suffix().toLower();
    if (extension.isEmpty() || !allowedExtensions.contains(extension))
        return std::unexpected(PickError::wrongType(allowedExtensions));

    // Only files on this computer; a web address is never fetched.
    if (!location.isLocalFile())
        return std::unexpected(PickError::unreadable());
    const QString path = location.toLocalFile();

    // Opened first and checked on the descriptor, so what is read is what
    // was checked, though the path may change meanwhile; never waiting on a
    // pipe or a device that was put there.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(PickError::unreadable());
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat st {};
    // Not a directory, device or pipe, which could not be read or never end.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::unexpected(PickError::unreadable());
    if (st.st_size > maxBytes)
        return std::unexpected(PickError::tooLarge(maxBytes));

    // The file may grow while it is read: one byte more than allowed tells.
    QByteArray data(qMin<qint64>(st.st_size, maxBytes) + 1, Qt::Uninitialized);
    qint64 done = 0;
    while (done <= maxBytes) {
        if (done == data.size())
            data.resize(qMin<qint64>(data.size() * 2, maxBytes + 1));
        const ssize_t n = ::read(fd, data.data() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::unexpected(PickError::unreadable());
        if (n == 0)
            break;
        done += n;
    }
    if (done > maxBytes)
        return std::unexpected(PickError::tooLarge(maxBytes));
    data.truncate(done);

    return PickedFile{QFileInfo(path).fileName(), data, mimeTypeForExtension(extension)};
}
