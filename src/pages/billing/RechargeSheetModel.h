#pragma once

#include "api/WriteOutcome.h"
#include "model/BillingRecords.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <optional>

class APIClient;
class PaymentStatusPoll;
class ShellStore;

// The state and the card-payment flow of one presentation of the recharge
// sheet: the billing record and packages loaded when it opens, the chosen
// package and method, the checkout that opens the payment page in the
// browser, and the status poll that follows the order until it is paid,
// refused or too old. A paid order bumps the shell's balance version; nothing
// else leaves the sheet.
//
// Requests and the poll belong to the model. shutDown() (the sheet closing)
// aborts them at once: a checkout still being prepared then opens no browser
// and a running poll stops without a result.
//
// A checkout whose reply was lost says so (nothing has been charged; no order
// is followed). One whose order id the client could never ask about fails at
// once. When the browser does not take the payment page, the wait says so
// and offers the page's link to copy.
class RechargeSheetModel : public QObject
{
    Q_OBJECT

public:
    struct Phase
    {
        enum class Kind { Loading, Choosing, Waiting, Paid, Failed, TimedOut };
        Kind kind = Kind::Loading;
        QString orderId;                     // Waiting
        std::optional<QString> invoice;      // Paid
        double amount = 0;                   // Paid
        std::optional<double> balanceAfter;  // Paid
        QString message;                     // Failed
        bool pageOpened = true;              // Waiting: the browser took the payment page

        static Phase of(Kind kind) { return {kind, {}, {}, 0, {}, {}, true}; }
        static Phase waiting(const QString& orderId, bool pageOpened = true)
        {
            return {Kind::Waiting, orderId, {}, 0, {}, {}, pageOpened};
        }
        friend bool operator==(const Phase&, const Phase&) = default;
    };

    enum class PayMethod { Online, Bank };

    static inline const QString startFailedText = QStringLiteral("Couldn't start the payment. Please try again.");
    static inline const UnconfirmedWrite unconfirmedCheckout{
        QStringLiteral("the payment was started"), QStringLiteral("Nothing has been charged: press Pay to try again.")};

    RechargeSheetModel(APIClient& api, ShellStore* shell, QObject* parent = nullptr);
    ~RechargeSheetModel() override;

    const Phase& phase() const { return m_phase; }
    const std::optional<BillingInfo>& billing() const { return m_billing; }
    const QList<qint64>& packages() const { return m_packages; }
    std::optional<qint64> amount() const { return m_amount; }
    bool isStarting() const { return m_starting; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    const std::optional<RechargeCheckout>& checkout() const { return m_checkout; }
    PayMethod method() const { return m_method; }

    bool canContinue() const;
    // The status poll of the waiting order runs.
    bool isPolling() const;

    void selectPackage(qint64 amount);
    void selectMethod(PayMethod method);

    // For tests: the poll's interval and time limit (3 s and 1200 s).
    void setPollTiming(std::chrono::milliseconds interval, std::chrono::milliseconds limit);

    // GET "billing" and "billing/recharge/packages" at once; then choosing,
    // whatever either answered.
    QCoro::Task<> load();
    // The pay button: nothing unless canContinue(); else busy at once, and the
    // checkout runs.
    void beginCheckout();
    void reopenPaymentPage();
    // The payment page's link on the clipboard, for a browser opened by hand.
    void copyPaymentLink();
    // The bank transfer's slip upload outlives the sheet through the shell.
    ShellStore* shell() const;
    void backToChoosing();
    // The sheet is closing: aborts the requests and the poll; later replies
    // change nothing.
    void shutDown();
    bool isShutDown() const { return m_shutDown; }

signals:
    // Any field changed.
    void changed();
    void phaseChanged();

private:
    QCoro::Task<> startCheckout(qint64 amount);
    void setPhase(const Phase& phase);
    void setStarting(bool starting);
    void setErrorMessage(const std::optional<QString>& message);
    void startPoll(const QString& orderId);
    static QString statusPath(const QString& orderId);
    QObject* requests();

    APIClient& m_api;
    QPointer<ShellStore> m_shell;
    Phase m_phase;
    std::optional<BillingInfo> m_billing;
    QList<qint64> m_packages;
    std::optional<qint64> m_amount;
    bool m_starting = false;
    std::optional<QString> m_errorMessage;
    std::optional<RechargeCheckout> m_checkout;
    PayMethod m_method = PayMethod::Online;
    PaymentStatusPoll* m_poll;
    QObject* m_requests = nullptr;
    bool m_shutDown = false;
};
