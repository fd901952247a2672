#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The web addresses the sender IDs page hands to the browser.

// A sender ID's NOC document: the server's address when it is absolute
// http or https; a relative one resolved against the portal's host (scheme,
// host and port of `portalBase`). None for anything else: blank text, other
// schemes, an address without a host.
std::optional<QUrl> nocDocumentUrl(const QString& nocFileUrl, const QUrl& portalBase);
