#pragma once

#include "model/JsonDecoding.h"

#include <QDateTime>
#include <QStringList>
#include <QUuid>

// The reply of "analytics/overview". Every record is lenient except
// LabeledCount; a member's initial value is its default. The default-
// constructed overview is what decoding an empty object gives.
struct AnalyticsOverview
{
    struct Totals
    {
        qint64 totalSent = 0;
        double totalCost = 0;
        double avgCostPerSms = 0;
        qint64 activeDays = 0;

        static Decoded<Totals> decode(const QJsonValue& json);
        friend bool operator==(const Totals&, const Totals&) = default;
    };

    // Chart points, built from the parallel lists; never decoded.
    struct DayPoint
    {
        qint64 index = 0;
        QString label;
        qint64 count = 0;
        double cost = 0;
        qint64 cumulativeCount = 0;
        double cumulativeCost = 0;

        friend bool operator==(const DayPoint&, const DayPoint&) = default;
    };

    struct MoneyPoint
    {
        qint64 index = 0;
        QString label;
        double amount = 0;
        double cumulative = 0;

        friend bool operator==(const MoneyPoint&, const MoneyPoint&) = default;
    };

    struct LabeledPoint
    {
        qint64 index = 0;
        QString label;
        qint64 value = 0;

        friend bool operator==(const LabeledPoint&, const LabeledPoint&) = default;
    };

    // The daily series; element i of every list belongs to day i.
    struct Trend
    {
        QStringList labels;
        QList<qint64> counts;
        QList<double> costs;
        QList<qint64> cumulativeCounts;
        QList<double> cumulativeCosts;

        static Decoded<Trend> decode(const QJsonValue& json);
        // One point per label; a shorter list gives 0 at the missing positions.
        QList<DayPoint> dayPoints() const;
        friend bool operator==(const Trend&, const Trend&) = default;
    };

    struct SenderUsage
    {
        QString senderId = QStringLiteral("—");
        std::optional<QString> type;
        std::optional<QString> status;
        qint64 count = 0;
        double cost = 0;

        static Decoded<SenderUsage> decode(const QJsonValue& json);
        friend bool operator==(const SenderUsage&, const SenderUsage&) = default;
    };

    struct TypeStat
    {
        qint64 count = 0;
        double cost = 0;

        static Decoded<TypeStat> decode(const QJsonValue& json);
        friend bool operator==(const TypeStat&, const TypeStat&) = default;
    };

    // Keys "Transactional" and "Promotional", exactly so.
    struct TypeBreakdown
    {
        TypeStat transactional;
        TypeStat promotional;

        static Decoded<TypeBreakdown> decode(const QJsonValue& json);
        friend bool operator==(const TypeBreakdown&, const TypeBreakdown&) = default;
    };

    // Strict: one bad weekday empties the whole distribution.
    struct LabeledCount
    {
        QString label;
        qint64 count = 0;

        static Decoded<LabeledCount> decode(const QJsonValue& json);
        friend bool operator==(const LabeledCount&, const LabeledCount&) = default;
    };

    struct Recipient
    {
        QString phoneNumber = QStringLiteral("—");
        qint64 count = 0;  // key "cnt"

        static Decoded<Recipient> decode(const QJsonValue& json);
        friend bool operator==(const Recipient&, const Recipient&) = default;
    };

    struct RechargeTrend
    {
        QStringList labels;
        QList<double> amounts;
        QList<double> cumulative;

        static Decoded<RechargeTrend> decode(const QJsonValue& json);
        QList<MoneyPoint> moneyPoints() const;
        friend bool operator==(const RechargeTrend&, const RechargeTrend&) = default;
    };

    struct Finance
    {
        double balance = 0;
        std::optional<QString> accountType;
        double totalRecharged = 0;
        qint64 rechargeCount = 0;
        double avgDailyCost = 0;
        // Days the balance lasts at the average daily cost; none: no estimate.
        std::optional<qint64> estimatedDaysRemaining;
        RechargeTrend rechargeTrend;

        static Decoded<Finance> decode(const QJsonValue& json);
        friend bool operator==(const Finance&, const Finance&) = default;
    };

    struct Recharge
    {
        // Made anew at every decode: the same recharge decoded twice differs.
        QUuid id = QUuid::createUuid();
        double amount = 0;
        std::optional<double> balanceAfter;
        std::optional<QString> description;
        std::optional<QDateTime> createdAt;

        static Decoded<Recharge> decode(const QJsonValue& json);
        friend bool operator==(const Recharge&, const Recharge&) = default;
    };

    struct Contacts
    {
        qint64 totalContacts = 0;
        qint64 totalGroups = 0;
        // "labels" and "counts" inside the object growth_trend.
        QStringList growthLabels;
        QList<qint64> growthCounts;

        static Decoded<Contacts> decode(const QJsonValue& json);
        QList<LabeledPoint> growthPoints() const;
        friend bool operator==(const Contacts&, const Contacts&) = default;
    };

    qint64 days = 30;
    Totals totals;
    Trend trend;
    QList<SenderUsage> senderBreakdown;
    TypeBreakdown typeBreakdown;
    // Messages per hour of the day; a decoded list keeps the length sent.
    QList<qint64> hourlyDistribution = QList<qint64>(24, 0);
    QList<LabeledCount> weekdayDistribution;
    QList<Recipient> topRecipients;
    Finance finance;
    QList<Recharge> recentRecharges;
    Contacts contacts;

    static Decoded<AnalyticsOverview> decode(const QJsonValue& json);
    // The placeholder shown before the first reply, built once.
    static const AnalyticsOverview& empty();

    friend bool operator==(const AnalyticsOverview&, const AnalyticsOverview&) = default;
};
