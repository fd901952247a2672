/*
 * Serves the demo's payment page, takes the outcome posted from it and hands out NOC documents,
 * and builds the JSON parts and slip checks that billing replies use. addRoutes() binds the three
 * local handlers to their paths; the other static methods are called directly and keep no state of
 * their own. An order is looked up in PortalState and settled there only while it is pending. A
 * NOC document comes from the stored upload, or is generated by placeholderNoc() when there is
 * none.
 */
#include "PaymentPage.h"

#include "FieldErrors.h"
#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>

namespace {

// Read by both checkSlip() and slipRules(), so the types announced to a client are the ones
// enforced on its upload.
const QStringList slipExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                 QStringLiteral("webp"), QStringLiteral("pdf")};
constexpr int slipMaxKb = 5120;

PortalReply redirectPage(PortalState&, const PortalCall&)
{
    // The page is read from the Qt resources built into the program, so opening fails only when
    // that resource was not built in.
    QFile file(QStringLiteral(":/demo-portal/payhere-redirect.html"));
    if (!file.open(QIODevice::ReadOnly))
        return PortalReply::message(QStringLiteral("The payment page is missing."), 500);
    PortalReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = file.readAll();
    // The page reads the order from its address and writes it only as text;
    // the policy keeps it from loading or posting anywhere else.
    reply.extraHeaders.append(qMakePair(QByteArray("Content-Security-Policy"),
                               QByteArray("default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                               "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'")));
    // The page's address carries the order; without this header the browser could pass that
    // address on as the referrer of later requests.
    reply.extraHeaders.append(qMakePair(QByteArray("Referrer-Policy"), QByteArray("no-referrer")));
    return reply;
}

// What the page's two buttons post: {"order_id": …, "outcome": "paid"|"failed"}.
PortalReply completeOrder(PortalState& state, const PortalCall& call)
{
    // JSON only, so that a page of another site cannot post here without the
    // browser asking first (which this server never allows).
    if (!call.request.header("Content-Type").startsWith("application/json"))
        return PortalReply::message(QStringLiteral("Send the outcome as JSON."), 415);
    // A body that is not a JSON object gives an empty one here, so its outcome is an empty text
    // and the next check answers 422.
    const QJsonObject body = call.request.jsonObject();
    const QString orderId = body.value(QLatin1String("order_id")).toString();
    const QString outcome = body.value(QLatin1String("outcome")).toString();
    if (outcome != QLatin1String("paid") && outcome != QLatin1String("failed"))
        return PortalReply::invalidField(QStringLiteral("outcome"), QStringLiteral("The outcome must be paid or failed."));
    const DemoOrder* order = state.findOrder(orderId);
    if (!order)
        return PortalReply::notFound(QStringLiteral("This order is not known to the demo portal."));
    // Only a pending order may be settled. A second post for an order that has left that status
    // gets a 409 and does not reach settleOrder().
    if (order->status != QLatin1String("pending"))
        return PortalReply::message(QStringLiteral("This order is already %1.").arg(order->status), 409);
    state.settleOrder(orderId, outcome == QLatin1String("paid"));
    return PortalReply::message(outcome == QLatin1String("paid")
                                    ? QStringLiteral("Payment marked as paid. You can return to the PellixSMS app.")
                                    : QStringLiteral("Payment marked as failed. You can return to the PellixSMS app."));
}

PortalReply nocDocument(PortalState& state, const PortalCall& call)
{
    // Argument 0 is the {id} segment of the route, which the router has already limited to decimal
    // digits.
    const DemoSenderId* sender = state.findSenderId(call.idArg(0));
    if (!sender)
        return PortalReply::notFound();
    PortalReply reply;
    QString extension = QStringLiteral("pdf");
    // Without stored bytes a PDF is made from the sender's name on each request, and the extension
    // keeps its preset "pdf" so that file name and media type agree.
    if (sender->nocData.isEmpty()) {
        reply.body = PaymentPage::placeholderNoc(sender->name);
        reply.contentType = "application/pdf";
    } else {
        // The type follows the checked extension, never what the upload claimed.
        extension = fileExtension(sender->nocFileName);
        reply.body = sender->nocData;
        reply.contentType = extension == QLatin1String("pdf") ? "application/pdf"
                          : extension == QLatin1String("png") ? "image/png"
                                                              : "image/jpeg";
    }
    // The offered name is built from the ID and the extension, not from the uploaded name: sender
    // 7 with a PDF gives noc-7.pdf. "inline" asks the browser to show the document instead of
    // saving it.
    reply.extraHeaders.append(qMakePair(
        QByteArray("Content-Disposition"),
        QStringLiteral("inline; filename=\"noc-%1.%2\"").arg(sender->id).arg(extension).toLatin1()));
    return reply;
}

// Escapes a text for a PDF string, which is delimited by parentheses: "A(B" becomes "A\(B". Left
// bare, an unbalanced parenthesis would shift the end of the string and spoil the drawing commands
// after it. Characters outside Latin-1 do not survive the conversion.
QByteArray pdfText(const QString& text)
{
    QByteArray out;
    for (char c : text.toLatin1()) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

void PaymentPage::addRoutes(PortalRouter& router)
{
    // Patterns have no leading slash because request paths arrive without one. checkout() and
    // nocUrl() spell two of these paths again, so a change here must be made there too.
    router.add({
        {"GET", "payhere-redirect.html", PortalAccess::Public, redirectPage},
        {"POST", "demo/payhere/checkout", PortalAccess::Public, completeOrder},
        {"GET", "demo/noc/{id}", PortalAccess::Public, nocDocument},
    });
}

QJsonObject PaymentPage::checkout(const PortalState& state, const DemoOrder& order, const QString& items)
{
    // Fixed to two decimals, so 1500 becomes "1500.00". The same text goes into the hash and the
    // amount field; formatting them separately could make the two disagree.
    const QString amount = QString::number(order.amount, 'f', 2);
    const QString web = state.webBaseUrl;
    // The first word becomes the first name and the rest, joined again, the last name: "Ann Mary
    // Lee" gives "Ann" and "Mary Lee". A one-word name leaves the last name empty.
    const QStringList names = state.account.name.split(QLatin1Char(' '));
    // The order ID, the amount text and the currency are joined without separators, and the digest
    // is sent as 32 upper-case hex digits. A change to any of the three texts changes the hash.
    const QByteArray hash = QCryptographicHash::hash((order.orderId + amount + QStringLiteral("LKR")).toUtf8(),
                                                     QCryptographicHash::Md5).toHex().toUpper();
    return QJsonObject{
        {QStringLiteral("checkout_url"), web + QStringLiteral("/demo/payhere/checkout")},
        {QStringLiteral("sandbox"), true},
        {QStringLiteral("fields"), QJsonObject{
            {QStringLiteral("merchant_id"), 1221149},
            {QStringLiteral("order_id"), order.orderId},
            {QStringLiteral("items"), items},
            {QStringLiteral("currency"), QStringLiteral("LKR")},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("first_name"), names.value(0)},
            {QStringLiteral("last_name"), names.mid(1).join(QLatin1Char(' '))},
            {QStringLiteral("email"), state.account.email},
            {QStringLiteral("phone"), state.account.phone},
            {QStringLiteral("address"), QStringLiteral("No. 42, Galle Road")},
            {QStringLiteral("city"), QStringLiteral("Colombo")},
            {QStringLiteral("country"), QStringLiteral("Sri Lanka")},
            {QStringLiteral("hash"), QString::fromLatin1(hash)},
        }},
    };
}

QJsonObject PaymentPage::bankAccount()
{
    return QJsonObject{
        {QStringLiteral("account_name"), QStringLiteral("PellixSMS (Private) Limited")},
        {QStringLiteral("bank_name"), QStringLiteral("Commercial Bank of Ceylon")},
        {QStringLiteral("branch"), QStringLiteral("Kollupitiya")},
        {QStringLiteral("account_number"), QStringLiteral("1000452377")},
    };
}

QJsonObject PaymentPage::slipRules()
{
    return QJsonObject{
        {QStringLiteral("mimes"), QJsonArray::fromStringList(slipExtensions)},
        {QStringLiteral("max_kb"), slipMaxKb},
    };
}

// Adds at most one error, for the first check that fails: presence, then extension, then size. A
// null part and an empty file count alike as missing. The limit is 5120 * 1024 = 5242880 bytes,
// and a file of exactly that size still passes.
void PaymentPage::checkSlip(const ReceivedForm::Part* slip, FieldErrors& errors)
{
    if (!slip || slip->data.isEmpty()) {
        errors.add(QStringLiteral("slip"), QStringLiteral("The slip field is required."));
    } else if (!slipExtensions.contains(fileExtension(slip->fileName))) {
        errors.add(QStringLiteral("slip"), QStringLiteral("The slip must be a file of type: %1.")
                                               .arg(slipExtensions.join(QStringLiteral(", "))));
    } else if (slip->data.size() > slipMaxKb * 1024) {
        errors.add(QStringLiteral("slip"),
                   QStringLiteral("The slip may not be greater than %1 kilobytes.").arg(slipMaxKb));
    }
}

// The path brings its own leading slash, so the base URL is expected without one at its end.
QString PaymentPage::nocUrl(const PortalState& state, const DemoSenderId& sender)
{
    return state.webBaseUrl + QStringLiteral("/demo/noc/%1").arg(sender.id);
}

QByteArray PaymentPage::placeholderNoc(const QString& senderName)
{
    // Each Td moves relative to the start of the previous line, so the three lines are drawn at
    // heights 760, 728 and 710.
    const QByteArray content = "BT /F1 20 Tf 72 760 Td (No Objection Certificate) Tj /F1 12 Tf 0 -32 Td (Sender ID: "
        + pdfText(senderName) + ") Tj 0 -18 Td (Demo document of the PellixSMS demo portal.) Tj ET";
    // The order matters: the entry at index i is written as object i + 1, and references such as
    // "4 0 R" rely on those numbers. /Length must be the exact byte count of the content, so it is
    // computed after the name is escaped.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is noted before the object is appended, since the table must point at its
        // first byte. Object 1 starts at 9, right after the 9-byte header line.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    // Must be taken before the table is appended; startxref at the end of the file points here.
    const qsizetype xref = pdf.size();
    // The count is one more than the objects, here 6, because entry 0 is the head of the free
    // list.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Every table entry must be exactly 20 bytes, so offsets are padded to ten digits and the
    // space before the line end has to stay. Offset 9 gives "0000000009 00000 n ".
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}
