#pragma once

#include "model/BillingRecords.h"

#include <QString>
#include <QUrl>

#include <optional>

// The one rule for card-gateway payments (a recharge, a sender ID's fee
// invoice): the service's redirect page posts the payment form to the
// server's checkout address, so that address must be https (http only on a
// loopback host, the demo portal). A "javascript:" or "file:" address, or
// plain http elsewhere, is refused.

// Whether the gateway's checkout address may be used.
bool isUsableCheckoutUrl(const QString& checkoutUrl);

// The redirect page that hands the checkout to the gateway; none when the
// checkout address may not be used or no page address results.
std::optional<QUrl> paymentPageUrl(const RechargeCheckout& checkout);
