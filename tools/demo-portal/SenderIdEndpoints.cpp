/*
 * Takes in sender ID requests, bills their fees and starts the payment of the fee invoices,
 * working on the lists in PortalState. A posted form is turned into rows and checked as a whole;
 * after that the free allowance is used up and the new entries are stored. Entries beyond the
 * allowance share one unpaid invoice and keep its id, by which the list finds it again. The
 * payment handlers look the invoice up by the id in the path, refuse a paid or cancelled one, then
 * open a card order or attach a bank slip.
 */
#include "SenderIdEndpoints.h"

#include "FieldErrors.h"
#include "ReceivedForm.h"
#include "PaymentPage.h"
#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"

#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

PortalReply list(PortalState& state, const PortalCall&)
{
    QJsonArray items;
    // Walks backwards because request() appends, so the latest request comes out first.
    for (auto it = state.senderIds.crbegin(); it != state.senderIds.crend(); ++it) {
        // An invoiceId of 0 means no invoice: the lookup is skipped and the field goes out as JSON
        // null.
        const DemoInvoice* invoice = it->invoiceId ? state.findInvoice(it->invoiceId) : nullptr;
        items.append(QJsonObject{
            {QStringLiteral("id"), it->id},
            {QStringLiteral("sender_id"), it->name},
            {QStringLiteral("type"), it->type},
            {QStringLiteral("description"), optionalText(it->description)},
            {QStringLiteral("status"), it->status},
            {QStringLiteral("noc_file_url"), PaymentPage::nocUrl(state, *it)},
            {QStringLiteral("invoice"), invoice ? QJsonValue(SenderIdEndpoints::invoiceJson(*invoice)) : QJsonValue()},
            {QStringLiteral("approved_at"), dateValue(it->approvedAt)},
            {QStringLiteral("created_at"), dateValue(it->createdAt)},
        });
    }
    return PortalReply::json(items);
}

PortalReply feeInfo(PortalState& state, const PortalCall&)
{
    // free_remaining is the counter that request() draws down, so a value fetched before a
    // registration is out of date after it.
    return PortalReply::json(QJsonObject{{QStringLiteral("fee_per_sender_id"), moneyText(state.senderIdFee)},
                                         {QStringLiteral("free_remaining"), state.freeSenderIdsRemaining},
                                         {QStringLiteral("package"), state.account.packageName}});
}

// One row as received: name and description are trimmed, type is kept exactly as sent, and a part
// that did not come leaves its member empty for checkRows to judge.
struct RequestRow
{
    QString name;
    QString type;
    QString description;
};

// The rows of a registration, by their position in the field names.
QMap<int, RequestRow> requestRows(const ReceivedForm& form, FieldErrors& errors)
{
    // Matches names such as sender_ids[2][type], capturing 2 and type. The limit of three digits
    // keeps toInt() below in range. Other fields are passed over, not reported.
    static const QRegularExpression fieldName(QStringLiteral("^sender_ids\\[(\\d{1,3})\\]\\[(sender_id|type|description)\\]$"));
    QMap<int, RequestRow> rows;
    for (const ReceivedForm::Part& part : form.parts()) {
        const QRegularExpressionMatch m = fieldName.match(part.name);
        if (part.isFile || !m.hasMatch())
            continue;
        // operator[] creates the row on its first part, so parts may come in any order and the
        // numbers may have gaps. If a field is repeated, the last part wins.
        RequestRow& row = rows[m.captured(1).toInt()];
        const QString value = QString::fromUtf8(part.data);
        if (m.captured(2) == QLatin1String("sender_id"))
            row.name = value.trimmed();
        else if (m.captured(2) == QLatin1String("type"))
            row.type = value;
        else
            row.description = value.trimmed();
    }
    // Ten rows pass, eleven do not. The rows are returned even after an error, so the caller has
    // to look at errors before it stores anything.
    if (rows.isEmpty())
        errors.add(QStringLiteral("sender_ids"), QStringLiteral("Please add at least one sender ID."));
    else if (rows.size() > SenderIdEndpoints::maxRows)
        errors.add(QStringLiteral("sender_ids"), QStringLiteral("You can request at most 10 sender IDs at once."));
    return rows;
}

// Files each problem under a key like sender_ids.2.type, with the number from the form and not a
// running count, so a client can match it to its row. A name gets the first failing check, while
// type and description are judged whatever the name's result.
void checkRows(const PortalState& state, const QMap<int, RequestRow>& rows, FieldErrors& errors)
{
    static const QRegularExpression namePattern(QStringLiteral("^[A-Za-z0-9 ]{1,11}$"));
    // Names met so far in this request, in lower case. They are not in state.senderIds yet, so the
    // search there cannot find them: with Acme in row 0 and ACME in row 1, row 1 is refused.
    QSet<QString> seen;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        const QString key = QStringLiteral("sender_ids.%1.").arg(it.key());
        const RequestRow& row = it.value();
        const QString nameKey = key + QStringLiteral("sender_id");
        if (row.name.isEmpty()) {
            errors.add(nameKey, QStringLiteral("The sender ID field is required."));
        } else if (!namePattern.match(row.name).hasMatch()) {
            errors.add(nameKey, QStringLiteral("The sender ID must be 1 to 11 letters, digits or spaces."));
        } else if (seen.contains(row.name.toLower())) {
            errors.add(nameKey, QStringLiteral("The sender ID appears more than once in this request."));
        } else if (std::any_of(state.senderIds.begin(), state.senderIds.end(), [&](const DemoSenderId& s) {
                       // A rejected name may be asked for again; under any other status, pending
                       // included, it stays taken whatever its case.
                       return s.status != QLatin1String("rejected") && s.name.compare(row.name, Qt::CaseInsensitive) == 0;
                   })) {
            errors.add(nameKey, QStringLiteral("The sender ID %1 has already been registered.").arg(row.name));
        }
        // Inserted even after a failed check. An empty name does no harm here, because isEmpty()
        // is tested before the set.
        seen.insert(row.name.toLower());
        if (row.type != QLatin1String("Transactional") && row.type != QLatin1String("Promotional"))
            errors.add(key + QStringLiteral("type"), QStringLiteral("The type must be Transactional or Promotional."));
        // size() counts UTF-16 units, so a character beyond U+FFFF uses up two of the 255.
        if (row.description.size() > 255)
            errors.add(key + QStringLiteral("description"), QStringLiteral("The description may not be greater than 255 characters."));
    }
}

// request() reads the document through this pointer without a test of its own, so a null has to
// become an error here.
void checkNoc(const ReceivedForm::Part* noc, FieldErrors& errors)
{
    static const QStringList extensions{QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                                        QStringLiteral("jpeg")};
    // An empty upload counts as missing. The size limit of 5 * 1024 * 1024 bytes equals the 5120
    // kilobytes in the message, and a file of exactly that size passes.
    if (!noc || noc->data.isEmpty())
        errors.add(QStringLiteral("noc_file"), QStringLiteral("The NOC document is required."));
    else if (!extensions.contains(fileExtension(noc->fileName)))
        errors.add(QStringLiteral("noc_file"), QStringLiteral("The NOC document must be a file of type: pdf, png, jpg, jpeg."));
    else if (noc->data.size() > SenderIdEndpoints::maxNocBytes)
        errors.add(QStringLiteral("noc_file"), QStringLiteral("The NOC document may not be greater than 5120 kilobytes."));
}

// The checks all run before the verdict, so one reply lists the problems of the rows and the
// document together. State is changed after the early return, so a refused request uses no
// allowance and creates no invoice.
PortalReply request(PortalState& state, const PortalCall& call)
{
    const ReceivedForm form = ReceivedForm::of(call.request);
    FieldErrors errors;
    const QMap<int, RequestRow> rows = requestRows(form, errors);
    checkRows(state, rows, errors);
    const ReceivedForm::Part* noc = form.file(QStringLiteral("noc_file"));
    checkNoc(noc, errors);
    if (!errors.isEmpty())
        return errors.reply();

    // With 2 free and 5 rows, free is 2: the first two rows cost nothing, the other three are
    // billed and the allowance drops to 0. The minimum keeps it from going negative.
    const int free = std::min<int>(state.freeSenderIdsRemaining, int(rows.size()));
    state.freeSenderIdsRemaining -= free;
    DemoInvoice* invoice = nullptr;
    int index = 0;
    // QMap iterates in key order, so the rows with the lowest numbers get the free places,
    // whatever order their parts arrived in.
    for (const RequestRow& row : rows) {
        DemoSenderId sender;
        // Each entry is appended at the end of its turn, so the list handed to nextId already
        // holds the rows before it.
        sender.id = PortalState::nextId(state.senderIds);
        sender.name = row.name;
        sender.type = row.type;
        sender.description = row.description;
        sender.status = QStringLiteral("pending");
        sender.createdAt = state.now();
        sender.nocFileName = noc->fileName;
        sender.nocData = noc->data;
        if (index++ >= free) {
            // Created at the first billed row, so a request that is wholly free leaves no invoice
            // behind.
            if (!invoice) {
                DemoInvoice created;
                created.id = PortalState::nextId(state.invoices);
                // Pads to four digits: id 7 gives SID-INV-0007, while 12345 is kept whole.
                created.number = QStringLiteral("SID-INV-%1").arg(created.id, 4, 10, QLatin1Char('0'));
                created.status = QStringLiteral("unpaid");
                created.createdAt = state.now();
                state.invoices.append(created);
                // Points into state.invoices, so nothing more may be appended to that list while
                // the pointer is in use: an append can move the elements.
                invoice = &state.invoices.last();
            }
            // Adds one fee per billed row: at a fee of 500, three such rows add 1500.
            invoice->amount += state.senderIdFee;
            invoice->senderIds.append(row.name);
            sender.invoiceId = invoice->id;
        }
        state.senderIds.append(sender);
    }
    // A null invoice here means that every row was free, so there is nothing to pay first.
    const QString message = invoice
        ? QStringLiteral("Sender ID request received. Please pay invoice %1 to send it for approval.").arg(invoice->number)
        : QStringLiteral("Your request is processing. We will notify you upon approval.");
    return PortalReply::json(QJsonObject{
        {QStringLiteral("success"), true},
        {QStringLiteral("message"), message},
        {QStringLiteral("free_count"), free},
        {QStringLiteral("invoice"), invoice ? QJsonValue(SenderIdEndpoints::invoiceJson(*invoice)) : QJsonValue()},
    });
}

PortalReply invoiceDetail(PortalState& state, const PortalCall& call)
{
    const DemoInvoice* invoice = state.findInvoice(call.idArg(0));
    if (!invoice)
        return PortalReply::notFound(QStringLiteral("Invoice not found."));
    // A default QJsonValue is null, so the slip key is present in the reply even before a slip was
    // uploaded.
    QJsonValue slip;
    if (invoice->slip) {
        slip = QJsonObject{{QStringLiteral("status"), invoice->slip->status},
                           {QStringLiteral("uploaded_at"), dateValue(invoice->slip->uploadedAt)},
                           {QStringLiteral("review_note"), optionalText(invoice->slip->reviewNote)}};
    }
    return PortalReply::json(QJsonObject{
        {QStringLiteral("invoice"), SenderIdEndpoints::invoiceJson(*invoice)},
        {QStringLiteral("slip"), slip},
        {QStringLiteral("bank_account"), PaymentPage::bankAccount()},
        {QStringLiteral("slip_rules"), PaymentPage::slipRules()},
    });
}

// Why an invoice cannot be paid now; empty when it can.
QString refusal(const DemoInvoice& invoice)
{
    // Any status other than these two counts as payable, so a new status that should block payment
    // needs its own line here.
    if (invoice.status == QLatin1String("paid"))
        return QStringLiteral("This invoice has already been paid.");
    if (invoice.status == QLatin1String("cancelled"))
        return QStringLiteral("This invoice was cancelled.");
    return {};
}

PortalReply payByCard(PortalState& state, const PortalCall& call)
{
    const DemoInvoice* invoice = state.findInvoice(call.idArg(0));
    if (!invoice)
        return PortalReply::notFound(QStringLiteral("Invoice not found."));
    if (const QString why = refusal(*invoice); !why.isEmpty())
        return PortalReply::invalid(why, {});
    // The number counts on from the orders held: with 4 of them the next is SID500305. Numbers
    // stay distinct as long as orders are added and not removed. The order carries the invoice id,
    // which ties the payment to this invoice.
    const DemoOrder& order = state.openOrder(QStringLiteral("SID%1").arg(500300 + state.orders.size() + 1),
                                             DemoOrder::Kind::Invoice, invoice->amount, invoice->id);
    return PortalReply::json(PaymentPage::checkout(state, order,
                                                   QStringLiteral("Sender ID registration fee (%1)").arg(invoice->number)));
}

PortalReply uploadSlip(PortalState& state, const PortalCall& call)
{
    DemoInvoice* invoice = state.findInvoice(call.idArg(0));
    if (!invoice)
        return PortalReply::notFound(QStringLiteral("Invoice not found."));
    if (const QString why = refusal(*invoice); !why.isEmpty())
        return PortalReply::invalid(why, {});
    // A pending slip blocks another upload; a slip with any other status is replaced by the
    // assignment below, review note included.
    if (invoice->slip && invoice->slip->status == QLatin1String("pending"))
        return PortalReply::invalid(QStringLiteral("A bank slip for this invoice is already under review."), {});
    const ReceivedForm form = ReceivedForm::of(call.request);
    FieldErrors errors;
    const QString note = form.field(QStringLiteral("note")).value_or(QString()).trimmed();
    if (note.size() > 500)
        errors.add(QStringLiteral("note"), QStringLiteral("The note may not be greater than 500 characters."));
    PaymentPage::checkSlip(form.file(QStringLiteral("slip")), errors);
    if (!errors.isEmpty())
        return errors.reply();
    // The empty third member is the review note that invoiceDetail sends out. The customer's own
    // note comes last and is not part of that reply.
    invoice->slip = DemoInvoiceSlip{QStringLiteral("pending"), state.now(), QString(), note};
    return PortalReply::message(QStringLiteral("Bank slip uploaded. Our team will confirm your payment shortly."));
}

} // namespace

// The list, the registration reply and the invoice detail share this shape, so a change here
// reaches all three.
QJsonObject SenderIdEndpoints::invoiceJson(const DemoInvoice& invoice)
{
    return QJsonObject{{QStringLiteral("id"), invoice.id},
                       {QStringLiteral("invoice_number"), invoice.number},
                       {QStringLiteral("amount"), moneyText(invoice.amount)},
                       {QStringLiteral("status"), invoice.status},
                       {QStringLiteral("sender_ids"), QJsonArray::fromStringList(invoice.senderIds)}};
}

void SenderIdEndpoints::addRoutes(PortalRouter& router)
{
    router.add({
        {"GET", "sender-ids", PortalAccess::Account, list},
        {"POST", "sender-ids", PortalAccess::Account, request},
        {"GET", "sender-id-fees/info", PortalAccess::Account, feeInfo},
        {"GET", "sender-id-fees/invoices/{id}", PortalAccess::Account, invoiceDetail},
        {"POST", "sender-id-fees/invoices/{id}/payhere", PortalAccess::Account, payByCard},
        {"POST", "sender-id-fees/invoices/{id}/slip", PortalAccess::Account, uploadSlip},
    });
}
