/*
 * Works out how the payment sheet moves and what it says, without keeping any state of its own.
 * The caller holds the current step, hands it to next() with an event, and gets back the new step
 * or nothing when there is no move. Loaded and Reloaded both read the details through
 * stepAfterLoad(), so the same status rules decide the step each time. The other functions turn a
 * step, the details or an upload error into the words and error lines to show.
 */
#include "pages/sender_ids/InvoicePayStep.h"

bool InvoicePayStep::isFinal() const
{
    // Without a default label, a compiler that warns about unhandled enum values points here when
    // a Kind is added. The return after the switch answers for a value outside the enum.
    switch (kind) {
    case Kind::Paid:
    case Kind::UnderReview:
    case Kind::Uploaded:
    case Kind::Failed:
        return true;
    case Kind::Loading:
    case Kind::Choose:
    case Kind::Bank:
    case Kind::Waiting:
        return false;
    }
    return false;
}

QString InvoicePayStep::name() const
{
    switch (kind) {
    case Kind::Uploaded:
        return QStringLiteral("uploaded");
    case Kind::Failed:
        return QStringLiteral("failed");
    case Kind::Loading:
        return QStringLiteral("loading");
    case Kind::Choose:
        return QStringLiteral("choose");
    case Kind::Bank:
        return QStringLiteral("bank");
    case Kind::Waiting:
        return QStringLiteral("waiting");
    case Kind::Paid:
        return QStringLiteral("paid");
    case Kind::UnderReview:
        return QStringLiteral("underReview");
    }
    return {};
}

namespace InvoicePayFlow {

InvoicePayStep stepAfterLoad(const InvoicePaymentInfo& info)
{
    if (info.invoice.status == QLatin1String("paid"))
        return InvoicePayStep::paid();
    // A slip with another status falls through to the choice, so the user can pay again.
    if (info.slip && info.slip->status == QLatin1String("pending"))
        return InvoicePayStep::underReview();
    return InvoicePayStep::choose();
}

std::optional<InvoicePayStep> next(const InvoicePayStep& from, InvoicePayEvent event,
                                   const std::optional<InvoicePaymentInfo>& info, const std::optional<QString>& text)
{
    using K = InvoicePayStep::Kind;
    // Each case first checks the step it applies to, and a mismatch breaks out to the nullopt at
    // the end. For example, PollPaid arriving after ChooseAnother finds Choose instead of Waiting,
    // so the sheet stays on the choice.
    switch (event) {
    case InvoicePayEvent::Loaded:
        // Loaded without details is no move either: the sheet goes on loading.
        if (from.kind == K::Loading && info)
            return stepAfterLoad(*info);
        break;
    case InvoicePayEvent::LoadFailed:
        if (from.kind == K::Loading)
            return InvoicePayStep::failed(loadFailedText);
        break;
    case InvoicePayEvent::BankChosen:
        if (from.kind == K::Choose)
            return InvoicePayStep::bank();
        break;
    case InvoicePayEvent::Back:
        if (from.kind == K::Bank)
            return InvoicePayStep::choose();
        break;
    case InvoicePayEvent::CardOpened:
        if (from.kind == K::Choose)
            return InvoicePayStep::waiting();
        break;
    case InvoicePayEvent::ChooseAnother:
        if (from.kind == K::Waiting)
            return InvoicePayStep::choose();
        break;
    case InvoicePayEvent::PollPaid:
        if (from.kind == K::Waiting)
            return InvoicePayStep::paid();
        break;
    case InvoicePayEvent::PollTimedOut:
        if (from.kind == K::Waiting)
            return InvoicePayStep::failed(notConfirmedText);
        break;
    case InvoicePayEvent::Reloaded:
        if ((from.kind == K::Choose || from.kind == K::Bank) && info) {
            const InvoicePayStep now = stepAfterLoad(*info);
            // A result of Choose is dropped, so a reload that finds nothing new does not throw the
            // user from the bank step back to the choice.
            if (now.kind != K::Choose)
                return now;
        }
        break;
    case InvoicePayEvent::SlipUploaded:
        // "Back" does not stop an upload: its success still ends the sheet.
        if (from.kind == K::Bank || from.kind == K::Choose)
            return InvoicePayStep::uploaded(text.value_or(slipUploadedText));
        break;
    }
    return std::nullopt;
}

bool isPaid(const std::optional<InvoicePaymentInfo>& info)
{
    // Missing details count as unpaid.
    return info && info->invoice.status == QLatin1String("paid");
}

QString title(const InvoicePayStep& step)
{
    switch (step.kind) {
    case InvoicePayStep::Kind::Bank:
        return QStringLiteral("Bank transfer");
    case InvoicePayStep::Kind::Waiting:
        return QStringLiteral("Card or online banking");
    // Loading and the final steps share the choice's title.
    default:
        return QStringLiteral("Choose how you'd like to pay");
    }
}

QString subtitle(const std::optional<InvoicePaymentInfo>& info)
{
    if (info && info->invoice.invoiceNumber)
        return QStringLiteral("Invoice ") + *info->invoice.invoiceNumber;
    return QStringLiteral("Sender ID registration fee");
}

QString bankName(const std::optional<InvoicePaymentInfo>& info)
{
    if (info && info->bankAccount && info->bankAccount->bankName)
        return *info->bankAccount->bankName;
    return QStringLiteral("Commercial Bank");
}

SlipFailure slipFailure(const APIError& error)
{
    if (error.kind() != APIError::Kind::Validation)
        return SlipFailure{false, std::nullopt, error.text()};
    const APIError::FieldErrors& fields = error.fieldErrors();
    SlipFailure out;
    out.setsSlipError = true;
    if (fields.contains(QStringLiteral("slip")))
        out.slipError = fields.value(QStringLiteral("slip"));
    // With only "note" set to "Too long", the slip's line is cleared and the general line reads
    // "Too long". With only "slip" set, the general line stays empty.
    if (fields.contains(QStringLiteral("note")))
        out.errorMessage = fields.value(QStringLiteral("note"));
    else if (!out.slipError)
        // Neither key: the message, or the error's own description, never nothing.
        out.errorMessage = error.text();
    return out;
}

} // namespace InvoicePayFlow
