#pragma once

// Reading what a zip archive holds, for the plugin archive tests: the names
// in its central directory, and the plugin's source files to compare with.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QStringList>
#include <QtEndian>

#include <optional>

// The entry names of a zip archive in the order stored; none when the bytes
// are not a well-formed archive.
inline std::optional<QStringList> zipEntryNames(const QByteArray& zip)
{
    constexpr int endRecordSize = 22;
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    // The end record is last, after a comment of at most 65535 bytes.
    qsizetype end = -1;
    for (qsizetype at = zip.size() - endRecordSize; at >= 0 && at >= zip.size() - endRecordSize - 65535; --at) {
        if (u32(at) == 0x06054b50) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return std::nullopt;
    const int count = u16(end + 10);
    qsizetype at = u32(end + 16);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        if (at + 46 > end || u32(at) != 0x02014b50)
            return std::nullopt;
        const int nameLength = u16(at + 28);
        const int extraLength = u16(at + 30);
        const int commentLength = u16(at + 32);
        if (at + 46 + nameLength > end)
            return std::nullopt;
        names.append(QString::fromUtf8(zip.mid(at + 46, nameLength)));
        at += 46 + nameLength + extraLength + commentLength;
    }
    return names;
}

inline QString pluginSourceFolder()
{
    return QDir::cleanPath(QStringLiteral(PELLIX_TEST_DATA_DIR "/../../packaging/wordpress-plugin"));
}

// The plugin's files as the archive names them, "<plugin>/<path>", sorted.
inline QStringList pluginSourceEntries()
{
    const QString folder = pluginSourceFolder();
    QStringList entries;
    QDirIterator it(folder + QStringLiteral("/pellixorvanemessage-send-sms"), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(folder).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}
