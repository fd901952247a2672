/*
 * Reads the dashboard's replies and prepares them for display. Overview, chart and their parts are
 * strict, while activity and delivery data are lenient. Two shared empty records stand in until a
 * reply arrives. points() joins the chart's parallel lists, and StatusCountRow sorts keys not
 * known in advance into texts and counts, from which its label() and id() then choose.
 */
#include "model/DashboardRecords.h"

#include "model/FlexibleValues.h"
#include "model/OutsideText.h"

Decoded<SenderIdUsage> SenderIdUsage::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    SenderIdUsage out;
    out.senderId = r->required<QString>("senderId");
    out.type = r->optional<QString>("type");
    out.status = r->optional<QString>("status");
    out.usageCount = r->required<qint64>("usageCount");
    return r->finish(std::move(out));
}

Decoded<MessageTypeBreakdown> MessageTypeBreakdown::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    MessageTypeBreakdown out;
    out.transactional = r->required<qint64>("Transactional");
    out.promotional = r->required<qint64>("Promotional");
    return r->finish(std::move(out));
}

Decoded<DashboardOverview> DashboardOverview::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    DashboardOverview out;
    out.totalSmsCount = r->required<qint64>("totalSmsCount");
    out.totalMonthSmsCount = r->required<qint64>("totalMonthSmsCount");
    out.totalDaySmsCount = r->required<qint64>("totalDaySmsCount");
    out.totalDaySmsCost = r->required<double>("totalDaySmsCost");
    out.balance = r->required<double>("balance");
    out.totalSpent = r->required<double>("totalSpent");
    out.avgCostPerSms = r->required<double>("avgCostPerSms");
    out.senderIds = r->required<QList<SenderIdUsage>>("senderIds");
    out.messageTypeBreakdown = r->required<MessageTypeBreakdown>("messageTypeBreakdown");
    return r->finish(std::move(out));
}

const DashboardOverview& DashboardOverview::empty()
{
    // Built on the first call, thread-safely, and kept until the program ends, so callers may hold
    // the reference. Its values are the member initialisers.
    static const DashboardOverview placeholder;
    return placeholder;
}

Decoded<ActivityItem> ActivityItem::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    ActivityItem out;
    out.phoneNumber = r->lenient<std::optional<QString>>("phoneNumber");
    // Read by hand because the type varies: text passes through OutsideText::label, an integer 88
    // becomes "88", and any other value leaves refId absent.
    const QJsonValue ref = r->value("refId");
    if (ref.isString())
        out.refId = OutsideText::label(ref.toString());
    else if (const auto number = JsonRead<qint64>::read(ref))
        out.refId = QString::number(*number);
    out.createdAt = r->lenient<std::optional<QString>>("createdAt");
    return r->finish(std::move(out));
}

QString ActivityItem::id() const
{
    // The hyphens stay even when a part is missing, so positions are kept: refId "88" and phone
    // "0771" without a date give "88--0771". Sends equal in all three parts share one id.
    return refId.value_or(QString()) + u'-' + createdAt.value_or(QString()) + u'-' + phoneNumber.value_or(QString());
}

Decoded<DashboardChart> DashboardChart::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    DashboardChart out;
    out.days = r->required<qint64>("days");
    out.labels = r->required<QStringList>("labels");
    out.counts = r->required<QList<qint64>>("counts");
    return r->finish(std::move(out));
}

const DashboardChart& DashboardChart::empty()
{
    // One shared instance, as for the overview; days is 7 from its initialiser.
    static const DashboardChart placeholder;
    return placeholder;
}

QList<ChartPoint> DashboardChart::points() const
{
    // decode does not compare the list lengths, so the shorter one sets the limit and at() stays
    // in range: 7 labels and 5 counts give 5 points, with indexes 0 to 4.
    const qsizetype n = std::min(labels.size(), counts.size());
    QList<ChartPoint> out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out.append({i, labels.at(i), counts.at(i)});
    return out;
}

Decoded<StatusCountRow> StatusCountRow::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    StatusCountRow out;
    // The integer reading is tried first. A row with date "2024-05-01" and Delivered 12 puts the
    // date in text and the 12 in counts. A "key" sent as an integer therefore lands in counts,
    // where label() and id() do not look.
    for (const ObjectReader::Entry& entry : r->entries()) {
        if (const auto count = JsonRead<qint64>::read(entry.value))
            out.counts.insert(entry.key, *count);
        else if (entry.value.isString())
            out.text.insert(entry.key, OutsideText::label(entry.value.toString()));
    }
    return r->finish(std::move(out));
}

QString StatusCountRow::label() const
{
    // The order is the priority: "sender" wins over "label", and "label" over "key". A text that
    // is present but empty is returned as it is, without trying the next key.
    for (const char16_t* key : {u"sender", u"label", u"key"}) {
        if (auto it = text.constFind(QString::fromUtf16(key)); it != text.cend())
            return *it;
    }
    return QStringLiteral("—");
}

QString StatusCountRow::id() const
{
    // Here "key" comes before the label, so a row with both "sender" and "key" shows the sender
    // but is identified by its key. Rows with none of these texts all get "—" and cannot be told
    // apart by id.
    for (const char16_t* key : {u"date", u"key"}) {
        if (auto it = text.constFind(QString::fromUtf16(key)); it != text.cend())
            return *it;
    }
    return label();
}

Decoded<DeliveryReference> DeliveryReference::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    DeliveryReference out;
    // The record's initial "—" is passed as the fallback, so the placeholder is kept when no
    // reference can be read.
    out.reference = r->lenient<QString>("reference", out.reference);
    out.total = r->lenient<qint64>("total");
    return r->finish(std::move(out));
}

Decoded<DeliveryStatusSummary> DeliveryStatusSummary::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    DeliveryStatusSummary out;
    // The initial 30 serves as the fallback in the same way; the numbers below have no fallback of
    // their own.
    out.days = r->lenient<qint64>("days", out.days);
    out.statuses = r->lenient<QStringList>("statuses");
    out.totals = r->lenient<QMap<QString, qint64>>("totals");
    out.total = r->lenient<qint64>("total");
    out.reported = r->lenient<qint64>("reported");
    out.deliveryRatePct = r->lenient<double>("deliveryRatePct");
    // Both lists use the same open-keyed row; they differ in the text that names a row, "date"
    // here and "sender" below.
    out.daily = r->lenient<QList<StatusCountRow>>("daily");
    out.bySender = r->lenient<QList<StatusCountRow>>("bySender");
    out.topReferences = r->lenient<QList<DeliveryReference>>("topReferences");
    return r->finish(std::move(out));
}
