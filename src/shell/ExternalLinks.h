#pragma once

#include <QUrl>

#include <functional>

// Hands a web address to the default browser. Only an absolute http or
// https address is opened; anything else (a file, a custom scheme, a
// relative address) is refused. Returns whether it was handed on.
bool openExternalLink(const QUrl& url);

// Whether openExternalLink() would open it.
bool isOpenableWebLink(const QUrl& url);

// For tests: while it lives, links go to `opener` instead of the browser.
class ScopedLinkOpener
{
public:
    using Opener = std::function<bool(const QUrl&)>;

    explicit ScopedLinkOpener(Opener opener);
    ~ScopedLinkOpener();
    ScopedLinkOpener(const ScopedLinkOpener&) = delete;
    ScopedLinkOpener& operator=(const ScopedLinkOpener&) = delete;

private:
    Opener m_previous;
};
