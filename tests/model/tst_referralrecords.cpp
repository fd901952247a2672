/*
 * Checks how the replies of the referral programme decode: which samples are accepted or refused,
 * and what the accepted ones hold. Samples are looked up by name in one JSON file, except those
 * for the success flag of a transfer, which are written inline. The outcome table covers
 * acceptance for each kind of reply, and the later slots decode some of the same samples again to
 * compare their fields. The commission types used as filters are checked apart, as plain text
 * values.
 */
#include "model/ReferralRecords.h"
#include "RecordFixtures.h"

static const QString file = QStringLiteral("referral.json");

class TestReferralRecords : public QObject
{
    Q_OBJECT

private slots:
    // A row's name is also the name of its sample in the JSON file, since outcomes() passes the
    // current tag to the decoder. Renaming a row therefore means renaming the sample. The first
    // column is a function pointer, one instance of decodes for each record type.
    void outcomes_data()
    {
        QTest::addColumn<DecodeCheck>("decode");
        QTest::addColumn<bool>("ok");
        QTest::newRow("summary/full") << &decodes<ReferralSummary> << true;
        QTest::newRow("summary/minimal") << &decodes<ReferralSummary> << true;
        // The null sample is read as an optional summary, so having no summary at all is an
        // accepted reply.
        QTest::newRow("summary/null") << &decodes<std::optional<ReferralSummary>> << true;
        // Hold days are required. The minimal sample above shows what may be left out: the code,
        // the link, the package and the rates.
        QTest::newRow("summary/no hold days") << &decodes<ReferralSummary> << false;
        // This flag must not come as text, whereas the success flag of a transfer may.
        QTest::newRow("summary/program enabled as text") << &decodes<ReferralSummary> << false;
        QTest::newRow("summary/package rate without name") << &decodes<ReferralSummary> << false;
        QTest::newRow("summary/wallet without pending") << &decodes<ReferralSummary> << false;
        QTest::newRow("commissions/page") << &decodes<ReferralCommissionPage> << true;
        QTest::newRow("commissions/numeric customer") << &decodes<ReferralCommissionPage> << false;
        QTest::newRow("commissions/no last page") << &decodes<ReferralCommissionPage> << false;
        QTest::newRow("referred/two") << &decodes<ReferredCustomersResponse> << true;
        QTest::newRow("referred/without earned") << &decodes<ReferredCustomersResponse> << false;
        QTest::newRow("transfers/one") << &decodes<ReferralTransferPage> << true;
        QTest::newRow("transfers/no data") << &decodes<ReferralTransferPage> << false;
        QTest::newRow("transfer/done") << &decodes<ReferralTransferResponse> << true;
        // Nothing in a transfer reply is required, but a message of the wrong type still fails it.
        QTest::newRow("transfer/empty") << &decodes<ReferralTransferResponse> << true;
        QTest::newRow("transfer/null balance") << &decodes<ReferralTransferResponse> << true;
        QTest::newRow("transfer/message number") << &decodes<ReferralTransferResponse> << false;
        // A refused transfer still decodes. The refusal is in the success flag, so a caller has to
        // look at that and not only at whether decoding worked.
        QTest::newRow("transfer/refused") << &decodes<ReferralTransferResponse> << true;
        QTest::newRow("transfer/success text") << &decodes<ReferralTransferResponse> << true;
    }
    void outcomes()
    {
        QFETCH(DecodeCheck, decode);
        QTEST(decode(file, QTest::currentDataTag()), "ok");
    }

    // The full sample fills nearly every field, and the minimal one shows which fields then stay
    // unset.
    void summary()
    {
        const auto s = decodeFixture<ReferralSummary>(file, "summary/full");
        QCOMPARE(s->referralCode, u"NIMAL10"_qs);
        QCOMPARE(s->referralUrl, u"https://www.pellixsms.example/r/NIMAL10"_qs);
        QVERIFY(s->enabled && s->programEnabled);
        QCOMPARE(s->rates.custom, true);
        QCOMPARE(s->rates.setupFee, 10);
        QCOMPARE(s->rates.sms, 5);
        // The sample has custom rates but none for sender IDs. A missing rate stays unset, which
        // is different from a rate of 0.
        QVERIFY(!s->rates.senderId);
        // The braces fill the members in the order they are declared, so reordering the struct
        // changes what this compares.
        QCOMPARE(s->rates.byPackage,
                 (QList<ReferralRates::PackageRate>{{u"Gold"_qs, 0.8, 10, 5, 7.5}}));
        QCOMPARE(s->myPackage, u"Gold"_qs);
        QCOMPARE(s->stats.referred, 4);
        QCOMPARE(s->stats.successful, 3);
        // The sample adds up: 150 pending, 820.5 available and 1000 transferred make the 1970.5
        // earned. Each figure is compared on its own, so two swapped fields would show.
        QCOMPARE(s->wallet.pending, 150);
        QCOMPARE(s->wallet.available, 820.5);
        QCOMPARE(s->wallet.totalEarned, 1970.5);
        QCOMPARE(s->wallet.totalTransferred, 1000);
        QCOMPARE(s->breakdown.setupFee.total, 500);
        QCOMPARE(s->breakdown.sms.total, 1220.5);
        QCOMPARE(s->breakdown.sms.count, 31);
        QCOMPARE(s->breakdown.senderId.count, 1);
        QCOMPARE(s->holdDays, 14);
        QCOMPARE(s->minTransferAmount, 500);
        QCOMPARE(s->smsBalance, 1250.75);

        const auto minimal = decodeFixture<ReferralSummary>(file, "summary/minimal");
        QVERIFY(!minimal->referralCode && !minimal->referralUrl && !minimal->myPackage);
        // The rates object can be reached here too; only its members are unset, so callers test
        // each member.
        QVERIFY(!minimal->rates.setupFee && !minimal->rates.sms && !minimal->rates.byPackage);
    }

    // The link goes straight after the fixed sentence. The minimal summary has no link and gives
    // the sentence alone, its closing space included.
    void shareMessage()
    {
        QCOMPARE(decodeFixture<ReferralSummary>(file, "summary/full")->shareMessage(),
                 u"Send bulk SMS, OTP and alerts across Sri Lanka with PellixSMS. Sign up with my link: "
                 "https://www.pellixsms.example/r/NIMAL10");
        QCOMPARE(decodeFixture<ReferralSummary>(file, "summary/minimal")->shareMessage(),
                 u"Send bulk SMS, OTP and alerts across Sri Lanka with PellixSMS. Sign up with my link: ");
    }

    void commissions()
    {
        const auto page = decodeFixture<ReferralCommissionPage>(file, "commissions/page");
        QCOMPARE(page->currentPage, 2);
        QCOMPARE(page->lastPage, 7);
        QCOMPARE(page->data.size(), 2);
        // The reference points into page, which has to outlive it.
        const ReferralCommission& c = page->data.at(0);
        QCOMPARE(c.id, 31);
        QCOMPARE(c.date, u"2024-05-01 10:20:30"_qs);
        QCOMPARE(c.type, u"sms");
        QCOMPARE(c.customer, u"Lanka Traders"_qs);
        // The rate is a percentage: 5 percent of 100 gives the amount of 5.
        QCOMPARE(c.transactionAmount, 100);
        QCOMPARE(c.rate, 5);
        QCOMPARE(c.amount, 5);
        QCOMPARE(c.status, u"pending");
        // The commission becomes available 14 days after its date, the same span as the hold days
        // in the full summary. Both times are kept as the text that was sent.
        QCOMPARE(c.availableAt, u"2024-05-15 10:20:30"_qs);
        // Another type is kept as sent and maps to no filter.
        QCOMPARE(page->data.at(1).type, u"refund");
        QVERIFY(!ReferralCommissionType::fromRawValue(page->data.at(1).type));

        // The empty page reads as page 1 of 1, not 0 of 0, so its page numbers stay in range when
        // there are no rows.
        const ReferralCommissionPage& empty = ReferralCommissionPage::empty();
        QVERIFY(empty.data.isEmpty());
        QCOMPARE(empty.currentPage, 1);
        QCOMPARE(empty.lastPage, 1);
    }

    // The match is exact and minds case: sms is a type, while SMS and Sms are none.
    void commissionTypes_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("type");  // -1: none
        QTest::newRow("setup_fee") << "setup_fee" << int(ReferralCommissionType::SetupFee);
        QTest::newRow("sms") << "sms" << int(ReferralCommissionType::Sms);
        QTest::newRow("sender_id") << "sender_id" << int(ReferralCommissionType::SenderId);
        QTest::newRow("SMS") << "SMS" << -1;
        QTest::newRow("Sms") << "Sms" << -1;
        QTest::newRow("refund") << "refund" << -1;
    }
    void commissionTypes()
    {
        QFETCH(QString, raw);
        QFETCH(int, type);
        const auto found = ReferralCommissionType::fromRawValue(raw);
        // An optional is flattened to an int so that one column can say both which type was found
        // and that none was.
        QCOMPARE(found ? int(found->value()) : -1, type);
        // A type that was found must give back the text it came from, which keeps the two
        // directions of the mapping in step.
        if (found)
            QCOMPARE(found->rawValue(), raw);
    }

    void commissionTypesInFilterOrder()
    {
        // Comparing lists compares their order too, so moving a case fails here.
        QCOMPARE(ReferralCommissionType::allCases(),
                 (QList<ReferralCommissionType>{ReferralCommissionType::SetupFee, ReferralCommissionType::Sms,
                                                ReferralCommissionType::SenderId}));
    }

    void customersAndTransfers()
    {
        // The second customer equals a default-made one. A record with nothing filled in keeps its
        // place in the list and is not dropped.
        QCOMPARE(decodeFixture<ReferredCustomersResponse>(file, "referred/two")->data,
                 (QList<ReferredCustomer>{{u"Lanka Traders"_qs, u"active"_qs, u"Silver"_qs, u"2024-03-02"_qs, 320}, {}}));

        const auto transfers = decodeFixture<ReferralTransferPage>(file, "transfers/one");
        QCOMPARE(transfers->data.size(), 1);
        const ReferralTransfer& t = transfers->data.at(0);
        QCOMPARE(t.id, 5);
        QCOMPARE(t.amount, 500);
        // Before plus amount gives after: 750.75 + 500 = 1250.75, which is also the balance in the
        // finished transfer below.
        QCOMPARE(t.smsBalanceBefore, 750.75);
        QCOMPARE(t.smsBalanceAfter, 1250.75);
        QCOMPARE(t.createdAt, u"2024-05-03 12:00:00"_qs);

        const auto done = decodeFixture<ReferralTransferResponse>(file, "transfer/done");
        QCOMPARE(done->message, u"Moved LKR 500.00 to your SMS balance."_qs);
        QCOMPARE(done->smsBalance, 1250.75);
        // A null balance stays unset, so it can't be taken for a balance of 0.
        QVERIFY(!decodeFixture<ReferralTransferResponse>(file, "transfer/null balance")->smsBalance);
        const auto empty = decodeFixture<ReferralTransferResponse>(file, "transfer/empty");
        // The success flag is optional, so ! asks whether it is there and not whether it is true.
        // A flag sent as false would fail this line.
        QVERIFY(!empty->message && !empty->smsBalance && !empty->success);
        const auto refused = decodeFixture<ReferralTransferResponse>(file, "transfer/refused");
        // An unset flag is not equal to false, so this passes only if the refusal was really sent.
        QCOMPARE(refused->success, false);
        QCOMPARE(refused->message, u"Transfers are paused."_qs);
    }

    // The transfer's flag reads like every other flag: a server that sends 1
    // or "true" for a transfer that went through is heard.
    void transferSuccessFlag_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The column is an optional so that true, false and not sent remain three separate
        // results. Null and a missing member both count as not sent.
        QTest::addColumn<std::optional<bool>>("success");
        QTest::newRow("true") << QByteArray(R"({"success":true})") << std::optional(true);
        QTest::newRow("one") << QByteArray(R"({"success":1})") << std::optional(true);
        QTest::newRow("text true") << QByteArray(R"({"success":"true"})") << std::optional(true);
        QTest::newRow("text one") << QByteArray(R"({"success":"1"})") << std::optional(true);
        QTest::newRow("false") << QByteArray(R"({"success":false})") << std::optional(false);
        QTest::newRow("zero") << QByteArray(R"({"success":0})") << std::optional(false);
        QTest::newRow("text false") << QByteArray(R"({"success":"false"})") << std::optional(false);
        QTest::newRow("null") << QByteArray(R"({"success":null})") << std::optional<bool>();
        QTest::newRow("absent") << QByteArray("{}") << std::optional<bool>();
    }
    void transferSuccessFlag()
    {
        QFETCH(QByteArray, json);
        const auto reply = decodeJson<ReferralTransferResponse>(json);
        // QVERIFY leaves the slot when it fails, so the reply is not dereferenced below unless it
        // decoded.
        QVERIFY(reply);
        QTEST(reply->success, "success");
    }
};

// The moc file is included after the class because Q_OBJECT is used in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestReferralRecords)
#include "tst_referralrecords.moc"
