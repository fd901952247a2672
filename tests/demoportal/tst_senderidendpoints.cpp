/*
 * Drives the sender ID calls of the demo portal: decoding, listed values, a registration whose fee
 * is paid by card, a slip upload and a refused form. Tests that leave the data as it was use the
 * inherited portal() and compare replies with its state(). Tests that change data build a local
 * SignedInPortal, which hides portal() inside that method. Calls are awaited one at a time, since
 * later steps take ids and paths from earlier replies. The exception is the payment poll, which
 * runs on the event loop while the test waits.
 */
#include "api/PaymentStatusPoll.h"
#include "model/ActionReplies.h"
#include "model/BillingRecords.h"
#include "model/SenderIdRecords.h"
#include "support/EndpointFamilyTest.h"
#include "support/ReplyChecks.h"
#include "support/SignedInPortal.h"

#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reading = PaymentStatusPoll::Reading;
using End = PaymentStatusPoll::End;

namespace {

// The first value is the form field's name. It is the same noc_file under which
// refusedRegistration() expects the error when no file is sent.
const MultipartFile noc{u"noc_file"_s, u"noc.pdf"_s, u"application/pdf"_s, "%PDF-1.4\n%%EOF\n"};

// One registration row's fields, named by its position.
FormFields row(int i, const QString& name, const QString& type, const QString& description = {})
{
    // The bracket stays open here and each field name closes it: row(1, ...) yields
    // sender_ids[1][sender_id] and sender_ids[1][type]. Errors name the same field with dots, as
    // sender_ids.1.sender_id.
    const QString prefix = u"sender_ids["_s + QString::number(i);
    FormFields fields{{prefix + u"][sender_id]"_s, name}, {prefix + u"][type]"_s, type}};
    // An empty description is left out rather than sent as an empty field, so such a row has two
    // fields instead of three.
    if (!description.isEmpty())
        fields.append({prefix + u"][description]"_s, description});
    return fields;
}

// Returns the first exact, case-sensitive match as a pointer into the caller's list, or nullptr.
// The list must outlive the pointer and stay unchanged, and callers check for null before they
// read from it.
const SenderIdItem* findSender(const QList<SenderIdItem>& items, const QString& name)
{
    for (const SenderIdItem& item : items) {
        if (item.senderId == name)
            return &item;
    }
    return nullptr;
}

} // namespace

// Sender IDs, their registration and the payment of their fee invoices.
class tst_senderidendpoints : public EndpointFamilyTest
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data, which fills the table first.
    // The test then runs once for each row.
    void repliesDecode_data();
    void repliesDecode();
    void listedValues();
    void registeredThenPaidByCard();
    void slipUploadedForInvoice();
    void refusedRegistration();

};

void tst_senderidendpoints::repliesDecode_data()
{
    // The columns have to exist before the first newRow(). Each row then streams path, method,
    // query and decoder in that order.
    addReplyColumns();

    QTest::newRow("sender IDs") << u"sender-ids"_s << QByteArray("GET") << StringMap{}
                                << &decodesAs<std::optional<QList<SenderIdItem>>>;
    QTest::newRow("fee terms") << u"sender-id-fees/info"_s << QByteArray("GET") << StringMap{}
                               << &decodesAs<std::optional<SenderIdFeeInfo>>;
    // Four ids with two rows each give eight rows, ten with the two above. Both reply types are
    // covered because listedValues() asks for the plain type and the card payment poll asks for
    // the optional one.
    for (const char* id : {"1", "3", "4", "5"}) {
        const QString path = u"sender-id-fees/invoices/"_s + QLatin1String(id);
        QTest::addRow("invoice %s", id) << path << QByteArray("GET") << StringMap{}
                                        << &decodesAs<InvoicePaymentInfo>;
        QTest::addRow("invoice %s, waiting", id) << path << QByteArray("GET") << StringMap{}
                                                 << &decodesAs<std::optional<InvoicePaymentInfo>>;
    }
}

void tst_senderidendpoints::repliesDecode()
{
    checkReplyDecodes();
}

void tst_senderidendpoints::listedValues()
{
    APIClient& api = portal().api();

    // The reply has two layers: the call may fail, and a call that succeeds may still hold no
    // list. Both are checked before the double dereference below.
    const auto items = QCoro::waitFor(api.request<std::optional<QList<SenderIdItem>>>(u"sender-ids"_s, "GET"));
    QVERIFY_REPLY(items);
    QVERIFY(items->has_value());
    QCOMPARE((*items)->size(), portal().demo().state().senderIds.size());

    const SenderIdItem* active = findSender(**items, u"LANKASPICE"_s);
    QVERIFY(active);
    QVERIFY(active->id > 0);
    QCOMPARE(active->type, std::optional(u"Transactional"_s));
    QCOMPARE(active->status, std::optional(u"active"_s));
    QVERIFY(active->description.has_value());
    QVERIFY(active->nocFileUrl.has_value());
    QVERIFY(active->approvedAt.has_value());
    QVERIFY(active->createdAt.has_value());
    QVERIFY(active->invoice.has_value());
    QCOMPARE(active->invoice->status, std::optional(u"paid"_s));
    // One invoice can cover several sender IDs. The comparison is of whole lists, so the order of
    // the names counts too.
    QCOMPARE(active->invoice->senderIds, std::optional(QStringList{u"LANKASPICE"_s, u"SPICEDEALS"_s}));

    // Like active, this points into items. The invoice id found here selects the payment request
    // at the end of the test.
    const SenderIdItem* pending = findSender(**items, u"KANDYSPICE"_s);
    QVERIFY(pending);
    QCOMPARE(pending->status, std::optional(u"pending"_s));
    QVERIFY(!pending->approvedAt.has_value());
    QVERIFY(pending->invoice.has_value());
    QVERIFY(pending->invoice->id > 0);
    QVERIFY(pending->invoice->invoiceNumber.has_value());
    QVERIFY(pending->invoice->amount > 0);
    QCOMPARE(pending->invoice->status, std::optional(u"unpaid"_s));

    const auto fees = QCoro::waitFor(api.request<std::optional<SenderIdFeeInfo>>(u"sender-id-fees/info"_s, "GET"));
    QVERIFY_REPLY(fees);
    QVERIFY(fees->has_value());
    QCOMPARE((*fees)->feePerSenderId, portal().demo().state().senderIdFee);
    QCOMPARE((*fees)->freeRemaining, qint64(portal().demo().state().freeSenderIdsRemaining));
    QCOMPARE((*fees)->package, std::optional(u"Business"_s));

    // The invoice of the pending sender ID has its slip under review.
    const auto payment = QCoro::waitFor(api.request<InvoicePaymentInfo>(
        u"sender-id-fees/invoices/"_s + QString::number(pending->invoice->id), "GET"));
    QVERIFY_REPLY(payment);
    QCOMPARE(payment->invoice.id, pending->invoice->id);
    QCOMPARE(payment->invoice.amount, pending->invoice->amount);
    QVERIFY(payment->slip.has_value());
    QCOMPARE(payment->slip->status, std::optional(u"pending"_s));
    QVERIFY(payment->slip->uploadedAt.has_value());
    // The left side of each && guards the dereference on the right, so an absent bank account or
    // rule set fails the check instead of being read.
    QVERIFY(payment->bankAccount && payment->bankAccount->accountNumber.has_value());
    QVERIFY(payment->slipRules && payment->slipRules->maxKb.has_value());
}

void tst_senderidendpoints::registeredThenPaidByCard()
{
    SignedInPortal portal;
    APIClient& api = portal.api();

    // One free registration is left: the second row is invoiced.
    FormFields fields = row(0, u"MYSHOP"_s, u"Transactional"_s);
    // Both rows travel in one form: two fields from the first and three from the second, five in
    // all, plus the file.
    fields += row(1, u"DEALS"_s, u"Promotional"_s, u"Weekly offers"_s);
    const auto stored = QCoro::waitFor(
        api.request<SenderIdStoreResponse>(u"sender-ids"_s, "POST", {}, MultipartForm{fields, {noc}}));
    QVERIFY_REPLY(stored);
    QCOMPARE(stored->success, std::optional(true));
    QVERIFY(stored->message.has_value());
    QCOMPARE(stored->freeCount, std::optional(qint64(1)));
    QVERIFY(stored->invoice.has_value());
    const SenderIdInvoice invoice = *stored->invoice;
    QCOMPARE(invoice.status, std::optional(u"unpaid"_s));
    QCOMPARE(invoice.senderIds, std::optional(QStringList{u"DEALS"_s}));
    // Only DEALS is charged, so the amount is one fee and not two.
    QCOMPARE(invoice.amount, portal.demo().state().senderIdFee);

    // The same path serves twice: with a suffix it starts the checkout, and alone it is what the
    // poll asks for.
    const QString path = u"sender-id-fees/invoices/"_s + QString::number(invoice.id);
    const auto checkout = QCoro::waitFor(api.post<RechargeCheckout>(path + u"/payhere"_s, {}));
    QVERIFY_REPLY(checkout);
    QVERIFY(checkout->redirectURL().has_value());
    // This id ties the checkout to the payment: completePayment() below is given it to settle the
    // invoice.
    const QString orderId = checkout->fields.value(u"order_id"_s).value;
    QVERIFY(!orderId.isEmpty());

    PaymentStatusPoll poll(nullptr);
    // The short interval lets several requests fit into the default five seconds of QTRY_VERIFY.
    // The limit is far longer, so that the poll does not run out of time before the payment is
    // made.
    poll.setInterval(10ms);
    poll.setLimit(60s);
    std::optional<PaymentStatusPoll::Outcome<std::optional<InvoicePaymentInfo>>> outcome;
    int asked = 0;
    poll.start(
        [&api, &asked, path](QObject* context) {
            ++asked;
            return api.request<std::optional<InvoicePaymentInfo>>(path, "GET", {}, {}, context);
        },
        [](const std::optional<InvoicePaymentInfo>& info) {
            // An absent reply and any status other than paid both count as not finished, so the
            // poll goes on.
            return info && info->invoice.status == u"paid" ? Reading::Paid : Reading::NotFinished;
        },
        [&](auto end) { outcome = std::move(end); });
    // Waiting for a second request makes sure that the payment arrives while the poll is already
    // repeating. The empty outcome then shows that the unpaid invoice did not end it.
    QTRY_VERIFY(asked >= 2);
    QVERIFY(!outcome);
    QVERIFY(portal.demo().completePayment(orderId, true));
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(outcome->end, End::Paid);
    QCOMPARE((*outcome->reply)->invoice.id, invoice.id);

    const auto items = QCoro::waitFor(api.request<std::optional<QList<SenderIdItem>>>(u"sender-ids"_s, "GET"));
    QVERIFY_REPLY(items);
    const SenderIdItem* deals = findSender(**items, u"DEALS"_s);
    QVERIFY(deals && deals->invoice);
    QCOMPARE(deals->invoice->status, std::optional(u"paid"_s));
    QCOMPARE(deals->description, std::optional(u"Weekly offers"_s));
    // The free row has no invoice, and paying for the other one leaves it pending.
    const SenderIdItem* shop = findSender(**items, u"MYSHOP"_s);
    QVERIFY(shop);
    QCOMPARE(shop->status, std::optional(u"pending"_s));
    QVERIFY(!shop->invoice.has_value());
}

void tst_senderidendpoints::slipUploadedForInvoice()
{
    SignedInPortal portal;
    APIClient& api = portal.api();
    // SPICEMART's invoice: unpaid, no slip yet.
    const QString path = u"sender-id-fees/invoices/3"_s;

    const MultipartFile slip{u"slip"_s, u"slip.jpg"_s, u"image/jpeg"_s, "\xff\xd8\xff\xe0"};
    const auto sent = QCoro::waitFor(
        api.upload<MessageResponse>(path + u"/slip"_s, {{u"note"_s, u"Paid at Kandy"_s}}, {slip}));
    QVERIFY_REPLY(sent);
    QVERIFY(sent->message.has_value());

    const auto payment = QCoro::waitFor(api.request<InvoicePaymentInfo>(path, "GET"));
    QVERIFY_REPLY(payment);
    QVERIFY(payment->slip.has_value());
    QCOMPARE(payment->slip->status, std::optional(u"pending"_s));

    // A second slip while the first is under review is refused with a message.
    const auto again = QCoro::waitFor(api.upload<MessageResponse>(path + u"/slip"_s, {}, {slip}));
    QVERIFY(!again);
    QCOMPARE(again.error().kind(), APIError::Kind::Validation);
    // The refusal concerns the state of the invoice and not a form field, so the message is all
    // that a page can show.
    QVERIFY(again.error().fieldErrors().isEmpty());
    QVERIFY(again.error().message().has_value());
}

void tst_senderidendpoints::refusedRegistration()
{
    FormFields fields = row(0, u"MYSHOP"_s, u"Transactional"_s);
    // The two names differ only in case, yet the second is expected to be refused: duplicates are
    // found without regard to case.
    fields += row(1, u"myshop"_s, u"Promotional"_s);
    const qsizetype before = portal().demo().state().senderIds.size();

    const auto stored = QCoro::waitFor(portal().api().request<SenderIdStoreResponse>(
        u"sender-ids"_s, "POST", {}, MultipartForm{fields, {}}));
    QVERIFY(!stored);
    QCOMPARE(stored.error().kind(), APIError::Kind::Validation);
    QCOMPARE(stored.error().fieldErrors().keys(), (QStringList{u"noc_file"_s, u"sender_ids.1.sender_id"_s}));
    // Nothing is stored, not even the first row, whose own fields drew no error.
    QCOMPARE(portal().demo().state().senderIds.size(), before);
}

// Runs the tests with a QCoreApplication and no GUI. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_senderidendpoints)
#include "tst_senderidendpoints.moc"
