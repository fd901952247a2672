/*
 * Turns the text of a NOC address into a URL for the browser, resolving relative text first so
 * that one link check covers both forms.
 */
#include "pages/sender_ids/SenderIdLinks.h"

#include "shell/ExternalLinks.h"

std::optional<QUrl> nocDocumentUrl(const QString& nocFileUrl, const QUrl& portalBase)
{
    const QString text = nocFileUrl.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    if (url.isRelative()) {
        QUrl origin;
        origin.setScheme(portalBase.scheme());
        origin.setHost(portalBase.host());
        origin.setPort(portalBase.port());
        // The base's own path is dropped, so "files/a.pdf" becomes "/files/a.pdf" on the portal's
        // host.
        origin.setPath(QStringLiteral("/"));
        url = origin.resolved(url);
    }
    if (!isOpenableWebLink(url))
        return std::nullopt;
    return url;
}
