/*
 * Turns the JSON replies about referrals into typed records, and maps the commission types to and
 * from their raw texts. Every decode() takes the same path: open a strict reader on the value,
 * pass its error on if that fails, read the keys one after another, and let finish() give the
 * result. Larger replies are built by naming a nested record's type in a read, as the summary does
 * for its rates, stats, wallet and breakdown. A page of commissions has a second way in,
 * decodeReply(), which starts from the reply's text.
 */
#include "model/ReferralRecords.h"

#include "model/FlexibleValues.h"
#include "model/SharedTexts.h"

// Amounts are FlexibleDouble reads: a required one needs only its key.

Decoded<ReferralRates::PackageRate> ReferralRates::PackageRate::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    // r-> may be used only after this test: when opening failed there is no reader behind it, just
    // the error, which goes to the caller unchanged.
    if (!r)
        return std::unexpected(r.error());
    PackageRate out;
    out.package = r->required<QString>("package");
    out.smsRate = r->required<double>("smsRate");
    out.setupFee = r->required<double>("setupFee");
    out.sms = r->required<double>("sms");
    out.senderId = r->required<double>("senderId");
    // None of the reads above is checked on its own, so the result of finish() must be what is
    // returned; returning out directly would leave a failed read no way to reach the caller.
    return r->finish(std::move(out));
}

Decoded<ReferralRates> ReferralRates::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ReferralRates out;
    // custom is not compared with the rates: a reply with custom true and no rates at all still
    // gets through these reads. An absent rate stays unset, which is not the same as a rate of 0.
    out.custom = r->required<bool>("custom");
    out.setupFee = r->optional<double>("setupFee");
    out.sms = r->optional<double>("sms");
    out.senderId = r->optional<double>("senderId");
    out.byPackage = r->optional<QList<PackageRate>>("byPackage");
    return r->finish(std::move(out));
}

Decoded<ReferralWallet> ReferralWallet::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ReferralWallet out;
    out.pending = r->required<double>("pending");
    out.available = r->required<double>("available");
    out.totalEarned = r->required<double>("totalEarned");
    out.totalTransferred = r->required<double>("totalTransferred");
    return r->finish(std::move(out));
}

Decoded<ReferralSummary::Stats> ReferralSummary::Stats::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    Stats out;
    out.referred = r->required<qint64>("referred");
    out.successful = r->required<qint64>("successful");
    return r->finish(std::move(out));
}

Decoded<ReferralSummary::TypeTotal> ReferralSummary::TypeTotal::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    TypeTotal out;
    out.total = r->required<double>("total");
    out.count = r->required<qint64>("count");
    return r->finish(std::move(out));
}

Decoded<ReferralSummary::Breakdown> ReferralSummary::Breakdown::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    Breakdown out;
    // These keys are not the raw values of ReferralCommissionType: the type "setup_fee" has its
    // total under "setupFee", so a raw value can't be used to look one up.
    out.setupFee = r->required<TypeTotal>("setupFee");
    out.sms = r->required<TypeTotal>("sms");
    out.senderId = r->required<TypeTotal>("senderId");
    return r->finish(std::move(out));
}

Decoded<ReferralSummary> ReferralSummary::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ReferralSummary out;
    out.referralCode = r->optional<QString>("referralCode");
    out.referralUrl = r->optional<WholeText>("referralUrl");
    out.enabled = r->required<bool>("enabled");
    out.programEnabled = r->required<bool>("programEnabled");
    out.rates = r->required<ReferralRates>("rates");
    out.myPackage = r->optional<QString>("myPackage");
    out.stats = r->required<Stats>("stats");
    out.wallet = r->required<ReferralWallet>("wallet");
    out.breakdown = r->required<Breakdown>("breakdown");
    out.holdDays = r->required<qint64>("holdDays");
    out.minTransferAmount = r->required<double>("minTransferAmount");
    out.smsBalance = r->required<double>("smsBalance");
    return r->finish(std::move(out));
}

// Looks at neither enabled nor programEnabled, so whether to offer sharing is for the caller to
// decide. Without a referralUrl the text simply stops after "link: ".
QString ReferralSummary::shareMessage() const
{
    return QStringLiteral("Send bulk SMS, OTP and alerts across Sri Lanka with PellixSMS. Sign up with my link: ")
        + referralUrl.value_or(QString());
}

// Compares exactly, case included: "sms" gives Sms, while "SMS" gives nullopt.
std::optional<ReferralCommissionType> ReferralCommissionType::fromRawValue(QStringView raw)
{
    for (ReferralCommissionType type : allCases()) {
        if (raw == type.rawValue())
            return type;
    }
    return std::nullopt;
}

QList<ReferralCommissionType> ReferralCommissionType::allCases()
{
    // fromRawValue() walks this list, so a new case must be added here as well as in rawValue(),
    // or its text would never be recognised.
    return {SetupFee, Sms, SenderId};
}

QString ReferralCommissionType::rawValue() const
{
    switch (m_case) {
    case SetupFee:
        return QStringLiteral("setup_fee");
    case Sms:
        return QStringLiteral("sms");
    case SenderId:
        return QStringLiteral("sender_id");
    }
    // Reached only if m_case holds a number outside the enum, which is undefined behaviour here;
    // the switch has no default, so compilers can warn about a case without a text.
    Q_UNREACHABLE();
    return {};
}

Decoded<ReferralCommission> ReferralCommission::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ReferralCommission out;
    out.id = r->required<qint64>("id");
    out.date = r->optional<QString>("date");
    // Kept as text rather than turned into a ReferralCommissionType, so a type this program
    // doesn't know can't fail the record.
    out.type = r->required<QString>("type");
    out.customer = r->optional<QString>("customer");
    out.transactionAmount = r->required<double>("transactionAmount");
    out.rate = r->required<double>("rate");
    out.amount = r->required<double>("amount");
    out.status = r->required<QString>("status");
    out.availableAt = r->optional<QString>("availableAt");
    return r->finish(std::move(out));
}

// Replaces this record's texts through the given pool, so one SharedTexts has to serve the whole
// list for records to share with each other. The dates are left as they are.
void ReferralCommission::shareTexts(SharedTexts& texts)
{
    texts.share(type);
    texts.share(customer);
    texts.share(status);
}

Decoded<ReferralCommissionPage> ReferralCommissionPage::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ReferralCommissionPage out;
    out.data = r->required<QList<ReferralCommission>>("data");
    // The page numbers are taken as sent; nothing here makes sure that currentPage lies within 1
    // to lastPage.
    out.currentPage = r->required<qint64>("currentPage");
    out.lastPage = r->required<qint64>("lastPage");
    return r->finish(std::move(out));
}

// Names the long list twice, by its key in the text and by the member it fills. The key must stay
// the one decode() reads, or the two ways in would disagree. stop is handed on as it came.
Decoded<ReferralCommissionPage> ReferralCommissionPage::decodeReply(QByteArrayView text, const DecodeStop* stop)
{
    return decodeWithList(text, QStringLiteral("data"), &ReferralCommissionPage::data, stop);
}

// Built on the first call and the same object ever after, so the reference stays valid until the
// program ends.
const ReferralCommissionPage& ReferralCommissionPage::empty()
{
    static const ReferralCommissionPage placeholder;
    return placeholder;
}

Decoded<ReferredCustomer> ReferredCustomer::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ReferredCustomer out;
    // Only earned is required: a customer with no name, status, package or date is still a valid
    // row.
    out.companyName = r->optional<QString>("companyName");
    out.status = r->optional<QString>("status");
    out.package = r->optional<QString>("package");
    out.joined = r->optional<QString>("joined");
    out.earned = r->required<double>("earned");
    return r->finish(std::move(out));
}

Decoded<ReferredCustomersResponse> ReferredCustomersResponse::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ReferredCustomersResponse out;
    out.data = r->required<QList<ReferredCustomer>>("data");
    return r->finish(std::move(out));
}

Decoded<ReferralTransfer> ReferralTransfer::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ReferralTransfer out;
    out.id = r->required<qint64>("id");
    out.amount = r->required<double>("amount");
    // Both balances are the server's own figures; they are not checked against amount.
    out.smsBalanceBefore = r->required<double>("smsBalanceBefore");
    out.smsBalanceAfter = r->required<double>("smsBalanceAfter");
    out.createdAt = r->optional<QString>("createdAt");
    return r->finish(std::move(out));
}

Decoded<ReferralTransferPage> ReferralTransferPage::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ReferralTransferPage out;
    out.data = r->required<QList<ReferralTransfer>>("data");
    return r->finish(std::move(out));
}

Decoded<ReferralTransferResponse> ReferralTransferResponse::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    // success starts unset, and a missing key or a null leaves it so: callers can tell a reply
    // that says nothing from an explicit false.
    ReferralTransferResponse out;
    // The flexible rule, as for every other flag: true, 1, "1" or "true".
    if (const QJsonValue success = r->value("success"); !success.isUndefined() && !success.isNull())
        out.success = decodeFlexibleBool(*r, "success");
    out.message = r->optional<Prose>("message");
    out.smsBalance = r->optional<double>("smsBalance");
    return r->finish(std::move(out));
}
