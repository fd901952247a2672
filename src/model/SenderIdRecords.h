#pragma once

#include "model/JsonDecoding.h"

#include <QDateTime>
#include <QStringList>

class SharedTexts;

// Sender IDs, their registration fees and fee invoices.

// Lenient. The pages count "paid" and "cancelled" invoices as settled.
struct SenderIdInvoice
{
    qint64 id = 0;
    std::optional<QString> invoiceNumber;
    double amount = 0;
    std::optional<QString> status;
    std::optional<QStringList> senderIds;

    static Decoded<SenderIdInvoice> decode(const QJsonValue& json);
    friend bool operator==(const SenderIdInvoice&, const SenderIdInvoice&) = default;
};

// One registered or requested sender ID; lenient.
struct SenderIdItem
{
    qint64 id = 0;
    QString senderId = QStringLiteral("—");
    std::optional<QString> type;
    std::optional<QString> description;
    std::optional<QString> status;
    std::optional<QString> nocFileUrl;
    std::optional<SenderIdInvoice> invoice;
    std::optional<QDateTime> approvedAt;
    std::optional<QDateTime> createdAt;

    static Decoded<SenderIdItem> decode(const QJsonValue& json);
    // The texts that repeat across a long list, one copy of each.
    void shareTexts(SharedTexts& texts);
    friend bool operator==(const SenderIdItem&, const SenderIdItem&) = default;
};
// No member points into the record: a long QList of them grows in place.
Q_DECLARE_TYPEINFO(SenderIdItem, Q_RELOCATABLE_TYPE);

// The account's fee terms; lenient. A fee that is not above 0 gives 1000.
struct SenderIdFeeInfo
{
    double feePerSenderId = 1000;
    qint64 freeRemaining = 0;
    std::optional<QString> package;

    static Decoded<SenderIdFeeInfo> decode(const QJsonValue& json);
};

// The reply to a registration request; strict, every field optional.
struct SenderIdStoreResponse
{
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<qint64> freeCount;
    std::optional<SenderIdInvoice> invoice;

    static Decoded<SenderIdStoreResponse> decode(const QJsonValue& json);
};

// The payment details of one fee invoice; strict. BankAccount and SlipRules
// also serve the bank-transfer recharge.
struct InvoicePaymentInfo
{
    struct Slip
    {
        std::optional<QString> status;  // "pending" while under review
        std::optional<QString> uploadedAt;
        std::optional<QString> reviewNote;

        static Decoded<Slip> decode(const QJsonValue& json);
    };

    struct BankAccount
    {
        std::optional<QString> accountName;
        std::optional<QString> bankName;
        std::optional<QString> branch;
        std::optional<QString> accountNumber;

        static Decoded<BankAccount> decode(const QJsonValue& json);
    };

    struct SlipRules
    {
        std::optional<QStringList> mimes;  // file extensions, without the dot
        std::optional<qint64> maxKb;       // kilobytes of 1024 bytes

        static Decoded<SlipRules> decode(const QJsonValue& json);
    };

    SenderIdInvoice invoice;
    std::optional<Slip> slip;
    std::optional<BankAccount> bankAccount;
    std::optional<SlipRules> slipRules;

    static Decoded<InvoicePaymentInfo> decode(const QJsonValue& json);
};
