#pragma once

#include "pages/billing/RechargeSheetModel.h"

#include <QWidget>

class QVBoxLayout;

// The recharge sheet's screen for a card order once its payment page has
// opened: waiting for the payment, the paid receipt, the refusal, or still
// processing after the time limit. It shows the phase it was built for and
// only asks the sheet to act.
//
// While waiting on a page the browser did not take, it says so and offers
// the link to copy.
//
// Object names: "statusScreen:waiting|paid|failed|timedOut", "statusTitle",
// "statusMessage", "copyPaymentLinkButton", "reopenPaymentButton",
// "cancelWaitingButton", "receiptCard",
// "receiptRow:invoice|amount|balance", "doneButton", "tryAgainButton",
// "statusCloseButton".
class RechargeStatusView : public QWidget
{
    Q_OBJECT
public:
    using Phase = RechargeSheetModel::Phase;

    explicit RechargeStatusView(const Phase& phase, QWidget* parent = nullptr);

    const Phase& phase() const { return m_phase; }

    // The receipt's rows: label and value, in order.
    static QList<std::pair<QString, QString>> receiptRows(const std::optional<QString>& invoice, double amount,
                                                          const std::optional<double>& balanceAfter);

signals:
    void reopenRequested();
    void copyLinkRequested();
    void backRequested();
    void closeRequested();

private:
    void addTitle(QVBoxLayout* column, const QString& text, qreal points);
    void addMessage(QVBoxLayout* column, const QString& text);
    void buildWaiting(QVBoxLayout* column);
    void buildPaid(QVBoxLayout* column);
    void buildFailed(QVBoxLayout* column);
    void buildTimedOut(QVBoxLayout* column);
    QWidget* statusButtons(const QString& title, bool closes);

    Phase m_phase;
};
