/*
 * Decodes named JSON cases from one fixture file into the sender ID, fee, request and payment
 * records, and checks both whether a reply is accepted and which values come out. The outcomes
 * table pairs each case with a decoder and a verdict, and the row's name is also the key of the
 * case in the fixture file. The remaining tests decode a case and compare its fields, with
 * attention to the defaults that stand in for unusable values.
 */
#include "model/SenderIdRecords.h"
#include "RecordFixtures.h"

static const QString file = QStringLiteral("senderids.json");

class TestSenderIdRecords : public QObject
{
    Q_OBJECT

private slots:
    // Each row carries a function pointer to the decoder of one record type, so a single test body
    // serves them all. A row's tag is passed on as the fixture key, so it cannot be reworded
    // without changing the fixture too.
    void outcomes_data()
    {
        QTest::addColumn<DecodeCheck>("decode");
        QTest::addColumn<bool>("ok");
        QTest::newRow("list/full") << &decodes<QList<SenderIdItem>> << true;
        // One null element fails the whole list; it is not skipped. Null in place of the list
        // itself is accepted in the next row only because that target type is optional.
        QTest::newRow("list/null element") << &decodes<QList<SenderIdItem>> << false;
        QTest::newRow("list/null") << &decodes<std::optional<QList<SenderIdItem>>> << true;
        QTest::newRow("fees/positive") << &decodes<SenderIdFeeInfo> << true;
        QTest::newRow("store/full") << &decodes<SenderIdStoreResponse> << true;
        // Accepted does not mean successful: storeResponse checks that this case leaves success
        // false and the other fields unset.
        QTest::newRow("store/empty") << &decodes<SenderIdStoreResponse> << true;
        QTest::newRow("store/success as 1") << &decodes<SenderIdStoreResponse> << false;
        QTest::newRow("store/free count as text") << &decodes<SenderIdStoreResponse> << false;
        // Text in place of the invoice fails this reply, whereas in a list item it only leaves
        // that item without an invoice.
        QTest::newRow("store/invoice as text") << &decodes<SenderIdStoreResponse> << false;
        QTest::newRow("payment/full") << &decodes<InvoicePaymentInfo> << true;
        // The invoice is the required part of the payment reply. An empty one decodes to a default
        // invoice, a missing one fails.
        QTest::newRow("payment/empty invoice") << &decodes<InvoicePaymentInfo> << true;
        QTest::newRow("payment/no invoice") << &decodes<InvoicePaymentInfo> << false;
        QTest::newRow("payment/invoice as text") << &decodes<InvoicePaymentInfo> << false;
        QTest::newRow("payment/max kb as text") << &decodes<InvoicePaymentInfo> << false;
        QTest::newRow("payment/bank name number") << &decodes<InvoicePaymentInfo> << false;
        QTest::newRow("payment/slip as list") << &decodes<InvoicePaymentInfo> << false;
    }
    void outcomes()
    {
        QFETCH(DecodeCheck, decode);
        QTEST(decode(file, QTest::currentDataTag()), "ok");
    }

    void senderIds()
    {
        const auto list = decodeFixture<QList<SenderIdItem>>(file, "list/full");
        QCOMPARE(list->size(), 3);
        const SenderIdInvoice invoice{5, u"2024005"_qs, 2000, u"paid"_qs, QStringList{u"PellixShop"_qs, u"PellixDeals"_qs}};
        // QDateTime compares moments, not the zone they are written in, so the first date must
        // match 11:00 local time and the second 04:30 UTC.
        QCOMPARE(list->at(0), (SenderIdItem{21, u"PellixShop"_qs, u"Transactional"_qs, u"Order alerts"_qs, u"active"_qs,
                                            u"https://portal.pellixsms.example/storage/noc/21.pdf"_qs, invoice,
                                            QDateTime(QDate(2024, 4, 2), QTime(11, 0)),
                                            QDateTime(QDate(2024, 4, 1), QTime(4, 30), Qt::UTC)}));
        // A number keeps its digits; an invoice that is text is no invoice.
        QCOMPARE(list->at(1), (SenderIdItem{.id = 22, .senderId = u"94771"_qs}));
        QCOMPARE(list->at(2), SenderIdItem{});
        // The comparison with a default item would hold for whatever the default is, so the dash
        // shown for a missing sender ID is checked by itself.
        QCOMPARE(list->at(2).senderId, u"—");
    }

    // Values of the wrong kind inside an invoice do not fail it; each falls back to its default,
    // so the result equals an untouched invoice.
    void invoiceKeysFallBackAlone()
    {
        const auto invoice = decodeJson<SenderIdInvoice>(fixture(file, "invoice/odd kinds"));
        QCOMPARE(*invoice, SenderIdInvoice{});
    }

    void feeInfo_data()
    {
        // QTest checks a value's type against its column, hence 1500.0 for the double and
        // qint64(2) for the count; a plain int would stop the run.
        QTest::addColumn<double>("fee");
        QTest::addColumn<qint64>("free");
        QTest::newRow("fees/positive") << 1500.0 << qint64(2);
        QTest::newRow("fees/zero") << 1000.0 << qint64(0);
        // A negative fee is replaced by the default of 1000, not clamped to zero, while the free
        // count drops to 0.
        QTest::newRow("fees/negative") << 1000.0 << qint64(0);
        QTest::newRow("fees/text") << 1000.0 << qint64(0);
        QTest::newRow("fees/null") << 1000.0 << qint64(0);
        QTest::newRow("fees/missing") << 1000.0 << qint64(0);
    }
    void feeInfo()
    {
        const auto fees = decodeFixture<SenderIdFeeInfo>(file, QTest::currentDataTag());
        QTEST(fees->feePerSenderId, "fee");
        QTEST(fees->freeRemaining, "free");
    }

    void storeResponse()
    {
        const auto full = decodeFixture<SenderIdStoreResponse>(file, "store/full");
        QCOMPARE(full->success, true);
        QCOMPARE(full->message, u"Sender ID requested."_qs);
        QCOMPARE(full->freeCount, 1);
        QCOMPARE(full->invoice, (SenderIdInvoice{6, u"INV-6"_qs, 1000, u"unpaid"_qs, QStringList{u"NewShop"_qs}}));
        const auto empty = decodeFixture<SenderIdStoreResponse>(file, "store/empty");
        // Missing members leave their fields unset, so a caller has to test message, freeCount and
        // invoice before using them.
        QVERIFY(!empty->success && !empty->message && !empty->freeCount && !empty->invoice);
    }

    void paymentInfo()
    {
        const auto p = decodeFixture<InvoicePaymentInfo>(file, "payment/full");
        QCOMPARE(p->invoice.amount, 1000);
        QCOMPARE(p->slip->status, u"pending"_qs);
        // The upload time stays the server's text here; it is not turned into a date.
        QCOMPARE(p->slip->uploadedAt, u"2024-05-02 08:00:00"_qs);
        QVERIFY(!p->slip->reviewNote);
        QCOMPARE(p->bankAccount->accountName, u"Pellix (Pvt) Ltd"_qs);
        QCOMPARE(p->bankAccount->branch, u"Colombo 07"_qs);
        QCOMPARE(p->slipRules->mimes, (QStringList{u"jpg"_qs, u"png"_qs, u"pdf"_qs}));
        QCOMPARE(p->slipRules->maxKb, 5120);

        const auto bare = decodeFixture<InvoicePaymentInfo>(file, "payment/empty invoice");
        QCOMPARE(bare->invoice, SenderIdInvoice{});
        // The slip, bank account and slip rules may each be absent, unlike the invoice, which is a
        // plain member and can be read directly.
        QVERIFY(!bare->slip && !bare->bankAccount && !bare->slipRules);
    }
};

// The test needs no windows, so it runs on a core application. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSenderIdRecords)
#include "tst_senderidrecords.moc"
