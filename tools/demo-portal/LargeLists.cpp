/*
 * Builds very long list replies by repeating the records of a real reply, and installs them as
 * overrides on the portal. parse() turns the command-line text into checked sizes, and apply()
 * then takes one size at a time: it asks the portal itself for samples, writes altered copies as
 * JSON text and overrides the route with the result. The table of sources ties each list name to
 * its API path and to the member that holds the list.
 */
#include "LargeLists.h"

#include "DemoPortal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

struct ListSource
{
    const char* name;
    const char* path;
    // The member that holds the list; empty for a reply that is the list.
    const char* key;
};

constexpr ListSource sources[] = {
    {"history", "sms/history", ""},
    {"contacts", "contacts", ""},
    {"groups", "contact-groups", ""},
    {"members", "contact-groups/1", "members"},
    {"sender-ids", "sender-ids", ""},
    {"sub-users", "system-users", ""},
    {"commissions", "referral/commissions", "data"},
    {"notifications", "notifications", "data"},
    {"schedule", "schedule", ""},
    {"activity", "dashboard/activity", ""},
    {"top-recipients", "analytics/overview", "top_recipients"},
    {"billing-history", "billing", "transactions"},
};

constexpr qsizetype maxCount = 10'000'000;
// Stands for the list in the reply's text while the rest is written.
constexpr char placeholder[] = "@@large-list@@";

const ListSource* sourceNamed(const QString& name)
{
    for (const ListSource& s : sources) {
        if (name == QLatin1String(s.name))
            return &s;
    }
    return nullptr;
}

// A Sri Lankan mobile number (07XXXXXXXX or +947XXXXXXXX) moved by `i`, so
// that copies of one sample number differ.
QString shiftedNumber(const QString& number, qsizetype i)
{
    // The prefix with its operator digit is kept apart from the last seven digits, so only those
    // seven change.
    static const QRegularExpression phone(QStringLiteral("^(\\+947\\d|07\\d)(\\d{7})$"));
    const QRegularExpressionMatch m = phone.match(number);
    if (!m.hasMatch())
        return number;
    // For 0771234567 and i = 1 the tail 1234567 becomes 1242486, giving 0771242486. 7919 shares no
    // factor with 10,000,000, so copies of one number stay distinct for ten million steps; the
    // padding keeps leading zeros.
    const qint64 tail = (m.captured(2).toLongLong() + qint64(i) * 7919) % 10'000'000;
    return m.captured(1) + QStringLiteral("%1").arg(tail, 7, 10, QLatin1Char('0'));
}

// Copy `i` of a sample record: its own id and numbers; past the samples, its
// own reference and name as well.
QJsonValue copyOf(const QJsonValue& sample, qsizetype i, bool pastSamples)
{
    if (sample.isString())
        return shiftedNumber(sample.toString(), i);
    if (!sample.isObject())
        return sample;
    QJsonObject record = sample.toObject();
    // Only top-level members are altered; nested arrays and objects are copied as they are.
    for (auto it = record.begin(); it != record.end(); ++it) {
        const QString key = it.key();
        // Only a numeric id is renumbered, from 1 up; an id held as text is treated like other
        // strings.
        if (key == QLatin1String("id") && it->isDouble()) {
            *it = double(i + 1);
        } else if (it->isString()) {
            QString text = shiftedNumber(it->toString(), i);
            if (pastSamples && (key == QLatin1String("name") || key == QLatin1String("username")
                                || key == QLatin1String("customer") || key == QLatin1String("title")))
                text += QLatin1Char(' ') + QString::number(i + 1);
            else if (pastSamples && key == QLatin1String("ref_id"))
                text += QLatin1Char('-') + QString::number(i + 1);
            *it = text;
        }
    }
    return record;
}

QByteArray compactJson(const QJsonValue& value)
{
    // A document holds an object or an array: wrap and unwrap.
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
}

} // namespace

namespace LargeLists {

QStringList names()
{
    QStringList out;
    for (const ListSource& s : sources)
        out.append(QLatin1String(s.name));
    return out;
}

std::optional<QList<Size>> parse(const QString& spec, QString* error)
{
    QList<Size> sizes;
    // Empty parts are skipped, so "a=1,,b=2" reads as two entries and an empty text gives an empty
    // list, not an error.
    for (const QString& part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.section(QLatin1Char('='), 0, 0).trimmed();
        bool ok = false;
        // Everything after the first '=' must be the number: a missing '=' leaves empty text and
        // "x=1=2" leaves "1=2", and both fail the conversion.
        const qsizetype count = part.section(QLatin1Char('='), 1).trimmed().toLongLong(&ok);
        if (!sourceNamed(name)) {
            *error = QStringLiteral("unknown list \"%1\"; the lists are %2").arg(name, names().join(QStringLiteral(", ")));
            return std::nullopt;
        }
        if (!ok || count < 0 || count > maxCount) {
            *error = QStringLiteral("the count of \"%1\" must be a whole number from 0 to %2").arg(name).arg(maxCount);
            return std::nullopt;
        }
        sizes.append({name, count});
    }
    return sizes;
}

qsizetype apply(DemoPortal& portal, const Size& size)
{
    const ListSource* source = sourceNamed(size.name);
    // The name must be one that parse() accepts, as the pointer is used without a further check.
    Q_ASSERT(source);
    const QString path = QLatin1String(source->path);
    // This must come before the request below, or an earlier large reply would be served as the
    // samples.
    portal.clearOverride(QStringLiteral("GET"), path);

    // The real reply, as the signed-in account gets it, gives the samples.
    PortalRequest request;
    request.method = QStringLiteral("GET");
    request.path = DemoPortal::apiBasePath().mid(1) + QLatin1Char('/') + path;
    request.headers.append({"Authorization", "Bearer " + portal.signIn().toUtf8()});
    const QJsonDocument real = QJsonDocument::fromJson(portal.handle(request).body);
    const QString key = QLatin1String(source->key);
    QJsonArray samples = key.isEmpty() ? real.array() : real.object().value(key).toArray();
    // With no samples to repeat, a bare record with an id stands in, so the count is still reached
    // and the modulo below never divides by zero.
    if (samples.isEmpty())
        samples.append(QJsonObject{{QStringLiteral("id"), 1}});

    QByteArray list;
    list.reserve(size.count * (compactJson(samples.first()).size() + 8));
    list += '[';
    for (qsizetype i = 0; i < size.count; ++i) {
        if (i > 0)
            list += ',';
        // Samples are used in rotation: with 3 samples, copy 4 repeats sample 1 and, being past
        // the first round, also gets its own name.
        list += compactJson(copyOf(samples.at(i % samples.size()), i, i >= samples.size()));
    }
    list += ']';

    QByteArray body;
    if (key.isEmpty()) {
        body = std::move(list);
    } else {
        QJsonObject object = real.object();
        // The other members of the reply are kept. The quoted placeholder is later swapped for the
        // list's text, so the long list is never held as a JSON array in memory.
        object.insert(key, QLatin1String(placeholder));
        body = QJsonDocument(object).toJson(QJsonDocument::Compact);
        body.replace('"' + QByteArray(placeholder) + '"', list);
    }
    const qsizetype bytes = body.size();
    portal.overrideRawReply(QStringLiteral("GET"), path, 200, body);
    return bytes;
}

} // namespace LargeLists
