#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <expected>
#include <optional>

// One release announced by the update feed: an RSS <item> carrying a
// <version> element (in any namespace) and a <link> to its release page.
struct UpdateRelease
{
    QString version;
    QUrl releasePage; // empty when the item's link is not an http(s) address
    QString title;

    friend bool operator==(const UpdateRelease&, const UpdateRelease&) = default;
};

// The newest release of an RSS document: the item with the highest version,
// the earlier one on a tie; items without a version are skipped, and only
// the newest so far is kept while reading. None for a feed without one.
// Fails (with a developer's note) on XML that is not RSS.
std::expected<std::optional<UpdateRelease>, QString> parseNewestRelease(const QByteArray& xml);

// Compares dotted version texts by their numeric parts ("1.10" > "1.9",
// "1.0" == "1"); a part's non-digit tail is ignored. <0, 0 or >0.
int compareVersions(QStringView a, QStringView b);
