#pragma once

#include "model/BillingRecords.h"

#include <QString>
#include <QUrl>

#include <optional>

// The web addresses the sender IDs page hands to the browser.

// A sender ID's NOC document: the server's address when it is absolute
// http or https; a relative one resolved against the portal's host (scheme,
// host and port of `portalBase`). None for anything else: blank text, other
// schemes, an address without a host.
std::optional<QUrl> nocDocumentUrl(const QString& nocFileUrl, const QUrl& portalBase);

// Whether the gateway's checkout address may be used: https, or http only on
// a loopback host (the demo portal).
bool isUsableCheckoutUrl(const QString& checkoutUrl);

// The redirect page that hands the checkout to the gateway; none when the
// checkout address may not be used or no page address results.
std::optional<QUrl> paymentPageUrl(const RechargeCheckout& checkout);
