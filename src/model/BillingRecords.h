#pragma once

#include "model/FlexibleValues.h"
#include "model/SenderIdRecords.h"

#include <QDateTime>
#include <QMap>
#include <QUrl>

// The prepaid balance and its history, recharge packages, card-gateway
// checkouts and their status, and the bank-transfer recharge details.

// One entry of the balance history; lenient. Dates stay text.
struct BalanceTransactionRow
{
    qint64 id = 0;
    std::optional<QString> invoiceNumber;
    double amount = 0;
    std::optional<QString> paymentDate;  // a plain day
    std::optional<double> balanceBefore;
    std::optional<double> balanceAfter;
    std::optional<QString> description;
    std::optional<QString> referenceId;
    std::optional<QString> createdAt;

    static Decoded<BalanceTransactionRow> decode(const QJsonValue& json);

    // createdAt when it reads as a date, else the local midnight of paymentDate.
    std::optional<QDateTime> date() const;
    // Date, invoice number, amount ("%.2f"), reference and description, those
    // present, lower-cased: what the billing search matches.
    QString searchText() const;

    friend bool operator==(const BalanceTransactionRow&, const BalanceTransactionRow&) = default;
};

// The reply of "billing"; lenient.
struct BillingInfo
{
    std::optional<double> balance;
    std::optional<QString> accountType;
    std::optional<QString> phone;
    std::optional<QString> status;  // "active" in good standing
    std::optional<double> ratePerSms;
    std::optional<double> totalRecharged;
    QList<BalanceTransactionRow> transactions;

    static Decoded<BillingInfo> decode(const QJsonValue& json);

    // Present while the account may not recharge online.
    std::optional<QString> onlineRechargeBlockedMessage() const;
};

// Recharge amounts offered, in whole LKR; strict.
struct RechargePackages
{
    QList<qint64> packages;

    static Decoded<RechargePackages> decode(const QJsonValue& json);
};

// Where and what to post to the card gateway; strict except sandbox.
struct RechargeCheckout
{
    QString checkoutUrl;
    std::optional<bool> sandbox;  // not used for the redirect
    // Names as sent, with every upper-case letter turned into "_" and its
    // lower case (orderId becomes order_id); among them "order_id".
    QMap<QString, FlexibleString> fields;

    static Decoded<RechargeCheckout> decode(const QJsonValue& json);

    // The service's redirect page that posts the form to the gateway, with the
    // checkout as percent-encoded JSON after "#"; none when no address results.
    std::optional<QUrl> redirectURL() const;
};

// The state of a card order while it is polled; strict.
struct RechargeStatus
{
    bool found = false;
    std::optional<QString> invoiceNumber;
    std::optional<QString> status;  // "paid" once paid
    std::optional<double> amount;
    std::optional<double> balanceAfter;
    std::optional<QString> gatewayStatusCode;
    std::optional<QString> gatewayStatusMessage;

    static Decoded<RechargeStatus> decode(const QJsonValue& json);
};

// The reply of "billing/recharge/bank"; strict.
struct RechargeBankInfo
{
    struct RecentSlip
    {
        qint64 id = 0;
        std::optional<QString> invoiceNumber;
        double amount = 0;
        QString status;  // "pending", "approved", "rejected", …
        std::optional<QString> uploadedAt;
        std::optional<QString> reviewNote;

        static Decoded<RecentSlip> decode(const QJsonValue& json);
    };

    std::optional<InvoicePaymentInfo::BankAccount> bankAccount;
    std::optional<InvoicePaymentInfo::SlipRules> slipRules;
    double minAmount = 0;  // inclusive bounds of one bank recharge, LKR
    double maxAmount = 0;
    std::optional<QList<RecentSlip>> recent;

    static Decoded<RechargeBankInfo> decode(const QJsonValue& json);
};
