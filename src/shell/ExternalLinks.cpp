/*
 * Screens a URL for an absolute http or https address with a host, then passes it to the
 * replaceable opener held by currentOpener() or, when that is empty, to the desktop.
 */
#include "shell/ExternalLinks.h"

#include <QDesktopServices>

namespace {

ScopedLinkOpener::Opener& currentOpener()
{
    static ScopedLinkOpener::Opener opener;
    return opener;
}

} // namespace

bool isOpenableWebLink(const QUrl& url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool openExternalLink(const QUrl& url)
{
    if (!isOpenableWebLink(url))
        return false;
    if (const auto& opener = currentOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

// Scopes may nest: each keeps the opener it replaced and puts it back, so they must end in reverse
// order.
ScopedLinkOpener::ScopedLinkOpener(Opener opener)
    : m_previous(std::exchange(currentOpener(), std::move(opener)))
{
}

ScopedLinkOpener::~ScopedLinkOpener()
{
    currentOpener() = std::move(m_previous);
}
