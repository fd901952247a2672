/*
 * Reads the billing replies into records and derives the few values that need more than a field. A
 * decode opens the JSON value as an object, passes a failed open on as its error, fills a local
 * record field by field and returns what the reader's finish makes of it. History and account data
 * are read leniently; packages, checkouts, order states and bank details strictly. date() feeds
 * searchText(), and the field names that the checkout's decode normalises are the ones
 * redirectURL() sends on. Nothing is kept between calls.
 */
#include "model/BillingRecords.h"

#include "model/DateStyles.h"
#include "model/ServerDates.h"

#include <QJsonDocument>

#ifndef PELLIX_WEB_BASE_URL
#error "PELLIX_WEB_BASE_URL must be defined by the build"
#endif

Decoded<BalanceTransactionRow> BalanceTransactionRow::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    BalanceTransactionRow out;
    out.id = r->lenient<qint64>("id");
    // Read as flexible text, so an invoice number sent as the number 1042 becomes "1042".
    out.invoiceNumber = decodeFlexibleText(*r, "invoiceNumber");
    out.amount = r->lenient<double>("amount");
    out.paymentDate = r->lenient<std::optional<QString>>("paymentDate");
    out.balanceBefore = r->lenient<std::optional<double>>("balanceBefore");
    out.balanceAfter = r->lenient<std::optional<double>>("balanceAfter");
    out.description = r->lenient<std::optional<QString>>("description");
    out.referenceId = decodeFlexibleText(*r, "referenceId");
    out.createdAt = r->lenient<std::optional<QString>>("createdAt");
    return r->finish(std::move(out));
}

std::optional<QDateTime> BalanceTransactionRow::date() const
{
    // A createdAt that is present but does not parse falls through to paymentDate rather than
    // ending the search. A paymentDate that does not parse gives no date.
    if (createdAt) {
        if (auto moment = parseServerDate(*createdAt))
            return moment;
    }
    if (paymentDate)
        return parseServerDay(*paymentDate);
    return std::nullopt;
}

QString BalanceTransactionRow::searchText() const
{
    // Absent parts are left out, not replaced by blanks: without a date or reference, invoice
    // "INV7", amount 1500 and description "Card" give "inv7 1500.00 card". A query must be
    // lower-cased too, or its capitals never match.
    QStringList parts;
    if (const auto moment = date())
        parts.append(abbreviatedDateTimeText(*moment));
    if (invoiceNumber)
        parts.append(*invoiceNumber);
    // QString::number ignores the locale, so 1500 is always "1500.00", without grouping; the date
    // part above follows the default locale.
    parts.append(QString::number(amount, 'f', 2));
    if (referenceId)
        parts.append(*referenceId);
    if (description)
        parts.append(*description);
    return parts.join(u' ').toLower();
}

Decoded<BillingInfo> BillingInfo::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    BillingInfo out;
    out.balance = r->lenient<std::optional<double>>("balance");
    out.accountType = r->lenient<std::optional<QString>>("accountType");
    out.phone = decodeFlexibleText(*r, "phone");
    out.status = r->lenient<std::optional<QString>>("status");
    out.ratePerSms = r->lenient<std::optional<double>>("ratePerSms");
    out.totalRecharged = r->lenient<std::optional<double>>("totalRecharged");
    out.transactions = r->lenient<QList<BalanceTransactionRow>>("transactions");
    return r->finish(std::move(out));
}

std::optional<QString> BillingInfo::onlineRechargeBlockedMessage() const
{
    // A missing or empty status does not block. The comparison is exact, case included, and any
    // other text blocks and appears unchanged in the message: "suspended" gives "This account is
    // suspended and can't be recharged online."
    if (!status || status->isEmpty() || *status == u"active")
        return std::nullopt;
    return QStringLiteral("This account is ") + *status
        + QStringLiteral(" and can't be recharged online. Please contact support.");
}

Decoded<RechargePackages> RechargePackages::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    RechargePackages out;
    out.packages = r->required<QList<qint64>>("packages");
    return r->finish(std::move(out));
}

namespace {

// orderId -> order_id; snake_case names pass unchanged.
QString normalisedFieldName(const QString& name)
{
    QString out;
    // The four spare characters cover names with up to four capitals; longer results simply grow.
    out.reserve(name.size() + 4);
    for (QChar c : name) {
        // Each capital is treated alone: "orderID" becomes "order_i_d", and a leading capital
        // gives a leading underscore.
        if (c.isUpper()) {
            out.append(u'_');
            out.append(c.toLower());
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

Decoded<RechargeCheckout> RechargeCheckout::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    RechargeCheckout out;
    out.checkoutUrl = r->required<WholeText>("checkoutUrl");
    out.sandbox = r->lenient<std::optional<bool>>("sandbox");
    const auto sent = r->required<QMap<QString, FlexibleString>>("fields");
    // QMap walks its keys in order, and "I" sorts before "_". With orderId = 7 and order_id = 8,
    // the 7 is stored first and the 8 then replaces it. When neither of two meeting names is in
    // the normal form, the first in key order stays.
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        const QString name = normalisedFieldName(it.key());
        // When two names meet, the one sent in the normal form wins.
        if (name == it.key() || !out.fields.contains(name))
            out.fields.insert(name, it.value());
    }
    return r->finish(std::move(out));
}

std::optional<QUrl> RechargeCheckout::redirectURL() const
{
    // Unwraps each FlexibleString, so every form value is a JSON string, even one that was sent as
    // a number.
    QJsonObject form;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        form.insert(it.key(), it.value().value);
    const QJsonObject checkout{{QStringLiteral("checkout_url"), checkoutUrl}, {QStringLiteral("fields"), form}};
    const QByteArray json = QJsonDocument(checkout).toJson(QJsonDocument::Compact);
    // Everything but ASCII letters and digits is escaped, UTF-8 byte by byte.
    const QByteArray encoded = json.toPercentEncoding(QByteArray(), QByteArrayLiteral("-._~"));

    // Validity alone is not enough: a base without a scheme can parse as a valid relative URL
    // whose host is empty, and no redirect could be built from it.
    const QUrl site(QStringLiteral(PELLIX_WEB_BASE_URL), QUrl::StrictMode);
    if (!site.isValid() || site.host().isEmpty())
        return std::nullopt;
    // Only scheme, host and port come from the base; a path, query or user name in it is dropped.
    // A base without a port reports -1, which setPort takes as none.
    QUrl url;
    url.setScheme(site.scheme());
    url.setHost(site.host());
    url.setPort(site.port());
    url.setPath(QStringLiteral("/payhere-redirect.html"));
    // The checkout travels in the fragment, which browsers do not send in the HTTP request. The
    // text is already escaped, so it must not be set in decoded mode, where "%7B" would turn into
    // "%257B".
    url.setFragment(QString::fromLatin1(encoded), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

Decoded<RechargeStatus> RechargeStatus::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    RechargeStatus out;
    // Only found is required; a reply may leave out all the details of the order.
    out.found = r->required<bool>("found");
    out.invoiceNumber = r->optional<QString>("invoiceNumber");
    out.status = r->optional<QString>("status");
    out.amount = r->optional<double>("amount");
    out.balanceAfter = r->optional<double>("balanceAfter");
    // Goes through the lenient flexible reading even in this strict record: the number 2 becomes
    // the text "2".
    out.gatewayStatusCode = decodeFlexibleText(*r, "gatewayStatusCode");
    out.gatewayStatusMessage = r->optional<Prose>("gatewayStatusMessage");
    return r->finish(std::move(out));
}

Decoded<RechargeBankInfo::RecentSlip> RechargeBankInfo::RecentSlip::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    RecentSlip out;
    out.id = r->required<qint64>("id");
    out.invoiceNumber = r->optional<QString>("invoiceNumber");
    out.amount = r->required<double>("amount");
    out.status = r->required<QString>("status");
    out.uploadedAt = r->optional<QString>("uploadedAt");
    out.reviewNote = r->optional<Prose>("reviewNote");
    return r->finish(std::move(out));
}

Decoded<RechargeBankInfo> RechargeBankInfo::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    RechargeBankInfo out;
    out.bankAccount = r->optional<InvoicePaymentInfo::BankAccount>("bankAccount");
    out.slipRules = r->optional<InvoicePaymentInfo::SlipRules>("slipRules");
    // The bounds are required, while the account, the slip rules and the recent slips may be
    // absent. An absent recent list stays distinct from an empty one.
    out.minAmount = r->required<double>("minAmount");
    out.maxAmount = r->required<double>("maxAmount");
    out.recent = r->optional<QList<RecentSlip>>("recent");
    return r->finish(std::move(out));
}
