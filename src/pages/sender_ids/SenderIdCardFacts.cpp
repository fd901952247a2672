/*
 * Turns one sender ID record into the texts, colours and flags its card displays, without touching
 * any widget. The fee part has three cases, no invoice, settled and still to be paid, and only the
 * last one sets payTitle.
 */
#include "pages/sender_ids/SenderIdCardFacts.h"

#include "pages/sender_ids/SenderIdListing.h"
#include "ui/kit/Formatters.h"

SenderIdCardFacts SenderIdCardFacts::of(const SenderIdItem& item)
{
    SenderIdCardFacts facts;
    facts.status = SenderStatus::shownFor(item.status);

    // An absent type compares unequal to the text, so it takes the same accent and symbol as the
    // types other than "Promotional", next to a dash.
    const bool promotional = item.type == QLatin1String("Promotional");
    facts.typeText = item.type.value_or(QStringLiteral("\u2014"));
    facts.typeAccent = promotional ? QColor(0xEC, 0x48, 0x99) : QColor(0x63, 0x66, 0xF1);
    facts.typeSymbol = promotional ? QStringLiteral("megaphone.fill") : QStringLiteral("checkmark.shield.fill");

    if (!item.invoice) {
        facts.feeText = QStringLiteral("\u2014");
        facts.feeColor = QColor(0x37, 0x41, 0x51);
    } else {
        // The state is shown even when the invoice has no number, as in "Unpaid · —".
        const QString number = item.invoice->invoiceNumber.value_or(QStringLiteral("\u2014"));
        if (isSettledInvoice(*item.invoice)) {
            facts.feeText = QStringLiteral("Paid \u00B7 ") + number;
            facts.feeColor = QColor(0x16, 0xA3, 0x4A);
        } else {
            facts.feeText = QStringLiteral("Unpaid \u00B7 ") + number;
            facts.feeColor = QColor(0xD9, 0x77, 0x06);
            facts.payTitle = QStringLiteral("Pay ") + formatLKR(item.invoice->amount, 2);
        }
    }
    facts.showsNoc = item.nocFileUrl.has_value();
    facts.showsDescription = item.description && !item.description->isEmpty();
    return facts;
}
