#include "ui/kit/PickedFileLoading.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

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
    const QString name = QFileInfo(location.path()).fileName();
    const QString extension = QFileInfo(name).suffix().toLower();
    if (extension.isEmpty() || !allowedExtensions.contains(extension))
        return std::unexpected(PickError::wrongType(allowedExtensions));

    // Only files on this computer; a web address is never fetched.
    if (!location.isLocalFile())
        return std::unexpected(PickError::unreadable());
    const QString path = location.toLocalFile();
    const QFileInfo info(path);
    // Not a directory, device or pipe, which could not be read or never end.
    if (!info.exists() || !info.isFile())
        return std::unexpected(PickError::unreadable());
    if (info.size() > maxBytes)
        return std::unexpected(PickError::tooLarge(maxBytes));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(PickError::unreadable());
    const QByteArray data = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(PickError::unreadable());
    if (data.size() > maxBytes)
        return std::unexpected(PickError::tooLarge(maxBytes));

    return PickedFile{info.fileName(), data, mimeTypeForExtension(extension)};
}
