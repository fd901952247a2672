#pragma once

#include <QByteArray>
#include <QList>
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

// The releases of an RSS document, in feed order; items without a version
// are skipped. Fails (with a developer's note) on XML that is not RSS.
std::expected<QList<UpdateRelease>, QString> parseUpdateFeed(const QByteArray& xml);

// Compares dotted version texts by their numeric parts ("1.10" > "1.9",
// "1.0" == "1"); a part's non-digit tail is ignored. <0, 0 or >0.
int compareVersions(QStringView a, QStringView b);

// The release with the highest version, the earlier one on a tie; none for
// an empty list.
std::optional<UpdateRelease> newestRelease(const QList<UpdateRelease>& releases);
