/*
 * Reads and writes the archive as plain bytes, reporting failure through the returned optional.
 */
#include "pages/integrations/PluginArchive.h"

#include <QFile>
#include <QSaveFile>

std::optional<QByteArray> PluginArchive::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // readAll returns an empty array on an error as well, so one check covers both cases.
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

std::optional<QString> PluginArchive::save(const QByteArray& archive, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write counts as failure; its reason is fetched before the writing is cancelled.
    if (file.write(archive) != archive.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
