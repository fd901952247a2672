/*
 * Finds the highest version in an RSS document in one forward pass. parseNewestRelease() walks
 * down from rss through channel to item and hands each item to readItem(), which uses the same
 * reader and leaves it at the item's end. The releases are ranked by compareVersions(), which
 * compares the number lists made by versionParts().
 */
#include "shell/UpdateFeed.h"

#include "model/OutsideText.h"
#include "shell/ExternalLinks.h"

#include <QXmlStreamReader>

namespace {

// A part counts by its leading digits: "1.10-beta" gives 1 and 10, while "v2.1" gives 0 and 1, as
// "v2" does not begin with a digit.
QList<qint64> versionParts(QStringView version)
{
    QList<qint64> parts;
    for (QStringView piece : version.trimmed().split(u'.')) {
        qsizetype digits = 0;
        // isDigit() is also true for digits of other scripts; the bound keeps to ASCII.
        while (digits < piece.size() && piece[digits].isDigit() && piece[digits].unicode() < 128)
            ++digits;
        // Nine digits at most: no overflow, and no real version needs more.
        parts.append(digits ? piece.first(qMin<qsizetype>(digits, 9)).toLongLong() : 0);
    }
    // Trailing zeros go, so "1.0" and "1" give the same list and "0.0" an empty one.
    while (!parts.isEmpty() && parts.last() == 0)
        parts.removeLast();
    return parts;
}

// Expects the reader on the item's start tag. Every branch must consume its child element, or the
// loop would step into it and lose its place.
UpdateRelease readItem(QXmlStreamReader& xml)
{
    UpdateRelease release;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"version") {
            release.version = OutsideText::label(xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed());
        } else if (name == u"link" && xml.namespaceUri().isEmpty()) {
            // A link that is refused leaves releasePage as it was, so the item still counts by its
            // version.
            const QUrl url(xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed(), QUrl::StrictMode);
            if (isOpenableWebLink(url))
                release.releasePage = url;
        } else if (name == u"title" && xml.namespaceUri().isEmpty()) {
            release.title = OutsideText::label(xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed());
        } else {
            xml.skipCurrentElement();
        }
    }
    return release;
}

} // namespace

std::expected<std::optional<UpdateRelease>, QString> parseNewestRelease(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != u"rss")
        return std::unexpected(QStringLiteral("not an RSS document"));
    std::optional<UpdateRelease> newest;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"channel") {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != u"item") {
                xml.skipCurrentElement();
                continue;
            }
            UpdateRelease release = readItem(xml);
            if (!release.version.isEmpty() && (!newest || compareVersions(release.version, newest->version) > 0))
                newest = std::move(release);
        }
    }
    // readNextStartElement() returns false on an error as it does at an end tag, so the loops just
    // stop. A document cut off halfway fails here even when a release was already found.
    if (xml.hasError())
        return std::unexpected(xml.errorString());
    return newest;
}

int compareVersions(QStringView a, QStringView b)
{
    const QList<qint64> left = versionParts(a);
    const QList<qint64> right = versionParts(b);
    // A missing part counts as 0: "1.2" against "1.2.1" differs at the third part, 0 < 1, and
    // gives -1.
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        const qint64 l = i < left.size() ? left[i] : 0;
        const qint64 r = i < right.size() ? right[i] : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}
