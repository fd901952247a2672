#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands a web address to the default browser. Only an absolute http or
// https address is opened; anything else (a file, a custom scheme, a
// relative address) is refused. Returns whether it was handed on.
bool openExternalLink(const QUrl& url);

// Whether openExternalLink() would open it.
bool isOpenableWebLink(const QUrl& url);

// What a card payment's wait says when its page could not be handed to the
// browser: the wait goes on, and the link can be copied instead.
inline const QString paymentPageNotOpenedTitle = QStringLiteral("Open the payment page in your browser");
inline const QString paymentPageNotOpenedText = QStringLiteral(
    "We couldn't open your browser. Copy the payment page's link, open it in your browser and complete the payment "
    "there. This window updates automatically once it's confirmed.");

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
