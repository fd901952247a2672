/*
 * Turns an AnalyticsOverview into the numbers and texts that the charts, tiles and captions
 * display, with free functions that keep no state between calls. Series built from dated points go
 * through one template, while the hour and weekday lists take their index from the list position.
 * Totals and maxima are reduced to single numbers here, and the text helpers format them. Empty
 * lists and absent fields have settled results, such as 0, a floor of 1, a dash or no caption, so
 * callers need no checks of their own.
 */
#include "pages/analytics/AnalyticsFigures.h"

#include "model/DateStyles.h"
#include "model/SaturatingCast.h"
#include "ui/kit/Formatters.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace AnalyticsFigures {

namespace {

// Copies index and label from each point and lets the callable pick the plotted number. The cast
// to double means counts beyond 2^53 may lose their last digits in a chart.
template<class Point, class Value>
QList<ChartDatum> series(const QList<Point>& points, Value value)
{
    QList<ChartDatum> list;
    list.reserve(points.size());
    for (const Point& point : points)
        list.append(ChartDatum{point.index, point.label, double(value(point))});
    return list;
}

} // namespace

QList<ChartDatum> dailyMessages(const AnalyticsOverview& data)
{
    return series(data.trend.dayPoints(), [](const auto& p) { return p.count; });
}

QList<ChartDatum> dailySpend(const AnalyticsOverview& data)
{
    return series(data.trend.dayPoints(), [](const auto& p) { return p.cost; });
}

QList<ChartDatum> cumulativeMessages(const AnalyticsOverview& data)
{
    return series(data.trend.dayPoints(), [](const auto& p) { return p.cumulativeCount; });
}

QList<ChartDatum> cumulativeSpend(const AnalyticsOverview& data)
{
    return series(data.trend.dayPoints(), [](const auto& p) { return p.cumulativeCost; });
}

// The list position is the hour: entry 0 becomes "12a" and entry 13 becomes "1p". The list's own
// size decides how many points there are, so a short or empty list is fine.
QList<ChartDatum> hourPoints(const AnalyticsOverview& data)
{
    QList<ChartDatum> list;
    list.reserve(data.hourlyDistribution.size());
    for (qsizetype i = 0; i < data.hourlyDistribution.size(); ++i)
        list.append(ChartDatum{i, hourLabel(i), double(data.hourlyDistribution[i])});
    return list;
}

QList<ChartDatum> weekdayPoints(const AnalyticsOverview& data)
{
    QList<ChartDatum> list;
    list.reserve(data.weekdayDistribution.size());
    for (qsizetype i = 0; i < data.weekdayDistribution.size(); ++i) {
        const AnalyticsOverview::LabeledCount& day = data.weekdayDistribution[i];
        list.append(ChartDatum{i, day.label, double(day.count)});
    }
    return list;
}

// Plots the running total at each point, not the single recharge amounts.
QList<ChartDatum> rechargePoints(const AnalyticsOverview& data)
{
    return series(data.finance.rechargeTrend.moneyPoints(), [](const auto& p) { return p.cumulative; });
}

QList<ChartDatum> contactPoints(const AnalyticsOverview& data)
{
    return series(data.contacts.growthPoints(), [](const auto& p) { return p.value; });
}

QString hourLabel(qint64 position)
{
    // 0 and 12 both leave remainder 0 and must read 12: position 0 gives "12a", 12 gives "12p" and
    // 15 gives "3p".
    const qint64 h = position % 12 == 0 ? 12 : position % 12;
    return QString::number(h) + (position < 12 ? QLatin1Char('a') : QLatin1Char('p'));
}

// Adds with saturation, so extreme counts stop at the limit of qint64 and do not wrap to a
// negative total.
qint64 messageTotal(const AnalyticsOverview& data)
{
    qint64 total = 0;
    for (const AnalyticsOverview::DayPoint& point : data.trend.dayPoints())
        total = saturatingAdd(total, point.count);
    return total;
}

double spendTotal(const AnalyticsOverview& data)
{
    double total = 0;
    for (const AnalyticsOverview::DayPoint& point : data.trend.dayPoints())
        total += point.cost;
    // Amounts near the largest double would add up to infinity.
    return std::isfinite(total) ? total : std::copysign(std::numeric_limits<double>::max(), total);
}

qint64 contactsGrowth(const AnalyticsOverview& data)
{
    const QList<AnalyticsOverview::LabeledPoint> points = data.contacts.growthPoints();
    if (points.isEmpty())
        return 0;
    // Points 120, 90, 150 give 30, since those in between do not count. From 150 down to 120 gives
    // -30, which is returned as 0, and a single point gives 0 as well.
    const qint64 growth = points.last().value - points.first().value;
    return growth >= 1 ? growth : 0;
}

QString runwayText(const AnalyticsOverview::Finance& finance)
{
    // An empty optional differs from any string, so an account without a type also reads
    // "Postpaid".
    if (finance.accountType != QStringLiteral("prepaid"))
        return QStringLiteral("Postpaid");
    if (!finance.estimatedDaysRemaining)
        return QStringLiteral("—");
    const qint64 days = *finance.estimatedDaysRemaining;
    return formatInteger(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

std::optional<QString> balanceCaption(const AnalyticsOverview::Finance& finance)
{
    if (!finance.accountType)
        return std::nullopt;
    return capitalizedWords(*finance.accountType);
}

std::optional<QString> runwayCaption(const AnalyticsOverview::Finance& finance)
{
    if (finance.accountType == QStringLiteral("prepaid"))
        return QStringLiteral("at current usage rate");
    return std::nullopt;
}

// The strict comparison keeps the earliest point on a tie: values 4, 9, 9 name the second point.
// An empty list and a list of zeros both end in the "no messages yet" text.
QString busiestSubtitle(const QList<ChartDatum>& points, const QString& title)
{
    const ChartDatum* kept = nullptr;
    for (const ChartDatum& point : points) {
        if (!kept || point.value > kept->value)
            kept = &point;
    }
    if (!kept || !(kept->value > 0))
        return QStringLiteral("All time · no messages yet");
    return QStringLiteral("All time · ") + title + QStringLiteral(": ") + kept->label + QStringLiteral(" (")
           + formatCount(kept->value) + QLatin1Char(')');
}

QString periodSubtitle(int days)
{
    return QStringLiteral("Last %1 days").arg(days);
}

QString rechargeTrendSubtitle(int days)
{
    return QStringLiteral("Cumulative recharges, last %1 days").arg(days);
}

QString contactsGrowthSubtitle(int days, qint64 growth)
{
    return QStringLiteral("Total contacts over the last %1 days · +%2 in the period").arg(days).arg(formatInteger(growth));
}

QString formatCount(double value)
{
    // The page's series are whole counts; anything else is not a count.
    if (!std::isfinite(value) || std::abs(value) >= 9.2e18)
        return QStringLiteral("—");
    // The bound of 9.2e18 lies just under the largest qint64, about 9.223e18, so this cast stays
    // in range. The fraction is dropped, not rounded: 12.7 shows as 12.
    return formatInteger(qint64(std::trunc(value)));
}

QString formatSpend(double value)
{
    return formatLKR(value, 2);
}

// Only white space starts a new word: "pre-paid PLUS" becomes "Pre-paid Plus", with the letter
// after the hyphen left small.
QString capitalizedWords(const QString& text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            wordStart = true;
        } else {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        }
    }
    return result;
}

QString wholePercent(qint64 count, qint64 total)
{
    // The floor of 1 avoids a division by zero, so 0 of 0 gives "0%". With 1 of 8 the share is
    // 12.5, which prints as "12%".
    const double share = double(count) / double(std::max<qint64>(total, 1)) * 100.0;
    // The C library's own rounding (an exact half goes to even), as "%.0f%%" gives it.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f%%", share);
    return QString::fromLatin1(text);
}

QList<AnalyticsOverview::SenderUsage> sortedSenders(const QList<AnalyticsOverview::SenderUsage>& senders)
{
    // Sorts a copy, so the caller's list keeps the server's order.
    QList<AnalyticsOverview::SenderUsage> sorted = senders;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    return sorted;
}

// The floor of 1 lets the result serve as a divisor even when the list is empty or its counts are
// all 0.
qint64 senderTotal(const QList<AnalyticsOverview::SenderUsage>& senders)
{
    qint64 total = 0;
    for (const AnalyticsOverview::SenderUsage& sender : senders)
        total = saturatingAdd(total, sender.count);
    return std::max<qint64>(total, 1);
}

qint64 senderTop(const QList<AnalyticsOverview::SenderUsage>& senders)
{
    // Looks at the whole list, so the result does not depend on the senders being sorted first.
    qint64 top = 0;
    for (const AnalyticsOverview::SenderUsage& sender : senders)
        top = std::max(top, sender.count);
    return std::max<qint64>(top, 1);
}

std::optional<QString> senderStatusChip(const AnalyticsOverview::SenderUsage& sender)
{
    // The comparison is case-sensitive: "active" gives no chip, but "Active" would give one.
    if (!sender.status || *sender.status == QStringLiteral("active"))
        return std::nullopt;
    return capitalizedWords(*sender.status);
}

bool isPromotionalType(const std::optional<QString>& type)
{
    return type == QStringLiteral("Promotional");
}

qint64 recipientTop(const QList<AnalyticsOverview::Recipient>& recipients)
{
    qint64 top = 0;
    for (const AnalyticsOverview::Recipient& recipient : recipients)
        top = std::max(top, recipient.count);
    return std::max<qint64>(top, 1);
}

QString signedAmountText(double amount)
{
    // Rounded to what is shown, so -0.001 does not read "-LKR 0.00".
    double shown = std::round(amount * 100.0) / 100.0;
    if (!std::isfinite(shown))  // too large for cents: already whole
        shown = amount;
    if (shown == 0)
        shown = 0;  // also turns -0 into 0
    if (shown < 0)
        return QLocale().negativeSign() + formatLKR(-shown, 2);
    // Zero ends up here too: -0.001 rounds to 0 and reads "+LKR 0.00".
    return QLatin1Char('+') + formatLKR(shown, 2);
}

QString rechargeDetailText(const AnalyticsOverview::Recharge& recharge)
{
    if (recharge.createdAt)
        return abbreviatedDateTimeText(*recharge.createdAt);
    if (recharge.description)
        return *recharge.description;
    return QStringLiteral("—");
}

} // namespace AnalyticsFigures
