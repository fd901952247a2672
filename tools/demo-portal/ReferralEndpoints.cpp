/*
 * Serves the referral pages from the commissions, referred customers and transfers in PortalState.
 * The GET handlers only read; transfer() is the one that changes anything, moving available
 * earnings into the SMS balance. No handler rewrites a commission when its hold ends:
 * currentStatus() and PortalState::referralWallet() each work that out from the time, and the two
 * must agree or the list and the totals would differ. The handlers do not check the caller
 * themselves, since the routes ask for Account access.
 */
#include "ReferralEndpoints.h"

#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"

#include <QJsonArray>
#include <QJsonObject>

#include <limits>

namespace {

// Sets both the entries of the breakdown and the values the type filter accepts, so a new kind of
// commission has to be added here. Otherwise it would count in the wallet but be missing from the
// breakdown.
const QStringList commissionTypes{QStringLiteral("setup_fee"), QStringLiteral("sms"), QStringLiteral("sender_id")};

// A commission past its hold is no longer pending.
QString currentStatus(const DemoCommission& c, const QDateTime& now)
{
    // A hold that ends exactly now is over: with availableAt at 12:00:00 the answer is pending at
    // 11:59:59 and available at 12:00:00. A stored status other than pending is returned
    // unchanged.
    if (c.status == QLatin1String("pending") && c.availableAt <= now)
        return QStringLiteral("available");
    return c.status;
}

QJsonObject packageRate(const char* name, double smsRate, double setupFee, double sms, double senderId)
{
    return QJsonObject{{QStringLiteral("package"), QLatin1String(name)},
                       {QStringLiteral("sms_rate"), smsRate},
                       {QStringLiteral("setup_fee"), setupFee},
                       {QStringLiteral("sms"), sms},
                       {QStringLiteral("sender_id"), senderId}};
}

PortalReply summary(PortalState& state, const PortalCall&)
{
    QJsonObject breakdown;
    // Every type gets an entry, with a total and count of zero when it has no commissions.
    for (const QString& type : commissionTypes) {
        double total = 0;
        qint64 count = 0;
        for (const DemoCommission& c : state.commissions) {
            // Pending commissions count here and reversed ones do not, the same choice as
            // totalEarned in the wallet.
            if (c.type == type && c.status != QLatin1String("reversed")) {
                total += c.amount;
                ++count;
            }
        }
        breakdown.insert(type, QJsonObject{{QStringLiteral("total"), moneyText(total)}, {QStringLiteral("count"), count}});
    }
    const qint64 successful = std::count_if(state.referred.begin(), state.referred.end(),
                                            [](const DemoReferred& r) { return r.status == QLatin1String("active"); });
    const DemoWallet wallet = state.referralWallet();
    // A default QJsonValue is sent as null, so the account's own three rates are null while custom
    // is false, and the figures are in by_package.
    return PortalReply::json(QJsonObject{
        {QStringLiteral("referral_code"), state.referralCode},
        {QStringLiteral("referral_url"), QStringLiteral("https://www.pellixsms.example/register?ref=") + state.referralCode},
        {QStringLiteral("enabled"), true},
        {QStringLiteral("program_enabled"), true},
        {QStringLiteral("rates"), QJsonObject{
            {QStringLiteral("custom"), false},
            {QStringLiteral("setup_fee"), QJsonValue()},
            {QStringLiteral("sms"), QJsonValue()},
            {QStringLiteral("sender_id"), QJsonValue()},
            {QStringLiteral("by_package"), QJsonArray{packageRate("Starter", 0.95, 10, 2, 5),
                                                      packageRate("Business", 0.85, 12, 3, 7.5),
                                                      packageRate("Enterprise", 0.72, 15, 4, 10)}},
        }},
        {QStringLiteral("my_package"), state.account.packageName},
        {QStringLiteral("stats"), QJsonObject{{QStringLiteral("referred"), state.referred.size()},
                                              {QStringLiteral("successful"), successful}}},
        {QStringLiteral("wallet"), QJsonObject{{QStringLiteral("pending"), moneyText(wallet.pending)},
                                               {QStringLiteral("available"), moneyText(wallet.available)},
                                               {QStringLiteral("total_earned"), moneyText(wallet.totalEarned)},
                                               {QStringLiteral("total_transferred"), moneyText(wallet.totalTransferred)}}},
        {QStringLiteral("breakdown"), breakdown},
        {QStringLiteral("hold_days"), state.referralHoldDays},
        {QStringLiteral("min_transfer_amount"), moneyText(state.minTransferAmount)},
        {QStringLiteral("sms_balance"), moneyText(state.balance)},
    });
}

PortalReply commissions(PortalState& state, const PortalCall& call)
{
    const std::optional<int> pageArg = call.request.queryInt(QStringLiteral("page"), 1, 1, std::numeric_limits<int>::max());
    if (!pageArg)
        return PortalReply::invalidField(QStringLiteral("page"), QStringLiteral("The page must be at least 1."));
    const int page = *pageArg;
    const QString type = call.request.queryValue(QStringLiteral("type"));
    // A type that is present must be one of the list, so an empty one is refused too; leaving it
    // out means all types.
    if (call.request.query.hasQueryItem(QStringLiteral("type")) && !commissionTypes.contains(type))
        return PortalReply::invalidField(QStringLiteral("type"), QStringLiteral("The selected type is invalid."));

    // Pointers avoid copying the records, and they stay valid because nothing here adds or removes
    // commissions.
    QList<const DemoCommission*> rows;
    for (const DemoCommission& c : state.commissions) {
        if (type.isEmpty() || c.type == type)
            rows.append(&c);
    }
    const int perPage = ReferralEndpoints::commissionsPerPage;
    // Rounds up: with 20 rows per page, 45 rows give (45 + 19) / 20 = 3 pages. An empty list still
    // counts as one page.
    const int lastPage = std::max<int>(1, int((rows.size() + perPage - 1) / perPage));
    // Taken once, so that all rows of the page are judged at the same moment.
    const QDateTime now = state.now();
    QJsonArray data;
    // The page may be as large as an int can hold, so the product is worked out in qsizetype,
    // which is wider on 64-bit systems. With 20 rows per page, page 3 starts at index 40; a page
    // past the end gives empty data, not an error.
    for (qsizetype i = qsizetype(page - 1) * perPage; i < rows.size() && i < qsizetype(page) * perPage; ++i) {
        const DemoCommission& c = *rows.at(i);
        const QString status = currentStatus(c, now);
        data.append(QJsonObject{
            {QStringLiteral("id"), c.id},
            {QStringLiteral("date"), dateValue(c.date)},
            {QStringLiteral("type"), c.type},
            {QStringLiteral("customer"), c.customer},
            {QStringLiteral("transaction_amount"), moneyText(c.transactionAmount)},
            {QStringLiteral("rate"), c.rate},
            {QStringLiteral("amount"), moneyText(c.amount)},
            {QStringLiteral("status"), status},
            {QStringLiteral("available_at"), status == QLatin1String("pending") ? dateValue(c.availableAt) : QJsonValue()},
        });
    }
    return PortalReply::json(QJsonObject{{QStringLiteral("data"), data},
                                         {QStringLiteral("current_page"), page},
                                         {QStringLiteral("last_page"), lastPage}});
}

PortalReply referred(PortalState& state, const PortalCall&)
{
    QJsonArray data;
    for (const DemoReferred& r : state.referred) {
        data.append(QJsonObject{{QStringLiteral("company_name"), r.companyName},
                                {QStringLiteral("status"), r.status},
                                {QStringLiteral("package"), r.packageName},
                                {QStringLiteral("joined"), dateValue(r.joined)},
                                {QStringLiteral("earned"), moneyText(r.earned)}});
    }
    return PortalReply::json(QJsonObject{{QStringLiteral("data"), data}});
}

PortalReply transfers(PortalState& state, const PortalCall&)
{
    QJsonArray data;
    for (const DemoTransfer& t : state.transfers) {
        data.append(QJsonObject{{QStringLiteral("id"), t.id},
                                {QStringLiteral("amount"), moneyText(t.amount)},
                                {QStringLiteral("sms_balance_before"), moneyText(t.balanceBefore)},
                                {QStringLiteral("sms_balance_after"), moneyText(t.balanceAfter)},
                                {QStringLiteral("created_at"), dateValue(t.createdAt)}});
    }
    return PortalReply::json(QJsonObject{{QStringLiteral("data"), data}});
}

PortalReply transfer(PortalState& state, const PortalCall& call)
{
    // The amount has to be a JSON string. A JSON number reads as empty here and gets the reply
    // that the field is required.
    const QString text = call.request.jsonObject().value(QLatin1String("amount")).toString();
    double amount = 0;
    if (text.isEmpty())
        return PortalReply::invalidField(QStringLiteral("amount"), QStringLiteral("The amount field is required."));
    if (!parseAmount(text, &amount))
        return PortalReply::invalidField(QStringLiteral("amount"), QStringLiteral("The amount must be a number."));
    if (amount < state.minTransferAmount) {
        return PortalReply::invalidField(QStringLiteral("amount"), QStringLiteral("The amount must be at least LKR %1.")
                                                                       .arg(state.minTransferAmount, 0, 'f', 2));
    }
    // This is what earlier transfers have left. Pending commissions are not in it, so they cannot
    // be moved before their hold ends.
    const double available = state.referralWallet().available;
    if (amount > available) {
        return PortalReply::invalidField(QStringLiteral("amount"),
                                         QStringLiteral("The amount may not exceed your available earnings of LKR %1.")
                                             .arg(available, 0, 'f', 2));
    }
    DemoTransfer t;
    t.id = PortalState::nextId(state.transfers);
    t.amount = roundMoney(amount);
    // The balance is read before and after creditBalance(), so the order of these steps matters: a
    // transfer of 500 onto 120.50 is stored as 120.50 and 620.50.
    t.balanceBefore = state.balance;
    // Also writes the transaction, whose reference, such as TRF-7 for transfer 7, ties the two
    // records together.
    state.creditBalance(t.amount, QStringLiteral("Referral earnings transfer"), QStringLiteral("REF"),
                        QStringLiteral("TRF-%1").arg(t.id));
    t.balanceAfter = state.balance;
    t.createdAt = state.now();
    state.transfers.prepend(t);
    // referralWallet() subtracts this total, not the list of transfers, so it has to grow with
    // each one. Otherwise the same earnings could be moved again; after 500 of 800, 300 remain.
    state.referralTransferred = roundMoney(state.referralTransferred + t.amount);
    return PortalReply::json(QJsonObject{
        {QStringLiteral("message"), QStringLiteral("LKR %1 was added to your SMS balance.").arg(t.amount, 0, 'f', 2)},
        {QStringLiteral("sms_balance"), moneyText(state.balance)},
    });
}

} // namespace

void ReferralEndpoints::addRoutes(PortalRouter& router)
{
    router.add({
        {"GET", "referral", PortalAccess::Account, summary},
        {"GET", "referral/commissions", PortalAccess::Account, commissions},
        {"GET", "referral/referred", PortalAccess::Account, referred},
        {"GET", "referral/transfers", PortalAccess::Account, transfers},
        {"POST", "referral/transfer", PortalAccess::Account, transfer},
    });
}
