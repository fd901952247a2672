// The state words of the demo portal's sample data are the portal's own: the
// application compares them exactly, so a word of another case or language
// shows a grey badge, a zero count or the wrong branch. Each family shows
// every word it has a sample of.
#include "model/AnalyticsRecords.h"
#include "model/BillingRecords.h"
#include "model/ContactRecords.h"
#include "model/MessagingRecords.h"
#include "model/ReferralRecords.h"
#include "model/SenderIdRecords.h"
#include "model/SubUserRecords.h"
#include "support/EndpointFamilyTest.h"
#include "support/ReplyChecks.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Words = QSet<QString>;
// The words of one reply; an empty set when the request failed.
using WordsOf = Words (*)(APIClient& api);

// Waits for the reply, so the test can read top to bottom without coroutines. A failed request is
// logged with its path and becomes nullopt. The callers then carry on with an empty list, and the
// warning tells a failed request from a family that merely lacks a word.
template<class T>
std::optional<T> get(APIClient& api, const QString& path, const StringMap& query = {})
{
    APIResult<T> result = QCoro::waitFor(api.request<T>(path, "GET", query));
    if (!result)
        qWarning().noquote() << path << describe(result.error());
    return result ? std::optional<T>(std::move(*result)) : std::nullopt;
}

// For replies that may legitimately hold no value. The outer optional is empty when the request
// failed, the inner one when the reply decoded to nothing; both come back as nullopt, so callers
// test only once.
template<class T>
std::optional<T> getOptional(APIClient& api, const QString& path, const StringMap& query = {})
{
    const std::optional<std::optional<T>> result = get<std::optional<T>>(api, path, query);
    return result ? *result : std::nullopt;
}

// A record without its word adds "(none)". No row expects that, so a missing word fails the
// comparison instead of going unnoticed.
void add(Words& words, const std::optional<QString>& word)
{
    words.insert(word.value_or(u"(none)"_s));
}

Words scheduleWords(APIClient& api)
{
    Words words;
    // value_or() returns the list by value, which keeps it alive for the whole loop after the
    // temporary optional is gone. A reference into that optional would dangle.
    for (const ScheduledSMS& s : get<QList<ScheduledSMS>>(api, u"schedule"_s).value_or(QList<ScheduledSMS>{}))
        add(words, s.status);
    return words;
}

Words accountTypeWords(APIClient& api)
{
    Words words;
    // Two replies carry the account type. As the row expects a single word, they must also agree:
    // "prepaid" in one and "Prepaid" in the other would give a set of two.
    if (const auto billing = getOptional<BillingInfo>(api, u"billing"_s))
        add(words, billing->accountType);
    if (const auto analytics = get<AnalyticsOverview>(api, u"analytics/overview"_s, {{u"days"_s, u"30"_s}}))
        add(words, analytics->finance.accountType);
    return words;
}

Words accountStatusWords(APIClient& api)
{
    Words words;
    if (const auto billing = getOptional<BillingInfo>(api, u"billing"_s))
        add(words, billing->status);
    return words;
}

Words groupWords(APIClient& api)
{
    Words words;
    for (const ContactGroup& g : get<QList<ContactGroup>>(api, u"contact-groups"_s).value_or(QList<ContactGroup>{}))
        add(words, g.status);
    return words;
}

QList<SenderIdItem> senderIds(APIClient& api)
{
    return getOptional<QList<SenderIdItem>>(api, u"sender-ids"_s).value_or(QList<SenderIdItem>{});
}

Words senderIdWords(APIClient& api)
{
    Words words;
    for (const SenderIdItem& s : senderIds(api))
        add(words, s.status);
    return words;
}

Words invoiceWords(APIClient& api)
{
    Words words;
    for (const SenderIdItem& s : senderIds(api)) {
        // A sender ID without an invoice is skipped rather than counted as "(none)", since having
        // no invoice is not a missing word.
        if (s.invoice)
            add(words, s.invoice->status);
    }
    return words;
}

Words invoiceSlipWords(APIClient& api)
{
    Words words;
    for (const SenderIdItem& s : senderIds(api)) {
        if (!s.invoice)
            continue;
        // The slip is read from the invoice's own payment reply, so this costs one request per
        // invoice. An invoice without a slip adds nothing.
        const auto info = get<InvoicePaymentInfo>(api, u"sender-id-fees/invoices/"_s + QString::number(s.invoice->id));
        if (info && info->slip)
            add(words, info->slip->status);
    }
    return words;
}

Words bankSlipWords(APIClient& api)
{
    Words words;
    if (const auto bank = getOptional<RechargeBankInfo>(api, u"billing/recharge/bank"_s)) {
        for (const RechargeBankInfo::RecentSlip& slip : bank->recent.value_or(QList<RechargeBankInfo::RecentSlip>{}))
            words.insert(slip.status);
    }
    return words;
}

Words subUserWords(APIClient& api)
{
    Words words;
    for (const SystemUser& u : get<QList<SystemUser>>(api, u"system-users"_s).value_or(QList<SystemUser>{}))
        words.insert(u.status);
    return words;
}

Words commissionWords(APIClient& api)
{
    Words words;
    // Pages count from 1, and each reply says which page is the last: with lastPage 3 the loop
    // asks for 1, 2 and 3. A lastPage of 0 still ends after the first page.
    for (int page = 1;; ++page) {
        const auto commissions =
            getOptional<ReferralCommissionPage>(api, u"referral/commissions"_s, {{u"page"_s, QString::number(page)}});
        // A failure on a later page drops the words gathered so far, so a partial read cannot pass
        // for the whole family.
        if (!commissions)
            return {};
        for (const ReferralCommission& c : commissions->data)
            words.insert(c.status);
        if (page >= commissions->lastPage)
            return words;
    }
}

Words referredWords(APIClient& api)
{
    Words words;
    if (const auto referred = getOptional<ReferredCustomersResponse>(api, u"referral/referred"_s)) {
        for (const ReferredCustomer& r : referred->data)
            add(words, r.status);
    }
    return words;
}

} // namespace

// Lets QTest carry the function pointer in a data column. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(WordsOf)

class tst_demowords : public EndpointFamilyTest
{
    Q_OBJECT

private slots:
    void wordsOfTheSampleData_data();
    void wordsOfTheSampleData();
};

// Each row pairs a reader with its exact set. Order and repeats do not matter, but a word too many
// fails just like a word too few, so new sample words must be added here.
void tst_demowords::wordsOfTheSampleData_data()
{
    QTest::addColumn<WordsOf>("wordsOf");
    QTest::addColumn<Words>("expected");

    QTest::newRow("scheduled SMS") << &scheduleWords
                                   << Words{u"Scheduled"_s, u"Processing"_s, u"Sent"_s, u"Partially Sent"_s, u"Failed"_s};
    QTest::newRow("account type") << &accountTypeWords << Words{u"prepaid"_s};
    QTest::newRow("account status") << &accountStatusWords << Words{u"active"_s};
    QTest::newRow("contact groups") << &groupWords << Words{u"Active"_s};
    QTest::newRow("sender IDs") << &senderIdWords
                                << Words{u"active"_s, u"pending"_s, u"suspended"_s, u"rejected"_s};
    // Anything but "paid" and "cancelled" is due.
    QTest::newRow("fee invoices") << &invoiceWords << Words{u"paid"_s, u"cancelled"_s, u"unpaid"_s};
    QTest::newRow("invoice slips") << &invoiceSlipWords << Words{u"pending"_s};
    QTest::newRow("bank slips") << &bankSlipWords << Words{u"pending"_s, u"approved"_s, u"rejected"_s};
    QTest::newRow("sub-users") << &subUserWords << Words{u"Active"_s, u"Deactivated"_s};
    QTest::newRow("commissions") << &commissionWords << Words{u"pending"_s, u"available"_s, u"reversed"_s};
    QTest::newRow("referred customers") << &referredWords << Words{u"active"_s, u"pending"_s};
}

void tst_demowords::wordsOfTheSampleData()
{
    QFETCH(WordsOf, wordsOf);
    QFETCH(Words, expected);
    QCOMPARE(wordsOf(portal().api()), expected);
}

QTEST_GUILESS_MAIN(tst_demowords)
#include "tst_demowords.moc"
