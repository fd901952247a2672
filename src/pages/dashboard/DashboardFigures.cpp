/*
 * Turns the model's records, and a time the caller passes in, into the texts, colours, fractions
 * and percents the dashboard shows. The functions keep no state between calls and reach no clock
 * or widget; the page supplies the moment and puts the results on screen. Shares and averages are
 * worked out with their divisor kept away from zero and are then formatted. Missing or unreadable
 * values come out as a dash or an empty optional, so the caller decides whether to show anything.
 */
#include "pages/dashboard/DashboardFigures.h"

#include "model/SaturatingCast.h"
#include "model/ServerDates.h"
#include "shell/RelativeTime.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace DashboardFigures {

// Only the hour counts: 11:59 is still morning, 12:00 is afternoon and 18:00 is evening. An
// invalid QTime has hour -1 and so reads as morning.
QString greeting(const QTime& time)
{
    const int hour = time.hour();
    if (hour < 12)
        return QStringLiteral("Good morning");
    if (hour < 18)
        return QStringLiteral("Good afternoon");
    return QStringLiteral("Good evening");
}

QString pageTitle(const QTime& time, const AuthUser& user)
{
    return greeting(time) + QStringLiteral(", ") + user.greetingName();
}

QString balanceText(double balance)
{
    return formatAmount(balance);
}

// Goes through balanceText, so a screen reader gets the same digits as the visible label.
QString heroAccessibleName(double balance)
{
    return QStringLiteral("Active balance LKR ") + balanceText(balance);
}

qint64 averagePerDay(qint64 monthCount, int dayOfMonth)
{
    // 100 messages by day 8 are 12.5 a day, shown as 13. An invalid date has day 0, which the
    // lower bound of 1 turns into a harmless divisor.
    return saturatingRound<qint64>(double(monthCount) / double(std::max(dayOfMonth, 1)));
}

QList<TileGroup> overviewTiles(const DashboardOverview& o, int chartDays, const QDateTime& now)
{
    // Month name, weekday and the divisor of the daily average come from this one date, so they
    // cannot disagree around midnight.
    const QDate today = now.date();
    const QLocale locale;
    const QString allTime = QStringLiteral("All time");

    // The tiles are filled by position in the order of Tile's fields; moving a field in the struct
    // moves these texts with it. A sparkline tile has no foot-line symbol, hence the empty braces.
    Tile total{QStringLiteral("Total sent"), formatInteger(o.totalSmsCount), QStringLiteral("paperplane.fill"),
               Palette::indigo600, allTime, Tile::Detail::Sparkline, {},
               QStringLiteral("Daily messages, last %1 days").arg(chartDays)};
    Tile month{QStringLiteral("This month"), formatInteger(o.totalMonthSmsCount), QStringLiteral("calendar"),
               QColor(0x7C3AED), locale.toString(today, QStringLiteral("MMMM yyyy")), Tile::Detail::FootLine,
               QStringLiteral("chart.line.uptrend.xyaxis"),
               QStringLiteral("≈ ") + formatInteger(averagePerDay(o.totalMonthSmsCount, today.day()))
                   + QStringLiteral(" per day")};
    Tile day{QStringLiteral("Today"), formatInteger(o.totalDaySmsCount), QStringLiteral("clock.fill"),
             QColor(0xDB2777), locale.toString(today, QStringLiteral("dddd, MMM d")), Tile::Detail::FootLine,
             QStringLiteral("banknote"), formatLKR(o.totalDaySmsCost, 2) + QStringLiteral(" spent")};
    Tile spent{QStringLiteral("Total spent"), formatLKR(o.totalSpent, 2), QStringLiteral("creditcard.fill"),
               QColor(0xD97706), allTime, Tile::Detail::FootLine, QStringLiteral("message"),
               QStringLiteral("Across ") + formatInteger(o.totalSmsCount) + QStringLiteral(" messages")};
    // Asks for 4 digits where the other money figures ask for 2, because a single message can cost
    // a fraction of a rupee.
    Tile average{QStringLiteral("Avg. cost per SMS"), formatLKR(o.avgCostPerSms, 4),
                 QStringLiteral("square.stack.3d.up.fill"), QColor(0x0284C7), allTime, Tile::Detail::FootLine,
                 QStringLiteral("info.circle"), QStringLiteral("Average per message sent")};
    return {TileGroup{QStringLiteral("Messages"), {total, month, day}},
            TileGroup{QStringLiteral("Spending"), {spent, average}}};
}

QString statisticsSubtitle(int chartDays)
{
    return QStringLiteral("Last %1 days performance").arg(chartDays);
}

int desiredDayLabels(int chartDays)
{
    // A 7-day chart gets a label for each day; from 8 days up the axis asks for 10, so 30 days are
    // labelled about every third day.
    return chartDays < 8 ? 7 : 10;
}

// Hands back a copy, so the result stays valid when the list is replaced by a later load.
std::optional<ChartPoint> pointWithLabel(const QList<ChartPoint>& points, const QString& label)
{
    for (const ChartPoint& point : points) {
        if (point.label == label)
            return point;
    }
    return std::nullopt;
}

QString messagesSentText(qint64 count)
{
    return formatInteger(count);
}

QList<double> usageFractions(const QList<SenderIdUsage>& senderIds)
{
    // Starting at 1 keeps the division below defined when no sender has been used. Counts 50, 20
    // and 0 give 1.0, 0.4 and 0.0, in the order of the input.
    qint64 top = 1;
    for (const SenderIdUsage& s : senderIds)
        top = std::max(top, s.usageCount);
    QList<double> fractions;
    fractions.reserve(senderIds.size());
    for (const SenderIdUsage& s : senderIds)
        fractions.append(double(s.usageCount) / double(top));
    return fractions;
}

namespace {

// Each word's first letter upper case, the rest lower case.
QString capitalizedWords(const QString& text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        // Only white space starts a new word: "IN REVIEW" becomes "In Review", but "in-review"
        // becomes "In-review".
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        if (wordStart)
            c = c.toUpper();
        // Cleared after any other character, letter or not, so "2nd" keeps its small n.
        wordStart = false;
    }
    return out;
}

} // namespace

BadgeLook senderStatusLook(const QString& status)
{
    const QString key = status.toLower();
    // Grey is the look for a status not listed below; its text is still shown. The match is on the
    // whole word in lower case, so "Active" and "ACTIVE" look alike.
    BadgeLook look{capitalizedWords(status), QColor(0x4B5563), QColor(0xF3F4F6)};
    if (key == QLatin1String("active") || key == QLatin1String("approved")) {
        look.foreground = QColor(0x047857);
        look.fill = QColor(0xD1FAE5);
    } else if (key == QLatin1String("pending")) {
        look.foreground = QColor(0xB45309);
        look.fill = QColor(0xFEF3C7);
    } else if (key == QLatin1String("rejected")) {
        look.foreground = QColor(0xBE123C);
        look.fill = QColor(0xFFE4E6);
    }
    return look;
}

std::optional<TypeSplit> typeSplit(const MessageTypeBreakdown& breakdown)
{
    // Exact while the sum fits; as doubles past it, where a unit is nothing.
    qint64 sum = 0;
    const double total = qAddOverflow(breakdown.transactional, breakdown.promotional, &sum)
                             ? double(breakdown.transactional) + double(breakdown.promotional)
                             : double(sum);
    // Guards the division below; with two zero counts there is no share to show.
    if (total == 0)
        return std::nullopt;
    // A negative count (which no server should send) could give any share.
    const int transactional =
        std::clamp(saturatingRound<int>(double(breakdown.transactional) / total * 100.0), 0, 100);
    // The second share is what remains, not rounded by itself: counts 1 and 7 are 12.5% and 87.5%,
    // which would round to 13 and 88, or 101 together. This way they are 13 and 87.
    return TypeSplit{transactional, 100 - transactional};
}

QString splitRowText(qint64 count, int percent)
{
    // The last percent sign has no digit after it, so arg() leaves it as text. The count is joined
    // on afterwards and is not searched for place markers.
    return formatInteger(count) + QStringLiteral(" (%1%)").arg(percent);
}

QString activityDetail(const ActivityItem& item)
{
    const QString dash = QStringLiteral("—");
    // The dash replaces an absent value, not an empty one. A missing phone with reference A1 reads
    // "— · Ref A1".
    return item.phoneNumber.value_or(dash) + QStringLiteral(" · Ref ") + item.refId.value_or(dash);
}

std::optional<QString> activityAge(const ActivityItem& item, const QDateTime& now)
{
    if (!item.createdAt)
        return std::nullopt;
    const std::optional<QDateTime> created = parseServerDate(*item.createdAt);
    if (!created)
        return std::nullopt;
    return relativeTimeText(*created, now);
}

} // namespace DashboardFigures
