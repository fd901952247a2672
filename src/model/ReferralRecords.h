#pragma once

#include "model/JsonElements.h"

// The referral programme's replies; every record is strict. Amounts in LKR,
// rates in percent.

struct ReferralRates
{
    // One rate set for the package of the referred customer.
    struct PackageRate
    {
        QString package;
        double smsRate = 0;  // the package's amount per SMS
        double setupFee = 0;
        double sms = 0;
        double senderId = 0;

        static Decoded<PackageRate> decode(const QJsonValue& json);
        friend bool operator==(const PackageRate&, const PackageRate&) = default;
    };

    // Agreed custom rates apply to every referral, whatever its package.
    bool custom = false;
    std::optional<double> setupFee;
    std::optional<double> sms;
    std::optional<double> senderId;
    std::optional<QList<PackageRate>> byPackage;

    static Decoded<ReferralRates> decode(const QJsonValue& json);
};

struct ReferralWallet
{
    double pending = 0;    // earned, still on hold
    double available = 0; // may be moved now
    double totalEarned = 0;
    double totalTransferred = 0;

    static Decoded<ReferralWallet> decode(const QJsonValue& json);
};

// The reply of "referral".
struct ReferralSummary
{
    struct Stats
    {
        qint64 referred = 0;
        qint64 successful = 0;

        static Decoded<Stats> decode(const QJsonValue& json);
    };

    struct TypeTotal
    {
        double total = 0;
        qint64 count = 0;

        static Decoded<TypeTotal> decode(const QJsonValue& json);
    };

    // Earnings by commission type.
    struct Breakdown
    {
        TypeTotal setupFee;
        TypeTotal sms;
        TypeTotal senderId;

        static Decoded<Breakdown> decode(const QJsonValue& json);
    };

    std::optional<QString> referralCode;
    std::optional<QString> referralUrl;
    bool enabled = false;         // this account earns commissions
    bool programEnabled = false;  // the programme is running
    ReferralRates rates;
    std::optional<QString> myPackage;
    Stats stats;
    ReferralWallet wallet;
    Breakdown breakdown;
    qint64 holdDays = 0;  // days a new commission stays pending
    double minTransferAmount = 0;
    double smsBalance = 0;

    static Decoded<ReferralSummary> decode(const QJsonValue& json);

    // The text shared with the referral link at its end (nothing without one).
    QString shareMessage() const;
};

// The commission types, in the order the type filter offers them.
class ReferralCommissionType
{
public:
    enum Case { SetupFee, Sms, SenderId };

    constexpr ReferralCommissionType(Case c) : m_case(c) {}
    // Only the exact raw value ("setup_fee", "sms", "sender_id") maps.
    static std::optional<ReferralCommissionType> fromRawValue(QStringView raw);
    static QList<ReferralCommissionType> allCases();

    constexpr Case value() const { return m_case; }
    // Also the "type" query of the commissions request.
    QString rawValue() const;

    friend constexpr bool operator==(ReferralCommissionType, ReferralCommissionType) = default;

private:
    Case m_case;
};

struct ReferralCommission
{
    qint64 id = 0;
    std::optional<QString> date;  // server date text
    QString type;  // a ReferralCommissionType raw value, or any other text as sent
    std::optional<QString> customer;
    double transactionAmount = 0;
    double rate = 0;
    double amount = 0;
    QString status;  // "pending", "available", "reversed", …
    std::optional<QString> availableAt;  // server date text

    static Decoded<ReferralCommission> decode(const QJsonValue& json);
    // The texts that repeat across a long list, one copy of each.
    void shareTexts(SharedTexts& texts);
};
// No member points into the record: a long QList of them grows in place.
Q_DECLARE_TYPEINFO(ReferralCommission, Q_RELOCATABLE_TYPE);

// The reply of "referral/commissions".
struct ReferralCommissionPage
{
    QList<ReferralCommission> data;
    qint64 currentPage = 1;
    qint64 lastPage = 1;

    static Decoded<ReferralCommissionPage> decode(const QJsonValue& json);
    // The reply's text, the commissions read one by one: a server may put
    // hundreds of thousands on one page.
    static Decoded<ReferralCommissionPage> decodeReply(QByteArrayView text, const DecodeStop* stop);
    // No commissions, page 1 of 1.
    static const ReferralCommissionPage& empty();
};

struct ReferredCustomer
{
    std::optional<QString> companyName;
    std::optional<QString> status;
    std::optional<QString> package;
    std::optional<QString> joined;  // server date text
    double earned = 0;

    static Decoded<ReferredCustomer> decode(const QJsonValue& json);
    friend bool operator==(const ReferredCustomer&, const ReferredCustomer&) = default;
};

struct ReferredCustomersResponse
{
    QList<ReferredCustomer> data;

    static Decoded<ReferredCustomersResponse> decode(const QJsonValue& json);
};

// One move of earnings into the SMS balance.
struct ReferralTransfer
{
    qint64 id = 0;
    double amount = 0;
    double smsBalanceBefore = 0;
    double smsBalanceAfter = 0;
    std::optional<QString> createdAt;  // server date text

    static Decoded<ReferralTransfer> decode(const QJsonValue& json);
};

struct ReferralTransferPage
{
    QList<ReferralTransfer> data;

    static Decoded<ReferralTransferPage> decode(const QJsonValue& json);
};

// The reply of "referral/transfer".
struct ReferralTransferResponse
{
    // An explicit false is a refusal, whatever the status said; read by the
    // flexible rule (true, 1, "1", "true").
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<double> smsBalance;

    static Decoded<ReferralTransferResponse> decode(const QJsonValue& json);
};
