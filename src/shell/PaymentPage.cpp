/*
 * Parses a checkout address strictly, tests its host and scheme, and derives the redirect page
 * from a checkout that passes.
 */
#include "shell/PaymentPage.h"

#include "api/APIClient.h"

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
