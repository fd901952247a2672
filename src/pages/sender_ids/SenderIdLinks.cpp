#include "pages/sender_ids/SenderIdLinks.h"

#include "api/APIClient.h"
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
        origin.setPath(QStringLiteral("/"));
        url = origin.resolved(url);
    }
    if (!isOpenableWebLink(url))
        return std::nullopt;
    return url;
}

bool isUsableCheckoutUrl(const QString& checkoutUrl)
{
    const QUrl url(checkoutUrl, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && APIClient::isLoopbackHost(url.host());
}

std::optional<QUrl> paymentPageUrl(const RechargeCheckout& checkout)
{
    if (!isUsableCheckoutUrl(checkout.checkoutUrl))
        return std::nullopt;
    return checkout.redirectURL();
}
