#pragma once

#include "model/JsonDecoding.h"

#include <QMap>
#include <QStringList>

// The dashboard's replies and the delivery-status summary that the analytics
// page shares.

// Strict.
struct SenderIdUsage
{
    QString senderId;
    std::optional<QString> type;
    std::optional<QString> status;
    qint64 usageCount = 0;

    static Decoded<SenderIdUsage> decode(const QJsonValue& json);
    friend bool operator==(const SenderIdUsage&, const SenderIdUsage&) = default;
};

// Strict; keys "Transactional" and "Promotional", exactly so.
struct MessageTypeBreakdown
{
    qint64 transactional = 0;
    qint64 promotional = 0;

    static Decoded<MessageTypeBreakdown> decode(const QJsonValue& json);
};

// The reply of "dashboard/overview"; strict, every field required.
struct DashboardOverview
{
    qint64 totalSmsCount = 0;
    qint64 totalMonthSmsCount = 0;
    qint64 totalDaySmsCount = 0;
    double totalDaySmsCost = 0;
    double balance = 0;
    double totalSpent = 0;
    double avgCostPerSms = 0;
    QList<SenderIdUsage> senderIds;
    MessageTypeBreakdown messageTypeBreakdown;

    static Decoded<DashboardOverview> decode(const QJsonValue& json);
    // Zeros and no sender IDs, shown before the first load.
    static const DashboardOverview& empty();
};

// One recent send; lenient, every field optional.
struct ActivityItem
{
    std::optional<QString> phoneNumber;
    std::optional<QString> refId;  // an integer arrives as its digits
    std::optional<QString> createdAt;

    static Decoded<ActivityItem> decode(const QJsonValue& json);
    // refId-createdAt-phoneNumber, absent parts empty.
    QString id() const;

    friend bool operator==(const ActivityItem&, const ActivityItem&) = default;
};

struct ChartPoint
{
    qint64 index = 0;
    QString label;
    qint64 count = 0;

    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// The reply of "dashboard/chart"; strict.
struct DashboardChart
{
    qint64 days = 7;
    QStringList labels;
    QList<qint64> counts;

    static Decoded<DashboardChart> decode(const QJsonValue& json);
    // Seven days, no labels, no counts.
    static const DashboardChart& empty();
    // Label and count by position, up to the shorter list.
    QList<ChartPoint> points() const;
};

// A row whose keys are not fixed: integers go to counts, texts to text, and
// anything else is skipped. Keys are converted like every record's.
struct StatusCountRow
{
    QMap<QString, QString> text;
    QMap<QString, qint64> counts;

    static Decoded<StatusCountRow> decode(const QJsonValue& json);
    // The text under "sender", "label" or "key", else "—".
    QString label() const;
    // The text under "date" or "key", else the label.
    QString id() const;
};

// Lenient.
struct DeliveryReference
{
    QString reference = QStringLiteral("—");
    qint64 total = 0;

    static Decoded<DeliveryReference> decode(const QJsonValue& json);
};

// The reply of "dashboard/delivery-status"; lenient. Counts are looked up by
// the names of the delivery states ("Delivered", "Sent", …).
struct DeliveryStatusSummary
{
    qint64 days = 30;
    QStringList statuses;
    QMap<QString, qint64> totals;  // keys as the server sent them
    qint64 total = 0;
    qint64 reported = 0;
    double deliveryRatePct = 0;
    QList<StatusCountRow> daily;     // "date" and a count per status
    QList<StatusCountRow> bySender;  // "sender" and a count per status
    QList<DeliveryReference> topReferences;

    static Decoded<DeliveryStatusSummary> decode(const QJsonValue& json);
};
