/*
 * Decodes the analytics reply into a tree of records and turns its parallel lists into chart
 * points. AnalyticsOverview::decode() reads the top-level keys and names a record type for each
 * nested part, whose own decode() follows the same pattern: open, return the error on failure,
 * read the fields, finish. The lists are stored as they were sent, with no check that their
 * lengths agree; that is settled later, when dayPoints(), moneyPoints() and growthPoints() pair
 * them up by index.
 */
#include "model/AnalyticsRecords.h"

#include "model/FlexibleValues.h"
#include "model/ServerDates.h"

namespace {

// The element at i, or a value-initialised T (0 for numbers) past the end. Only the upper end is
// tested, so i must not be negative; the callers count up from 0.
template<class T>
T at(const QList<T>& list, qsizetype i)
{
    return i < list.size() ? list.at(i) : T{};
}

} // namespace

Decoded<AnalyticsOverview::Totals> AnalyticsOverview::Totals::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    Totals out;
    out.totalSent = r->lenient<qint64>("totalSent");
    out.totalCost = r->lenient<double>("totalCost");
    out.avgCostPerSms = r->lenient<double>("avgCostPerSms");
    out.activeDays = r->lenient<qint64>("activeDays");
    return r->finish(std::move(out));
}

Decoded<AnalyticsOverview::Trend> AnalyticsOverview::Trend::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    Trend out;
    // The five lists are read independently, so one may come out shorter or longer than the
    // labels.
    out.labels = r->lenient<QStringList>("labels");
    out.counts = r->lenient<QList<qint64>>("counts");
    out.costs = r->lenient<QList<double>>("costs");
    out.cumulativeCounts = r->lenient<QList<qint64>>("cumulativeCounts");
    out.cumulativeCosts = r->lenient<QList<double>>("cumulativeCosts");
    return r->finish(std::move(out));
}

// The labels set the number of points. With three labels and counts of 5 and 7, the points count
// 5, 7 and 0; a fourth count would be ignored. A missing cumulative value also becomes 0 and does
// not carry on the last total, so the line would drop there.
QList<AnalyticsOverview::DayPoint> AnalyticsOverview::Trend::dayPoints() const
{
    QList<DayPoint> points;
    points.reserve(labels.size());
    // The braces fill DayPoint by position, so the order of the values must follow the order of
    // its members.
    for (qsizetype i = 0; i < labels.size(); ++i)
        points.append({i, labels.at(i), at(counts, i), at(costs, i), at(cumulativeCounts, i), at(cumulativeCosts, i)});
    return points;
}

Decoded<AnalyticsOverview::SenderUsage> AnalyticsOverview::SenderUsage::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    SenderUsage out;
    // out.senderId still holds its initial dash here, so passing it to value_or() keeps the dash
    // when the key yields no text.
    out.senderId = decodeFlexibleText(*r, "senderId").value_or(out.senderId);
    out.type = r->lenient<std::optional<QString>>("type");
    out.status = r->lenient<std::optional<QString>>("status");
    out.count = r->lenient<qint64>("count");
    out.cost = r->lenient<double>("cost");
    return r->finish(std::move(out));
}

Decoded<AnalyticsOverview::TypeStat> AnalyticsOverview::TypeStat::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    TypeStat out;
    out.count = r->lenient<qint64>("count");
    out.cost = r->lenient<double>("cost");
    return r->finish(std::move(out));
}

Decoded<AnalyticsOverview::TypeBreakdown> AnalyticsOverview::TypeBreakdown::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    TypeBreakdown out;
    // Each half is a TypeStat of its own, read through TypeStat::decode().
    out.transactional = r->lenient<TypeStat>("Transactional");
    out.promotional = r->lenient<TypeStat>("Promotional");
    return r->finish(std::move(out));
}

Decoded<AnalyticsOverview::LabeledCount> AnalyticsOverview::LabeledCount::decode(const QJsonValue& json)
{
    // Unlike its neighbours, this record is opened strict and both keys are required, so an entry
    // without a label or a count is an error and not a point with a default.
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    LabeledCount out;
    out.label = r->required<QString>("label");
    out.count = r->required<qint64>("count");
    return r->finish(std::move(out));
}

Decoded<AnalyticsOverview::Recipient> AnalyticsOverview::Recipient::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    Recipient out;
    // Same fallback as senderId: the initial dash stays when there is no number to show.
    out.phoneNumber = decodeFlexibleText(*r, "phoneNumber").value_or(out.phoneNumber);
    out.count = r->lenient<qint64>("cnt");
    return r->finish(std::move(out));
}

Decoded<AnalyticsOverview::RechargeTrend> AnalyticsOverview::RechargeTrend::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    RechargeTrend out;
    out.labels = r->lenient<QStringList>("labels");
    out.amounts = r->lenient<QList<double>>("amounts");
    out.cumulative = r->lenient<QList<double>>("cumulative");
    return r->finish(std::move(out));
}

// Works as dayPoints() does, one point per label: two labels with the single amount 50 give
// amounts of 50 and 0.
QList<AnalyticsOverview::MoneyPoint> AnalyticsOverview::RechargeTrend::moneyPoints() const
{
    QList<MoneyPoint> points;
    points.reserve(labels.size());
    for (qsizetype i = 0; i < labels.size(); ++i)
        points.append({i, labels.at(i), at(amounts, i), at(cumulative, i)});
    return points;
}

Decoded<AnalyticsOverview::Finance> AnalyticsOverview::Finance::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    Finance out;
    out.balance = r->lenient<double>("balance");
    out.accountType = r->lenient<std::optional<QString>>("accountType");
    out.totalRecharged = r->lenient<double>("totalRecharged");
    out.rechargeCount = r->lenient<qint64>("rechargeCount");
    out.avgDailyCost = r->lenient<double>("avgDailyCost");
    // Optional, so that a missing estimate is not mistaken for 0 days left.
    out.estimatedDaysRemaining = r->lenient<std::optional<qint64>>("estimatedDaysRemaining");
    out.rechargeTrend = r->lenient<RechargeTrend>("rechargeTrend");
    return r->finish(std::move(out));
}

Decoded<AnalyticsOverview::Recharge> AnalyticsOverview::Recharge::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    // The id is created here with the record and is not read from the reply. Since operator==
    // compares it too, two overviews decoded from the same reply are unequal as soon as they hold
    // a recharge.
    Recharge out;
    out.amount = r->lenient<double>("amount");
    // Optional, so that an unknown balance is not mistaken for a balance of 0.
    out.balanceAfter = r->lenient<std::optional<double>>("balanceAfter");
    out.description = r->lenient<std::optional<QString>>("description");
    out.createdAt = decodeServerDate(*r, "createdAt");
    return r->finish(std::move(out));
}

Decoded<AnalyticsOverview::Contacts> AnalyticsOverview::Contacts::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    Contacts out;
    out.totalContacts = r->lenient<qint64>("totalContacts");
    out.totalGroups = r->lenient<qint64>("totalGroups");
    // Absent, null or not an object: no growth series.
    if (auto growth = ObjectReader::open(r->value("growthTrend"), ObjectReader::Lenient)) {
        // The two lists of the nested object go straight into this record, with no record type of
        // their own. When the object cannot be opened they stay empty, growthPoints() gives no
        // points, and the totals above are still kept.
        out.growthLabels = growth->lenient<QStringList>("labels");
        out.growthCounts = growth->lenient<QList<qint64>>("counts");
    }
    return r->finish(std::move(out));
}

// One point per growth label, with 0 where the counts run out; LabeledPoint is filled by position
// as well.
QList<AnalyticsOverview::LabeledPoint> AnalyticsOverview::Contacts::growthPoints() const
{
    QList<LabeledPoint> points;
    points.reserve(growthLabels.size());
    for (qsizetype i = 0; i < growthLabels.size(); ++i)
        points.append({i, growthLabels.at(i), at(growthCounts, i)});
    return points;
}

Decoded<AnalyticsOverview> AnalyticsOverview::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    AnalyticsOverview out;
    // The member's initial value is passed as the fallback, here and for hourlyDistribution,
    // because 30 days and a list of 24 zeros differ from a plain 0 and an empty list. A new field
    // with a default of this kind needs the same second argument.
    out.days = r->lenient<qint64>("days", out.days);
    out.totals = r->lenient<Totals>("totals");
    out.trend = r->lenient<Trend>("trend");
    out.senderBreakdown = r->lenient<QList<SenderUsage>>("senderBreakdown");
    out.typeBreakdown = r->lenient<TypeBreakdown>("typeBreakdown");
    // The fallback gives 24 entries, but a list that was sent may have another length, so readers
    // must not index it by hour without checking its size.
    out.hourlyDistribution = r->lenient<QList<qint64>>("hourlyDistribution", out.hourlyDistribution);
    out.weekdayDistribution = r->lenient<QList<LabeledCount>>("weekdayDistribution");
    out.topRecipients = r->lenient<QList<Recipient>>("topRecipients");
    out.finance = r->lenient<Finance>("finance");
    out.recentRecharges = r->lenient<QList<Recharge>>("recentRecharges");
    out.contacts = r->lenient<Contacts>("contacts");
    return r->finish(std::move(out));
}

const AnalyticsOverview& AnalyticsOverview::empty()
{
    // Built on the first call and kept until the program ends, so the reference may be held on to.
    // It contains no recharges and therefore no random ids, so it equals any other
    // default-constructed overview.
    static const AnalyticsOverview placeholder;
    return placeholder;
}
