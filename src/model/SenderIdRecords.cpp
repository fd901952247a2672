/*
 * Turns JSON about sender IDs, their fees and fee invoices into plain records. Each decode opens
 * an ObjectReader on the value, leaves at once with the reader's error if that fails, fills a
 * default-built record field by field and returns what finish makes of it. The item, the invoice
 * and the fee terms are opened Lenient, the registration reply and the payment details Strict.
 * shareTexts is a separate step for items already decoded, meant to be run over a list with one
 * SharedTexts.
 */
#include "model/SenderIdRecords.h"

#include "model/FlexibleValues.h"
#include "model/ServerDates.h"
#include "model/SharedTexts.h"

Decoded<SenderIdInvoice> SenderIdInvoice::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    // Nothing may be read through r before this check, as a failed open holds an error and no
    // reader.
    if (!r)
        return std::unexpected(r.error());
    SenderIdInvoice out;
    out.id = r->lenient<qint64>("id");
    out.invoiceNumber = decodeFlexibleText(*r, "invoiceNumber");
    out.amount = r->lenient<double>("amount");
    out.status = r->lenient<std::optional<QString>>("status");
    out.senderIds = r->lenient<std::optional<QStringList>>("senderIds");
    return r->finish(std::move(out));
}

Decoded<SenderIdItem> SenderIdItem::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    SenderIdItem out;
    out.id = r->lenient<qint64>("id");
    // At this point out.senderId still holds its default dash, so an ID that gives no text keeps
    // the dash.
    out.senderId = decodeFlexibleText(*r, "senderId").value_or(out.senderId);
    out.type = r->lenient<std::optional<QString>>("type");
    out.description = r->lenient<std::optional<QString>>("description");
    out.status = r->lenient<std::optional<QString>>("status");
    out.nocFileUrl = r->optional<WholeText>("nocFileUrl");
    out.invoice = r->lenient<std::optional<SenderIdInvoice>>("invoice");
    // Both dates end up in UTC: "2024-05-01T10:00:00+02:00" is stored as 08:00.
    out.approvedAt = decodeServerDate(*r, "approvedAt");
    out.createdAt = decodeServerDate(*r, "createdAt");
    return r->finish(std::move(out));
}

// Points equal texts at one buffer, which QString's implicit sharing allows; the values stay the
// same, so items compare as before. description and senderId are left out.
void SenderIdItem::shareTexts(SharedTexts& texts)
{
    texts.share(type);
    texts.share(status);
    if (invoice)
        texts.share(invoice->status);
}

Decoded<SenderIdFeeInfo> SenderIdFeeInfo::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    SenderIdFeeInfo out;
    const double fee = r->lenient<double>("feePerSenderId");
    // A fee of 250 replaces the default, while 0 or -5 leaves 1000, so the decoded fee is above 0.
    if (fee > 0)
        out.feePerSenderId = fee;
    out.freeRemaining = r->lenient<qint64>("freeRemaining");
    out.package = r->lenient<std::optional<QString>>("package");
    return r->finish(std::move(out));
}

Decoded<SenderIdStoreResponse> SenderIdStoreResponse::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    SenderIdStoreResponse out;
    out.success = r->optional<bool>("success");
    out.message = r->optional<Prose>("message");
    out.freeCount = r->optional<qint64>("freeCount");
    out.invoice = r->optional<SenderIdInvoice>("invoice");
    return r->finish(std::move(out));
}

Decoded<InvoicePaymentInfo::Slip> InvoicePaymentInfo::Slip::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    Slip out;
    out.status = r->optional<QString>("status");
    // Kept as the server's text, unlike approvedAt of an item, which is parsed into an instant.
    out.uploadedAt = r->optional<QString>("uploadedAt");
    out.reviewNote = r->optional<Prose>("reviewNote");
    return r->finish(std::move(out));
}

Decoded<InvoicePaymentInfo::BankAccount> InvoicePaymentInfo::BankAccount::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    BankAccount out;
    out.accountName = r->optional<QString>("accountName");
    out.bankName = r->optional<QString>("bankName");
    out.branch = r->optional<QString>("branch");
    out.accountNumber = r->optional<QString>("accountNumber");
    return r->finish(std::move(out));
}

Decoded<InvoicePaymentInfo::SlipRules> InvoicePaymentInfo::SlipRules::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    SlipRules out;
    out.mimes = r->optional<QStringList>("mimes");
    // Taken as sent, even 0 or a negative number; SlipUploadRules::from sets the bounds and tidies
    // the extensions.
    out.maxKb = r->optional<qint64>("maxKb");
    return r->finish(std::move(out));
}

Decoded<InvoicePaymentInfo> InvoicePaymentInfo::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    InvoicePaymentInfo out;
    out.invoice = r->required<SenderIdInvoice>("invoice");
    out.slip = r->optional<Slip>("slip");
    out.bankAccount = r->optional<BankAccount>("bankAccount");
    out.slipRules = r->optional<SlipRules>("slipRules");
    return r->finish(std::move(out));
}
