/*
 * Answers the three public SMS calls, which carry their credentials in the body instead of using a
 * portal session. Each handler reads the body through Fields and lets checkAccount() refuse it
 * first, which is why the routes themselves are Public. Both send routes share send(), which stops
 * at the first rule a request breaks and calls recordSend() only at the end, so a refused request
 * changes neither the balance nor the history.
 */
#include "PublicSmsApi.h"

#include "PortalRouter.h"
#include "PortalState.h"
#include "ReceivedForm.h"

#include "model/MobileNumbers.h"
#include "model/SmsPartCount.h"

#include <QJsonObject>
#include <QTime>
#include <QUrlQuery>

namespace {

// The fields of a form (URL-encoded or multipart) or JSON body.
class Fields
{
public:
    // Keeps a reference to the request, so it must not outlive it.
    explicit Fields(const PortalRequest& request) : m_request(request)
    {
        // Plus signs are replaced before any decoding. One sent as %2B is still encoded at this
        // point and becomes a real + in value().
        if (request.header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
            // A "+" in a form stands for a space.
            m_form.setQuery(QString::fromUtf8(request.body).replace(QLatin1Char('+'), QStringLiteral("%20")));
        }
    }

    QString value(const QString& key) const
    {
        // The body is tried as URL-encoded, then multipart, then JSON. A key found in none of them
        // reads as an empty string, which send() treats as missing.
        if (m_form.hasQueryItem(key))
            return m_form.queryItemValue(key, QUrl::FullyDecoded);
        // The multipart body is parsed again for each look-up. field() returns a copy, so the
        // temporary form may go.
        if (const std::optional<QString> field = ReceivedForm::of(m_request).field(key))
            return *field;
        const QJsonValue json = m_request.jsonObject().value(key);
        // A JSON number is accepted as well: a user_id of 1042 reads as the text 1042, ready for
        // the string comparison in checkAccount().
        return json.isDouble() ? QString::number(json.toInteger()) : json.toString();
    }

private:
    const PortalRequest& m_request;
    QUrlQuery m_form;
};

PortalReply refused(int status, const QString& message)
{
    return PortalReply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                         {QStringLiteral("message"), message}},
                             status);
}

// The reply of a request whose credentials or account fail; none when they pass.
std::optional<PortalReply> checkAccount(const PortalState& state, const Fields& fields)
{
    // The test for an empty stored key matters because a missing api_key also reads as empty, and
    // the two would otherwise be equal.
    if (fields.value(QStringLiteral("user_id")) != QString::number(state.apiUserId)
        || fields.value(QStringLiteral("api_key")) != state.apiKey || state.apiKey.isEmpty())
        return refused(401, QStringLiteral("Invalid API key or User ID."));
    if (state.account.approval != DemoApproval::Approved)
        return refused(403, QStringLiteral("The account is not active."));
    return std::nullopt;
}

PortalReply send(PortalState& state, const PortalCall& call, const QString& type)
{
    const Fields fields(call.request);
    if (const std::optional<PortalReply> refusal = checkAccount(state, fields))
        return *refusal;
    const QString senderName = fields.value(QStringLiteral("sender_id"));
    const QString to = fields.value(QStringLiteral("to"));
    const QString message = fields.value(QStringLiteral("message"));
    if (senderName.isEmpty() || to.isEmpty() || message.trimmed().isEmpty())
        return refused(422, QStringLiteral("The sender_id, to and message parameters are required."));
    if (!isValidMobileNumber(to))
        return refused(422, QStringLiteral("The number %1 is not a Sri Lankan mobile number.").arg(to));

    const DemoSenderId* sender = nullptr;
    for (const DemoSenderId& s : state.senderIds) {
        if (s.name == senderName)
            sender = &s;
    }
    if (!sender || sender->status != QLatin1String("active"))
        return refused(403, QStringLiteral("The sender ID %1 is not an active sender ID of this account.").arg(senderName));
    // The route fixes the type, so a Promotional sender ID is refused on api/sms/send even when it
    // is active.
    if (sender->type != type)
        return refused(403, QStringLiteral("The sender ID %1 is a %2 sender ID.").arg(senderName, sender->type));
    if (type == QLatin1String("Promotional")) {
        const QTime now = state.now().toLocalTime().time();
        const QTime start = QTime::fromString(state.windowStart, QStringLiteral("HH:mm"));
        const QTime end = QTime::fromString(state.windowEnd, QStringLiteral("HH:mm"));
        // Both ends are included, to the exact moment: with the default window 08:00:00 and
        // 20:00:00 pass, and 20:00:30 is refused.
        if (now < start || now > end) {
            return refused(403, QStringLiteral("Promotional SMS can be sent from %1 to %2 only.")
                                    .arg(state.windowStart, state.windowEnd));
        }
    }
    const int parts = smsPartCount(message).parts;
    // recordSend() takes the money without checking, so this test has to come first. At the
    // default rates two pages cost 2 times 0.87, shown as 1.74.
    if (!state.affords(parts)) {
        return refused(422, QStringLiteral("Insufficient balance: this message needs LKR %1 for %2 SMS page(s).")
                                .arg(state.smsCost(parts), 0, 'f', 2)
                                .arg(parts));
    }
    const DemoMessage& sent = state.recordSend(to, *sender, message, parts);
    return PortalReply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                         {QStringLiteral("result"), QStringLiteral("sent")},
                                         {QStringLiteral("serverRef"), sent.refId}});
}

PortalReply sendTransactional(PortalState& state, const PortalCall& call)
{
    return send(state, call, QStringLiteral("Transactional"));
}

PortalReply sendPromotional(PortalState& state, const PortalCall& call)
{
    return send(state, call, QStringLiteral("Promotional"));
}

PortalReply balance(PortalState& state, const PortalCall& call)
{
    if (const std::optional<PortalReply> refusal = checkAccount(state, Fields(call.request)))
        return *refusal;
    // The account status is fixed text because checkAccount() has already refused an account that
    // is not approved.
    return PortalReply::json(QJsonObject{
        {QStringLiteral("status"), QStringLiteral("success")},
        {QStringLiteral("result"), QJsonObject{{QStringLiteral("account_status"), QStringLiteral("active")},
                                               {QStringLiteral("account_balance"),
                                                QString::number(state.balance, 'f', 2)}}},
    });
}

} // namespace

void PublicSmsApi::addRoutes(PortalRouter& router)
{
    router.add({
        {"POST", "api/sms/send", PortalAccess::Public, sendTransactional},
        {"POST", "api/sms/sendpromo", PortalAccess::Public, sendPromotional},
        {"POST", "api/sms/balance", PortalAccess::Public, balance},
    });
}
