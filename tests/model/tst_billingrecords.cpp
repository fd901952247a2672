/*
 * Checks the billing side: the balance page with its transactions, recharge packages, the online
 * checkout, the status of a recharge and the bank transfer details. Decoding rules come first,
 * with the row tag naming the sample in billing.json and a function pointer choosing the record
 * type. After that come the values read from samples, and the methods that derive something from a
 * record: the blocked message, a transaction's date and search text, and the redirect address. The
 * default locale set at the start is shared by all tests in the process.
 */
#include "model/BillingRecords.h"
#include "RecordFixtures.h"

#include <QRegularExpression>

static const QString file = QStringLiteral("billing.json");

class TestBillingRecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. Without it the date in searchText would
    // follow the machine's settings, and the expected "may 1, 2024, 10:20 am" would match on some
    // machines only.
    void initTestCase()
    {
        // The search text holds the date as the user's locale writes it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void outcomes_data()
    {
        QTest::addColumn<DecodeCheck>("decode");
        QTest::addColumn<bool>("ok");
        QTest::newRow("billing/full") << &decodes<BillingInfo> << true;
        QTest::newRow("billing/empty") << &decodes<BillingInfo> << true;
        // The balance record is lenient about the kinds of its values, but the reply itself must
        // be an object, as the null row below shows.
        QTest::newRow("billing/wrong kinds") << &decodes<BillingInfo> << true;
        QTest::newRow("billing/null") << &decodes<BillingInfo> << false;
        QTest::newRow("packages/list") << &decodes<RechargePackages> << true;
        QTest::newRow("packages/fraction") << &decodes<RechargePackages> << false;
        QTest::newRow("packages/missing") << &decodes<RechargePackages> << false;
        QTest::newRow("checkout/full") << &decodes<RechargeCheckout> << true;
        // Within one record the keys differ in strictness: a sandbox flag of the wrong kind is
        // tolerated, while missing or misshapen fields or a missing address fail the checkout.
        QTest::newRow("checkout/sandbox text") << &decodes<RechargeCheckout> << true;
        QTest::newRow("checkout/no fields") << &decodes<RechargeCheckout> << false;
        QTest::newRow("checkout/fields array") << &decodes<RechargeCheckout> << false;
        QTest::newRow("checkout/no url") << &decodes<RechargeCheckout> << false;
        QTest::newRow("status/paid") << &decodes<RechargeStatus> << true;
        // An order that is not known is a good answer, not a failure; the found key is what the
        // record can't do without.
        QTest::newRow("status/unknown order") << &decodes<RechargeStatus> << true;
        QTest::newRow("status/no found") << &decodes<RechargeStatus> << false;
        QTest::newRow("status/found as text") << &decodes<RechargeStatus> << false;
        QTest::newRow("status/status as number") << &decodes<RechargeStatus> << false;
        QTest::newRow("bank/full") << &decodes<RechargeBankInfo> << true;
        QTest::newRow("bank/minimal") << &decodes<RechargeBankInfo> << true;
        QTest::newRow("bank/no max") << &decodes<RechargeBankInfo> << false;
        // The account may be left out, as in "bank/minimal", but once present it has to be an
        // object.
        QTest::newRow("bank/account as text") << &decodes<RechargeBankInfo> << false;
        QTest::newRow("bank/max kb as text") << &decodes<RechargeBankInfo> << false;
        // Strictness reaches down into the list: one slip without its status fails the whole
        // record.
        QTest::newRow("bank/slip without status") << &decodes<RechargeBankInfo> << false;
        QTest::newRow("bank/recent not a list") << &decodes<RechargeBankInfo> << false;
    }
    void outcomes()
    {
        QFETCH(DecodeCheck, decode);
        QTEST(decode(file, QTest::currentDataTag()), "ok");
    }

    void billing()
    {
        const auto b = decodeFixture<BillingInfo>(file, "billing/full");
        QCOMPARE(b->balance, 1250.75);
        QCOMPARE(b->accountType, u"Prepaid"_qs);
        QCOMPARE(b->phone, u"94771234567"_qs);
        QCOMPARE(b->ratePerSms, 0.85);
        QCOMPARE(b->totalRecharged, 50000);
        // The second row has nothing usable in it and still stays in the list as a default row, so
        // the number of rows matches the reply.
        QCOMPARE(b->transactions,
                 (QList<BalanceTransactionRow>{
                     {12, u"INV-001"_qs, 2500, u"2024-05-01"_qs, 100, 2600, u"Card recharge"_qs, u"778899"_qs,
                      u"2024-05-01 10:20:30"_qs},
                     {}}));

        const auto wrong = decodeFixture<BillingInfo>(file, "billing/wrong kinds");
        QCOMPARE(wrong->balance, 0);  // an amount reads every value; true is 0
        // Texts of the wrong kind count as missing; true or a number is not turned into text.
        QVERIFY(!wrong->accountType && !wrong->status);
        QVERIFY(wrong->transactions.isEmpty());  // one row that is not an object
        const auto empty = decodeFixture<BillingInfo>(file, "billing/empty");
        QVERIFY(!empty->balance && !empty->phone && !empty->ratePerSms && empty->transactions.isEmpty());
    }

    void onlineRechargeBlockedMessage_data()
    {
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("suspended") << std::optional(u"suspended"_qs)
                                   << "This account is suspended and can't be recharged online. Please contact support.";
        // The comparison is exact, so a capital letter is enough to block the account. The message
        // shows the status as it was received.
        QTest::newRow("capital Active") << std::optional(u"Active"_qs)
                                        << "This account is Active and can't be recharged online. Please contact support.";
        QTest::newRow("active") << std::optional(u"active"_qs) << QString();
        // An empty status is treated like a missing one: neither blocks the recharge.
        QTest::newRow("empty") << std::optional(QString(u""_qs)) << QString();
        QTest::newRow("none") << std::optional<QString>() << QString();
    }
    void onlineRechargeBlockedMessage()
    {
        QFETCH(std::optional<QString>, status);
        QFETCH(QString, message);
        const auto text = BillingInfo{.status = status}.onlineRechargeBlockedMessage();
        QCOMPARE(text.value_or(QString()), message);
        // The line above can't tell a missing message from an empty one, because both compare
        // equal to QString(). This one makes sure that an account which is not blocked gets no
        // message at all.
        QCOMPARE(text.has_value(), !message.isEmpty());
    }

    void transactionDate_data()
    {
        QTest::addColumn<BalanceTransactionRow>("row");
        QTest::addColumn<QDateTime>("date");
        const QDateTime moment(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::LocalTime);
        const QDateTime midnight(QDate(2024, 5, 1), QTime(0, 0), Qt::LocalTime);
        // The two dates lie on different days, so the row proves that the creation time comes
        // first: May 1 is expected, not April 30.
        QTest::newRow("created") << BalanceTransactionRow{.paymentDate = u"2024-04-30"_qs, .createdAt = u"2024-05-01 10:20:30"_qs} << moment;
        // A creation text that can't be read is skipped, and the payment day takes its place as
        // midnight in local time.
        QTest::newRow("unreadable created, payment day")
            << BalanceTransactionRow{.paymentDate = u"2024-05-01"_qs, .createdAt = u"soon"_qs} << midnight;
        // The payment date is read as a bare day only. With a time behind it the text doesn't
        // match, and the row has no date.
        QTest::newRow("payment with a time") << BalanceTransactionRow{.paymentDate = u"2024-05-01 10:20:30"_qs} << QDateTime();
        QTest::newRow("no dates") << BalanceTransactionRow{} << QDateTime();
    }
    void transactionDate()
    {
        QFETCH(BalanceTransactionRow, row);
        // An invalid QDateTime stands for "no date", so the column can hold plain dates.
        QTEST(row.date().value_or(QDateTime()), "date");
    }

    void searchText_data()
    {
        QTest::addColumn<BalanceTransactionRow>("row");
        QTest::addColumn<QString>("text");
        // The amount is part of every text, even when the row has none; it is then written as
        // 0.00.
        QTest::newRow("no keys") << BalanceTransactionRow{} << "0.00";
        // Missing parts are left out together with their space, so nothing doubles up between the
        // invoice number, the amount and the description.
        QTest::newRow("no dates, no reference")
            << BalanceTransactionRow{.invoiceNumber = u"INV-001"_qs, .amount = 2500, .description = u"Card recharge"_qs}
            << "inv-001 2500.00 card recharge";
        // This row fixes the order: date, invoice number, amount, reference, description.
        // Everything is lower case, and the amount is rounded to two places without grouping, so
        // 1234.567 becomes 1234.57.
        QTest::newRow("every part")
            << BalanceTransactionRow{.invoiceNumber = u"INV-001"_qs, .amount = 1234.567, .description = u"Card"_qs,
                                     .referenceId = u"REF9"_qs, .createdAt = u"2024-05-01 10:20:30"_qs}
            << "may 1, 2024, 10:20 am inv-001 1234.57 ref9 card";
        // An empty text is not a missing one: it is joined like any other part, which leaves the
        // leading space before -5.00.
        QTest::newRow("empty texts stay") << BalanceTransactionRow{.invoiceNumber = u""_qs, .amount = -5} << " -5.00";
    }
    void searchText()
    {
        QFETCH(BalanceTransactionRow, row);
        // Newer locale data puts a narrow no-break space before "AM".
        QTEST(row.searchText().replace(QChar(0x202F), u' '), "text");
    }

    void checkoutFields()
    {
        const auto c = decodeFixture<RechargeCheckout>(file, "checkout/full");
        QCOMPARE(c->checkoutUrl, u"https://sandbox.payhere.example/pay/checkout");
        QCOMPARE(c->sandbox, true);
        QMap<QString, QString> fields;
        // The values are wrapped in FlexibleString; unwrapping them into a plain map lets the
        // comparison below use ordinary texts.
        for (auto it = c->fields.cbegin(); it != c->fields.cend(); ++it)
            fields.insert(it.key(), it.value().value);
        // Names normalised to snake_case; values as texts (the poll follows order 42).
        QCOMPARE(fields, (QMap<QString, QString>{{u"merchant_id"_qs, u"1221149"_qs}, {u"order_id"_qs, u"42"_qs},
                                                {u"amount"_qs, u"2500.00"_qs}, {u"currency"_qs, u"LKR"_qs},
                                                {u"first_name"_qs, u"Nimal"_qs}, {u"recurring"_qs, u"0"_qs},
                                                {u"note"_qs, QString()}}));
        QVERIFY(!decodeFixture<RechargeCheckout>(file, "checkout/sandbox text")->sandbox);
        // When both spellings of a key arrive they end up as a single entry, and its value here is
        // "snake".
        QCOMPARE(decodeFixture<RechargeCheckout>(file, "checkout/both spellings")->fields,
                 (QMap<QString, FlexibleString>{{u"order_id"_qs, {u"snake"_qs}}}));
    }

    void redirectURL()
    {
        // The values are chosen to be awkward: the address has its own query, and the street has
        // quotes, a slash, a comma, a tilde, spaces and Sinhala letters. They pass through JSON
        // escaping first and percent encoding second.
        const RechargeCheckout checkout{
            .checkoutUrl = u"https://pay.example/checkout?x=1&y=2"_qs,
            .fields = {{u"order_id"_qs, {u"42"_qs}}, {u"first_name"_qs, {u"Nimal Perera"_qs}},
                       {u"address"_qs, {u"No. 5/1, \"Lake\" Rd ~ ශ්‍රී"_qs}}}};
        const auto url = checkout.redirectURL();
        QVERIFY(url && url->isValid());
        QCOMPARE(url->scheme(), u"https");
        QCOMPARE(url->path(), u"/payhere-redirect.html");
        // The order's details travel in the fragment, which browsers don't send to the server. The
        // "?x=1&y=2" of the checkout address must stay inside that data and not become the query
        // of this URL.
        QVERIFY(!url->hasQuery());

        // Percent-encoded UTF-8; QUrl shows the four unreserved marks as they are.
        const QString fragment = url->fragment(QUrl::FullyEncoded);
        QVERIFY2(QRegularExpression(u"^[A-Za-z0-9%._~-]+$"_qs).match(fragment).hasMatch(), qPrintable(fragment));
        QVERIFY(fragment.contains(u"Nimal%20Perera"));
        // The letter is U+0DC1, whose UTF-8 bytes are E0 B7 81.
        QVERIFY(fragment.contains(u"%E0%B7%81"));  // the Sinhala letter, byte by byte
        // The JSON is compact; indented output would put a line break, %0A, right after the brace.
        QVERIFY(fragment.startsWith(u"%7B%22"));   // {"

        // Undoing the encoding and parsing the JSON proves that nothing was lost. The fragment
        // holds only ASCII after the pattern check above, so toLatin1() drops nothing, and
        // comparing objects ignores the order of the keys.
        const QJsonDocument sent = QJsonDocument::fromJson(QByteArray::fromPercentEncoding(fragment.toLatin1()));
        QCOMPARE(sent.object(),
                 (QJsonObject{{u"checkout_url"_qs, checkout.checkoutUrl},
                              {u"fields"_qs, QJsonObject{{u"order_id"_qs, u"42"_qs},
                                                         {u"first_name"_qs, u"Nimal Perera"_qs},
                                                         {u"address"_qs, u"No. 5/1, \"Lake\" Rd ~ ශ්‍රී"_qs}}}}));
    }

    void rechargeStatus()
    {
        const auto s = decodeFixture<RechargeStatus>(file, "status/paid");
        QCOMPARE(s->found, true);
        QCOMPARE(s->invoiceNumber, u"INV-0042"_qs);
        QCOMPARE(s->status, u"paid"_qs);
        QCOMPARE(s->amount, 2500);
        QCOMPARE(s->balanceAfter, 3750.75);
        // The gateway's code is held as text, while the amounts beside it are numbers.
        QCOMPARE(s->gatewayStatusCode, u"2"_qs);
        QCOMPARE(s->gatewayStatusMessage, u"Successfully completed"_qs);
        const auto unknown = decodeFixture<RechargeStatus>(file, "status/unknown order");
        QVERIFY(!unknown->found && !unknown->status && !unknown->amount && !unknown->gatewayStatusCode);
    }

    void bankInfo()
    {
        const auto b = decodeFixture<RechargeBankInfo>(file, "bank/full");
        QCOMPARE(b->bankAccount->bankName, u"Commercial Bank"_qs);
        QCOMPARE(b->bankAccount->accountNumber, u"1000123456"_qs);
        QCOMPARE(b->slipRules->mimes, (QStringList{u"jpg"_qs, u"png"_qs, u"pdf"_qs}));
        QCOMPARE(b->slipRules->maxKb, 5120);
        QCOMPARE(b->minAmount, 1000);
        QCOMPARE(b->maxAmount, 500000);
        QCOMPARE(b->recent->size(), 1);
        const RechargeBankInfo::RecentSlip& slip = b->recent->at(0);
        QCOMPARE(slip.id, 4);
        QCOMPARE(slip.invoiceNumber, u"BR-004"_qs);
        QCOMPARE(slip.amount, 5000);
        QCOMPARE(slip.status, u"pending");
        QCOMPARE(slip.uploadedAt, u"2024-05-02 08:00:00"_qs);
        // A slip without a review note is complete; its status is not optional in the same way.
        QVERIFY(!slip.reviewNote);

        const auto minimal = decodeFixture<RechargeBankInfo>(file, "bank/minimal");
        // Sections that are absent stay empty, so callers must test each one before reading it.
        QVERIFY(!minimal->bankAccount && !minimal->slipRules && !minimal->recent);
    }
};

QTEST_GUILESS_MAIN(TestBillingRecords)
#include "tst_billingrecords.moc"
