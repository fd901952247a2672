#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The WordPress plugin archive that the application carries among its
// resources and saves unchanged where the user asks.
class PluginArchive
{
public:
    // The whole archive; none when it is missing, unreadable or empty.
    static std::optional<QByteArray> read(const QString& path);
    // Writes the archive at `path`, replacing the file there only once the
    // whole archive is written. None when it worked, else why not.
    static std::optional<QString> save(const QByteArray& archive, const QString& path);
};
