#include "model/MessagingRecords.h"

#include "model/FlexibleValues.h"
#include "model/ServerDates.h"
#include "model/SharedTexts.h"

#include <cmath>

Decoded<SenderOption> SenderOption::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    SenderOption out;
    out.id = r->required<qint64>("id");
    out.senderId = r->required<QString>("senderId");
    out.type = r->optional<QString>("type");
    return r->finish(std::move(out));
}

Decoded<ContactGroupOption> ContactGroupOption::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ContactGroupOption out;
    out.id = r->required<qint64>("id");
    out.name = r->required<QString>("name");
    return r->finish(std::move(out));
}

Decoded<SendMeta> SendMeta::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    SendMeta out;
    out.transactional = r->lenient<QList<SenderOption>>("transactional");
    out.promotional = r->lenient<QList<SenderOption>>("promotional");
    return r->finish(std::move(out));
}

const SendMeta& SendMeta::empty()
{
    static const SendMeta placeholder;
    return placeholder;
}

Decoded<ScheduleMeta::Window> ScheduleMeta::Window::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    Window out;
    out.start = r->required<QString>("start");
    out.end = r->required<QString>("end");
    return r->finish(std::move(out));
}

Decoded<ScheduleMeta> ScheduleMeta::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    ScheduleMeta out;
    out.groups = r->lenient<QList<ContactGroupOption>>("groups");
    out.senders = r->lenient<QList<SenderOption>>("senders");
    out.window = r->lenient<std::optional<Window>>("window");
    return r->finish(std::move(out));
}

const ScheduleMeta& ScheduleMeta::empty()
{
    static const ScheduleMeta placeholder;
    return placeholder;
}

Decoded<ScheduledSMS> ScheduledSMS::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    ScheduledSMS out;
    out.id = r->required<qint64>("id");
    out.groupName = r->optional<QString>("groupName");
    out.senderId = r->optional<QString>("senderId");
    out.schDate = r->optional<QString>("schDate");
    out.schTime = r->optional<QString>("schTime");
    out.msg = r->optional<Prose>("msg");
    out.status = r->optional<QString>("status");
    out.createdAt = r->optional<QString>("createdAt");
    return r->finish(std::move(out));
}

std::optional<QDateTime> ScheduledSMS::scheduledDate() const
{
    if (!schDate)
        return std::nullopt;
    const QString time = schTime.value_or(QStringLiteral("00:00")).left(5);
    return parseServerDate(QString(*schDate + u' ' + time + QStringLiteral(":00")));
}

namespace {

// Seconds since 1970 as C-syntax text: a finite value above 0 that a
// QDateTime can hold (milliseconds in 64 bits) is a moment, anything else none.
std::optional<QDateTime> unixSeconds(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const std::optional<double> seconds = FlexibleDouble::parse(*text);
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0)
        return std::nullopt;
    const double ms = *seconds * 1000.0;
    // 2^63 is the first double out of range.
    if (!(ms < 9223372036854775808.0))
        return std::nullopt;
    QDateTime moment = QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

} // namespace

Decoded<MessageLog> MessageLog::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    MessageLog out;
    out.id = r->lenient<qint64>("id");
    out.refId = decodeFlexibleText(*r, "refId");
    out.phoneNumber = decodeFlexibleText(*r, "phoneNumber");
    out.senderId = decodeFlexibleText(*r, "senderId");
    out.cost = r->lenient<double>("cost");
    out.levyAmount = r->lenient<double>("levyAmount");
    out.prevBalance = r->lenient<std::optional<double>>("prevBalance");
    out.afterBalance = r->lenient<std::optional<double>>("afterBalance");
    out.status = r->lenient<std::optional<QString>>("status");
    out.finalStatusTime = unixSeconds(decodeFlexibleText(*r, "finalStatusTime"));
    out.lastError = r->optional<Prose>("lastError");
    out.createdAt = decodeServerDate(*r, "createdAt");
    return r->finish(std::move(out));
}

void MessageLog::shareTexts(SharedTexts& texts)
{
    texts.share(senderId);
    texts.share(status);
    texts.share(lastError);
}
