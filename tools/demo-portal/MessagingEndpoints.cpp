/*
 * Answers the API calls that send single messages, schedule messages to contact groups and list
 * what was sent. addRoutes() binds each handler to a method and path, and the handlers share one
 * PortalState, which they read and change directly. The two writing handlers work in the same
 * order: they collect the field errors of the body, then check the balance, and only then change
 * the state, so a refused request leaves no record behind.
 */
#include "MessagingEndpoints.h"

#include "FieldErrors.h"
#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"

#include "model/MobileNumbers.h"
#include "model/SmsPartCount.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Offers just the active sender IDs of the given type, the same condition that activeSender()
// applies when a message is submitted.
QJsonArray sendersOfType(const PortalState& state, const QString& type)
{
    QJsonArray list;
    for (const DemoSenderId& s : state.senderIds) {
        if (s.status == QLatin1String("active") && s.type == type) {
            list.append(QJsonObject{{QStringLiteral("id"), s.id},
                                    {QStringLiteral("sender_id"), s.name},
                                    {QStringLiteral("type"), s.type}});
        }
    }
    return list;
}

// The id a body field names as decimal text; 0 (no record) for anything else.
qint64 decimalId(const QString& text)
{
    // Eighteen digits always fit in a qint64, so the conversion cannot overflow. Signs, spaces and
    // empty text do not match.
    static const QRegularExpression decimal(QStringLiteral("^\\d{1,18}$"));
    return decimal.match(text).hasMatch() ? text.toLongLong() : 0;
}

// The active sender ID of that type named by a decimal id text; null otherwise.
const DemoSenderId* activeSender(PortalState& state, const QString& idText, const QString& type)
{
    const DemoSenderId* sender = state.findSenderId(decimalId(idText));
    // A sender ID of the other type is refused just like an unknown one, so a promotional sender
    // cannot be used on the transactional route.
    if (!sender || sender->status != QLatin1String("active") || sender->type != type)
        return nullptr;
    return sender;
}

void checkMessage(const QString& message, FieldErrors& errors)
{
    // Trimming serves only this test; the text is counted and stored with its outer spaces. At
    // most one error is added for the message.
    if (message.trimmed().isEmpty())
        errors.add(QStringLiteral("message"), QStringLiteral("The message field is required."));
    else if (smsPartCount(message).parts > MessagingEndpoints::maxPages)
        errors.add(QStringLiteral("message"), QStringLiteral("The message may not be longer than 5 SMS pages."));
}

PortalReply sendMeta(PortalState& state, const PortalCall&)
{
    return PortalReply::json(QJsonObject{
        {QStringLiteral("transactional"), sendersOfType(state, QStringLiteral("Transactional"))},
        {QStringLiteral("promotional"), sendersOfType(state, QStringLiteral("Promotional"))},
    });
}

PortalReply send(PortalState& state, const PortalCall& call, const QString& type)
{
    const QJsonObject body = call.request.jsonObject();
    // toString() gives empty text for a missing member and for one that is not a string, so a
    // sender_id sent as the number 12 is reported as required.
    const QString phone = body.value(QLatin1String("phone_number")).toString();
    const QString senderText = body.value(QLatin1String("sender_id")).toString();
    const QString message = body.value(QLatin1String("message")).toString();
    FieldErrors errors;
    if (phone.isEmpty())
        errors.add(QStringLiteral("phone_number"), QStringLiteral("The phone number field is required."));
    else if (!isValidMobileNumber(phone))
        errors.add(QStringLiteral("phone_number"), QStringLiteral("The phone number must be a valid Sri Lankan mobile number."));
    // The lookup can run before the check for empty text because decimalId() turns that into 0. A
    // null result always adds an error below, which is what makes the later dereference of sender
    // valid.
    const DemoSenderId* sender = activeSender(state, senderText, type);
    if (senderText.isEmpty())
        errors.add(QStringLiteral("sender_id"), QStringLiteral("The sender ID field is required."));
    else if (!sender)
        errors.add(QStringLiteral("sender_id"), QStringLiteral("The selected sender ID is invalid."));
    checkMessage(message, errors);
    if (!errors.isEmpty())
        return errors.reply();

    const int parts = smsPartCount(message).parts;
    // A short balance is not a fault of one field, so it is answered as a failed action and not
    // through FieldErrors. It is checked last, when the message is known to have an allowed number
    // of parts.
    if (!state.affords(parts)) {
        return PortalReply::action(false,
                                   QStringLiteral("Insufficient balance. Please recharge your account to send this message."));
    }
    state.recordSend(phone, *sender, message, parts);
    return PortalReply::action(true, QStringLiteral("Message sent successfully to %1.").arg(phone));
}

PortalReply sendTransactional(PortalState& state, const PortalCall& call)
{
    // The type comes from the route and not from the body, so the client cannot choose it by a
    // field.
    return send(state, call, QStringLiteral("Transactional"));
}

PortalReply sendPromotional(PortalState& state, const PortalCall& call)
{
    return send(state, call, QStringLiteral("Promotional"));
}

PortalReply scheduleMeta(PortalState& state, const PortalCall&)
{
    QJsonArray groups;
    // Groups without members are listed too, although schedule() refuses them.
    for (const DemoGroup& g : state.groups)
        groups.append(QJsonObject{{QStringLiteral("id"), g.id}, {QStringLiteral("name"), g.name}});
    return PortalReply::json(QJsonObject{
        {QStringLiteral("groups"), groups},
        {QStringLiteral("senders"), sendersOfType(state, QStringLiteral("Promotional"))},
        {QStringLiteral("window"), QJsonObject{{QStringLiteral("start"), state.windowStart},
                                               {QStringLiteral("end"), state.windowEnd}}},
    });
}

PortalReply scheduleList(PortalState& state, const PortalCall&)
{
    QJsonArray list;
    // New entries are appended at the end, so walking backwards puts the latest one first.
    for (auto it = state.scheduled.crbegin(); it != state.scheduled.crend(); ++it) {
        list.append(QJsonObject{{QStringLiteral("id"), it->id},
                                {QStringLiteral("group_name"), it->groupName},
                                {QStringLiteral("sender_id"), it->senderName},
                                {QStringLiteral("sch_date"), it->date},
                                {QStringLiteral("sch_time"), it->time},
                                {QStringLiteral("msg"), it->message},
                                {QStringLiteral("status"), it->status},
                                {QStringLiteral("created_at"), dateValue(it->createdAt)}});
    }
    return PortalReply::json(list);
}

int minutesOf(const QString& hhmm)
{
    // Gives minutes since midnight, "09:30" being 570, and -1 for text that is not a time, which
    // callers can tell from midnight's 0.
    const QTime t = QTime::fromString(hhmm, QStringLiteral("HH:mm"));
    return t.isValid() ? t.hour() * 60 + t.minute() : -1;
}

PortalReply schedule(PortalState& state, const PortalCall& call)
{
    const QJsonObject body = call.request.jsonObject();
    auto text = [&](const char* key) { return body.value(QLatin1String(key)).toString(); };
    FieldErrors errors;

    // An id that is malformed and one that matches no group end in the same error. An existing
    // group must also have members, or there would be nobody to send to.
    const DemoGroup* group = state.findGroup(decimalId(text("group_id")));
    if (!group)
        errors.add(QStringLiteral("group_id"), QStringLiteral("The selected group is invalid."));
    else if (group->members.isEmpty())
        errors.add(QStringLiteral("group_id"), QStringLiteral("The selected group has no contacts."));

    const DemoSenderId* sender = activeSender(state, text("sender_id"), QStringLiteral("Promotional"));
    if (!sender)
        errors.add(QStringLiteral("sender_id"), QStringLiteral("The selected sender ID is invalid."));

    const QDate date = QDate::fromString(text("sch_date"), QStringLiteral("yyyy-MM-dd"));
    const QString timeText = text("sch_time");
    // Exactly five characters are required because ":00" is appended to this same text when the
    // entry is stored.
    const int minutes = timeText.size() == 5 ? minutesOf(timeText) : -1;
    const int start = minutesOf(state.windowStart);
    const int end = minutesOf(state.windowEnd);
    if (!date.isValid())
        errors.add(QStringLiteral("sch_date"), QStringLiteral("The date must be a date in the form YYYY-MM-DD."));
    // Slots count from the start of the window, not from the full hour, and both ends are allowed.
    // With a start of 08:15 (495), 08:45 (525) is 30 minutes on and fits, while 09:00 (540) is 45
    // minutes on and is refused. The branches exclude each other, so sch_time gets one error at
    // most.
    if (minutes < 0) {
        errors.add(QStringLiteral("sch_time"), QStringLiteral("The time must be in the form HH:MM."));
    } else if (minutes < start || minutes > end || (minutes - start) % 30 != 0) {
        errors.add(QStringLiteral("sch_time"), QStringLiteral("Promotional SMS can be scheduled every 30 minutes from %1 to %2.")
                                                   .arg(state.windowStart, state.windowEnd));
    } else if (date.isValid() && QDateTime(date, QTime(minutes / 60, minutes % 60)) <= state.now().toLocalTime()) {
        // Date and time are read as local time, and a slot equal to the present moment is already
        // too late. An invalid date skips this test, having been reported above.
        errors.add(QStringLiteral("sch_time"), QStringLiteral("The scheduled time must be in the future."));
    }
    const QString message = text("message");
    checkMessage(message, errors);
    if (!errors.isEmpty())
        return errors.reply();

    const int parts = smsPartCount(message).parts;
    // The whole group must be affordable at today's member count. This is only an estimate:
    // nothing is deducted from the balance here.
    const double estimate = group->members.size() * state.smsCost(parts);
    // The small margin absorbs rounding in doubles: 3 contacts at 0.1 come to slightly more than
    // 0.3, which would otherwise be refused with a balance of exactly 0.3.
    if (estimate > state.balance + 1e-9) {
        return PortalReply::action(false, QStringLiteral("Insufficient balance: sending to %1 contacts needs about LKR %2.")
                                              .arg(group->members.size()).arg(estimate, 0, 'f', 2));
    }
    DemoScheduled entry;
    // The id is taken from the existing entries, so it has to be set before this one is appended.
    entry.id = PortalState::nextId(state.scheduled);
    entry.groupId = group->id;
    // The group and sender names are copied into the entry, and scheduleList() shows these copies
    // without looking the records up again.
    entry.groupName = group->name;
    entry.senderName = sender->name;
    entry.date = serverDay(date);
    entry.time = timeText + QStringLiteral(":00");
    entry.message = message;
    // The entry is only queued here; no message is recorded by this call.
    entry.status = QStringLiteral("Scheduled");
    entry.createdAt = state.now();
    state.scheduled.append(entry);
    return PortalReply::action(true, QStringLiteral("SMS scheduled for %1 at %2 to %3 contacts.")
                                         .arg(entry.date, timeText).arg(group->members.size()));
}

PortalReply history(PortalState& state, const PortalCall&)
{
    QJsonArray list;
    // Read from the back, so the message stored last comes first.
    for (auto it = state.messages.crbegin(); it != state.messages.crend(); ++it) {
        const DemoMessage& m = *it;
        // Amounts go out as text made by moneyText(). The final status time is a number of seconds
        // since the epoch, or null while no report has come, unlike created_at, which goes through
        // dateValue().
        list.append(QJsonObject{
            {QStringLiteral("id"), m.id},
            {QStringLiteral("ref_id"), m.refId},
            {QStringLiteral("phone_number"), m.phone},
            {QStringLiteral("sender_id"), m.senderName},
            {QStringLiteral("cost"), moneyText(m.cost)},
            {QStringLiteral("levy_amount"), moneyText(m.levy)},
            {QStringLiteral("prev_balance"), moneyText(m.prevBalance)},
            {QStringLiteral("after_balance"), moneyText(m.afterBalance)},
            {QStringLiteral("status"), m.status},
            {QStringLiteral("final_status_time"),
             m.finalStatusAt.isValid() ? QJsonValue(m.finalStatusAt.toSecsSinceEpoch()) : QJsonValue()},
            {QStringLiteral("last_error"), optionalText(m.lastError)},
            {QStringLiteral("created_at"), dateValue(m.createdAt)},
        });
    }
    return PortalReply::json(list);
}

} // namespace

void MessagingEndpoints::addRoutes(PortalRouter& router)
{
    // The path "schedule" appears twice and is told apart by its method: GET lists the entries and
    // POST adds one.
    router.add({
        {"GET", "sms/send-meta", PortalAccess::Account, sendMeta},
        {"POST", "sms/send-transactional", PortalAccess::Account, sendTransactional},
        {"POST", "sms/send-promotional", PortalAccess::Account, sendPromotional},
        {"GET", "schedule/meta", PortalAccess::Account, scheduleMeta},
        {"GET", "schedule", PortalAccess::Account, scheduleList},
        {"POST", "schedule", PortalAccess::Account, schedule},
        {"GET", "sms/history", PortalAccess::Account, history},
    });
}
