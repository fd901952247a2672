#pragma once

#include "api/APIError.h"
#include "api/WriteOutcome.h"
#include "model/SenderIdRecords.h"

#include <QString>

#include <optional>

// The step the invoice payment sheet shows, and how it moves. Only the text
// steps (uploaded, failed) carry a text; two steps are equal when they are the
// same kind with the same text.
struct InvoicePayStep
{
    enum class Kind { Uploaded, Failed, Loading, Choose, Bank, Waiting, Paid, UnderReview };

    Kind kind = Kind::Loading;
    QString text;

    static InvoicePayStep uploaded(const QString& message) { return {Kind::Uploaded, message}; }
    static InvoicePayStep failed(const QString& message) { return {Kind::Failed, message}; }
    static InvoicePayStep loading() { return {Kind::Loading, {}}; }
    static InvoicePayStep choose() { return {Kind::Choose, {}}; }
    static InvoicePayStep bank() { return {Kind::Bank, {}}; }
    static InvoicePayStep waiting() { return {Kind::Waiting, {}}; }
    static InvoicePayStep paid() { return {Kind::Paid, {}}; }
    static InvoicePayStep underReview() { return {Kind::UnderReview, {}}; }

    // paid, underReview, uploaded and failed: only "Done" or closing leaves them.
    bool isFinal() const;
    // A short name for object names and tests ("choose", "failed"…).
    QString name() const;

    friend bool operator==(const InvoicePayStep&, const InvoicePayStep&) = default;
};

// What moves the sheet from one step to another.
enum class InvoicePayEvent {
    Loaded,         // the payment details arrived (the step follows them)
    LoadFailed,
    BankChosen,     // "Bank transfer"
    Back,           // "Back" on the bank step
    CardOpened,     // the gateway's page was opened in the browser
    ChooseAnother,  // "Choose another method" while waiting
    PollPaid,       // the status poll read "paid"
    PollTimedOut,
    SlipUploaded,
    Reloaded,       // the details again, after a payment request whose reply was lost
};

namespace InvoicePayFlow {

inline const QString loadFailedText = QStringLiteral("Couldn't load the payment details. Please try again.");
inline const QString notConfirmedText = QStringLiteral(
    "We haven't received confirmation yet. If you completed the payment, it will show as paid shortly \u2014 no "
    "need to pay again.");
inline const QString startFailedText = QStringLiteral("Couldn't start the payment. Please try again.");
inline const QString slipUploadedText = QStringLiteral("Bank slip uploaded. Our team will confirm your payment shortly.");
inline const QString attachSlipText = QStringLiteral("Please attach your bank slip.");
inline const QString slipFailedText = QStringLiteral("Your bank slip wasn't uploaded: ");
// A payment request that went out but whose reply was lost.
inline const UnconfirmedWrite unconfirmedCardStart{
    QStringLiteral("the card payment was started"),
    QStringLiteral("Nothing has been charged: choose a method to try again.")};
inline const UnconfirmedWrite unconfirmedSlip{QStringLiteral("your bank slip was uploaded"),
                                              QStringLiteral("Check this invoice's status before sending it again.")};

// The first step for the details: paid (tested first), under review for a
// "pending" slip, else the choice of method. Exact texts only.
InvoicePayStep stepAfterLoad(const InvoicePaymentInfo& info);

// The step after `event` in `from`; none when the event does not apply there
// (a late reply after the user moved on changes nothing). `info` is read by
// Loaded and Reloaded (which leaves the choice or the bank step only for the
// paid or under-review step the server now reports), `text` by SlipUploaded
// (the server's message; none for the fixed one).
std::optional<InvoicePayStep> next(const InvoicePayStep& from, InvoicePayEvent event,
                                   const std::optional<InvoicePaymentInfo>& info = std::nullopt,
                                   const std::optional<QString>& text = std::nullopt);

// Whether a status reply confirms the payment: the invoice's status is exactly "paid".
bool isPaid(const std::optional<InvoicePaymentInfo>& info);

// The header's title and subtitle.
QString title(const InvoicePayStep& step);
QString subtitle(const std::optional<InvoicePaymentInfo>& info);
// The bank named on the bank method ("Commercial Bank" without one).
QString bankName(const std::optional<InvoicePaymentInfo>& info);

// Where a failed slip upload shows: the slip's own line and the general line.
struct SlipFailure
{
    bool setsSlipError = false;            // false: the slip's line stays as it was
    std::optional<QString> slipError;      // when set: the new slip line (none clears it)
    std::optional<QString> errorMessage;   // the general line

    friend bool operator==(const SlipFailure&, const SlipFailure&) = default;
};

// A validation error puts "slip" under the slip (clearing an earlier one) and
// "note", else (without a slip error) the message, else the error's own text
// in the general line; any other failure only writes its text there.
SlipFailure slipFailure(const APIError& error);

} // namespace InvoicePayFlow
