#pragma once

#include "model/AccountRecords.h"
#include "model/DashboardRecords.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// What the dashboard's cards show, worked out from the model's records
// without widgets, so each figure can be checked on its own.
namespace DashboardFigures {

// "Good morning" before 12:00, "Good afternoon" before 18:00, else "Good evening".
QString greeting(const QTime& time);
// The top bar's title: the greeting, ", " and the user's first name.
QString pageTitle(const QTime& time, const AuthUser& user);

// --- Overview section ---------------------------------------------------

// The section stands side by side from this width (inclusive) up.
inline constexpr qreal overviewWideWidth = 900;
inline bool isOverviewWide(qreal width) { return width >= overviewWideWidth; }
// The hero's share of the section's width in the wide arrangement.
inline qreal heroWidth(qreal sectionWidth) { return 0.36 * sectionWidth; }

// The balance under "LKR": two fraction digits, grouped, no currency.
QString balanceText(double balance);
QString heroAccessibleName(double balance);

// This month's messages per day so far: the count over the day of the month
// (at least 1), rounded half away from zero.
qint64 averagePerDay(qint64 monthCount, int dayOfMonth);

struct Tile
{
    enum class Detail { Sparkline, FootLine };

    QString label;
    QString value;
    QString systemImage;
    QColor accent;
    QString footnote;
    Detail detail = Detail::FootLine;
    QString detailSymbol;  // FootLine
    QString detailText;    // FootLine; the sparkline's accessible name
};

struct TileGroup
{
    QString title;
    QList<Tile> tiles;
};

// The two groups, "Messages" and "Spending", with their five tiles, for an
// overview, the chart's period and the current moment.
QList<TileGroup> overviewTiles(const DashboardOverview& overview, int chartDays, const QDateTime& now);

// --- Message statistics -------------------------------------------------

QString statisticsSubtitle(int chartDays);
// How many day labels the x axis asks for.
int desiredDayLabels(int chartDays);
// The first point with that label.
std::optional<ChartPoint> pointWithLabel(const QList<ChartPoint>& points, const QString& label);
QString messagesSentText(qint64 count);

// --- Sender-ID usage ----------------------------------------------------

// Each sender's share of the busiest one (at least 1), 0…1.
QList<double> usageFractions(const QList<SenderIdUsage>& senderIds);

struct BadgeLook
{
    QString text;
    QColor foreground;
    QColor fill;

    friend bool operator==(const BadgeLook&, const BadgeLook&) = default;
};
// The status word with each word capitalised, in its status colours.
BadgeLook senderStatusLook(const QString& status);

// --- Type split ---------------------------------------------------------

struct TypeSplit
{
    int transactionalPercent = 0;
    int promotionalPercent = 0;

    friend bool operator==(const TypeSplit&, const TypeSplit&) = default;
};
// None when nothing was sent; the two percents always add up to 100.
std::optional<TypeSplit> typeSplit(const MessageTypeBreakdown& breakdown);
// "12,345 (67%)".
QString splitRowText(qint64 count, int percent);

// --- Live activity ------------------------------------------------------

// "<phone> · Ref <reference>", "—" for a missing part.
QString activityDetail(const ActivityItem& item);
// How long ago it was sent; none when the time is missing or unreadable.
std::optional<QString> activityAge(const ActivityItem& item, const QDateTime& now);

} // namespace DashboardFigures
