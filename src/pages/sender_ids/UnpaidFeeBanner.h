#pragma once

#include "ui/kit/RoundedPanel.h"
#include "pages/sender_ids/SenderIdListing.h"

class PlainLabel;
class StyledButton;

// The reminder of one unpaid fee invoice: the amount due, the sender IDs it
// covers, its number and "Pay now".
//
// Object names: "unpaidBanner:<invoice id>", inside "unpaidBannerTitle",
// "unpaidBannerNames", "unpaidBannerNumber", "payNowButton".
class UnpaidFeeBanner : public RoundedPanel
{
    Q_OBJECT
public:
    explicit UnpaidFeeBanner(const UnpaidInvoice& entry, QWidget* parent = nullptr);

    const SenderIdInvoice& invoice() const { return m_entry.invoice; }
    StyledButton* payButton() const { return m_pay; }

    static QString titleText(const SenderIdInvoice& invoice);
    // At most `shown` names, then how many more.
    static QString namesText(const QStringList& names, qsizetype shown = shownNames);
    static constexpr qsizetype shownNames = 40;
    // The Pay now button's accessible name, which names the invoice.
    static QString payName(const SenderIdInvoice& invoice);

signals:
    void payRequested(const SenderIdInvoice& invoice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Names as many sender IDs as two lines at the label's width hold, so the
    // count of the rest and the closing words always show.
    void fitNames();

    UnpaidInvoice m_entry;
    PlainLabel* m_names;
    StyledButton* m_pay;
};
