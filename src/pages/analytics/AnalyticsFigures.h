#pragma once

#include "model/AnalyticsRecords.h"

#include <QList>
#include <QString>

#include <optional>

// One plotted point: the k-th point of a series has index k.
struct ChartDatum
{
    qint64 index = 0;
    QString label;
    double value = 0;

    friend bool operator==(const ChartDatum&, const ChartDatum&) = default;
};

// Everything the analytics page derives from an overview and its period:
// series, totals, texts. Pure; the widgets only show what these return.
namespace AnalyticsFigures {

// The periods offered, in pill order.
inline constexpr int periods[] = {7, 30, 90};
inline constexpr int defaultDays = 30;

// Chart series, in source order.
QList<ChartDatum> dailyMessages(const AnalyticsOverview& data);
QList<ChartDatum> dailySpend(const AnalyticsOverview& data);
QList<ChartDatum> cumulativeMessages(const AnalyticsOverview& data);
QList<ChartDatum> cumulativeSpend(const AnalyticsOverview& data);
QList<ChartDatum> hourPoints(const AnalyticsOverview& data);
QList<ChartDatum> weekdayPoints(const AnalyticsOverview& data);
QList<ChartDatum> rechargePoints(const AnalyticsOverview& data);
QList<ChartDatum> contactPoints(const AnalyticsOverview& data);

// "12a", "1a" … "11a", "12p" … "11p"; positions past 23 keep the "p".
QString hourLabel(qint64 position);

// The period's totals, summed on the client over the day points.
qint64 messageTotal(const AnalyticsOverview& data);
double spendTotal(const AnalyticsOverview& data);

// Growth of the contact book over the period: last minus first, never below 0.
qint64 contactsGrowth(const AnalyticsOverview& data);

// "Postpaid" unless the account type is exactly "prepaid"; then "—" without
// an estimate, else "1 day" / "N days".
QString runwayText(const AnalyticsOverview::Finance& finance);
// Under the balance: the account type with each word capitalised.
std::optional<QString> balanceCaption(const AnalyticsOverview::Finance& finance);
// Under the runway: "at current usage rate" for a prepaid account only.
std::optional<QString> runwayCaption(const AnalyticsOverview::Finance& finance);

// "All time · <title>: <label> (<value>)" for the first largest point above
// 0, else "All time · no messages yet".
QString busiestSubtitle(const QList<ChartDatum>& points, const QString& title);

// "Last <days> days" and the other texts that carry the period.
QString periodSubtitle(int days);
QString rechargeTrendSubtitle(int days);
QString contactsGrowthSubtitle(int days, qint64 growth);

// The charts' value formatters.
QString formatCount(double value);
QString formatSpend(double value);

// First letter of each word upper case, the rest lower case.
QString capitalizedWords(const QString& text);

// The whole-percent share "%.0f%%" of count in total (total taken as at least 1).
QString wholePercent(qint64 count, qint64 total);

// Sender IDs by messages sent, largest first; equal counts keep server order.
QList<AnalyticsOverview::SenderUsage> sortedSenders(const QList<AnalyticsOverview::SenderUsage>& senders);
// Sum of the counts, at least 1.
qint64 senderTotal(const QList<AnalyticsOverview::SenderUsage>& senders);
// The largest count (the first of the sorted list), at least 1.
qint64 senderTop(const QList<AnalyticsOverview::SenderUsage>& senders);
// The status chip's text, or none for "active" exactly and for no status.
std::optional<QString> senderStatusChip(const AnalyticsOverview::SenderUsage& sender);
bool isPromotionalType(const std::optional<QString>& type);

// The largest recipient count, at least 1.
qint64 recipientTop(const QList<AnalyticsOverview::Recipient>& recipients);

// A recharge amount with its own sign: "+LKR 500.00", "-LKR 20.00".
QString signedAmountText(double amount);
// The recharge's date (abbreviated date, short time), else its description, else "—".
QString rechargeDetailText(const AnalyticsOverview::Recharge& recharge);

} // namespace AnalyticsFigures
