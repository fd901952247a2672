#pragma once

#include "pages/referral/ReferralCard.h"
#include "model/ReferralRecords.h"

class BusySpinner;
class PlainLabel;
class QAbstractButton;
class QLineEdit;

// "Use your earnings": the available earnings and the SMS balance, the
// amount field with "Max", the transfer button and the minimum. The button
// is disabled while a transfer runs, while the account earns nothing and
// while the minimum is above what is available; Return in the field asks
// the server all the same (it answers for the limits). When the figures
// could not be refreshed after a transfer, a notice says so and offers to
// try again.
//
// Object names: "transferCard", "availableValue", "smsBalanceValue",
// "staleFiguresNotice", "refreshFiguresButton", "amountField", "maxButton",
// "transferButton", "transferFootnote".
class TransferCard : public ReferralCard
{
    Q_OBJECT
public:
    explicit TransferCard(QWidget* parent = nullptr);

    void setSummary(const ReferralSummary& summary);
    // The field follows the model's amount without losing the cursor.
    void setAmount(const QString& amount);
    void setTransferring(bool transferring);
    void setButtonEnabled(bool enabled);
    void setStale(bool stale);

    QLineEdit* amountField() const { return m_amount; }
    QAbstractButton* transferButton() const { return m_button; }
    QAbstractButton* maxButton() const { return m_max; }

signals:
    void amountEdited(const QString& amount);
    void maxRequested();
    void transferRequested();
    void refreshRequested();

private:
    PlainLabel* m_available;
    PlainLabel* m_balance;
    QWidget* m_staleNotice;
    QLineEdit* m_amount;
    QAbstractButton* m_max;
    QAbstractButton* m_button;
    PlainLabel* m_footnote;
};
