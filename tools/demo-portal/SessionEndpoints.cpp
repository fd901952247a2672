/*
 * Signs the owner or a sub-user in and out, and tells who is signed in and whether the account is
 * approved. login checks the credentials and stores a session under a new token, verified at once
 * when no one-time code is required; otherwise verifyOtp marks it later. The session also keeps
 * the sub-user's id, 0 for the owner, from which me picks whose details to send. logout removes
 * the session again.
 */
#include "SessionEndpoints.h"

#include "FieldErrors.h"
#include "PortalFormat.h"
#include "PortalRouter.h"
#include "PortalState.h"

#include <QJsonObject>

#include <algorithm>

namespace {

// A string member of a JSON body; empty when absent or not a string.
QString text(const QJsonObject& body, const char* key)
{
    return body.value(QLatin1String(key)).toString();
}

QString approvalText(DemoApproval approval)
{
    // Without a default case, compilers that check switches can point out an enumerator added
    // later.
    switch (approval) {
    case DemoApproval::Pending: return QStringLiteral("pending");
    case DemoApproval::Rejected: return QStringLiteral("rejected");
    case DemoApproval::Approved: break;
    }
    return QStringLiteral("approved");
}

PortalReply login(PortalState& state, const PortalCall& call)
{
    const QJsonObject body = call.request.jsonObject();
    const QString username = text(body, "username");
    const QString password = text(body, "password");
    FieldErrors errors;
    // Trimming serves the empty check alone; the name is compared below as it was typed.
    if (username.trimmed().isEmpty())
        errors.add(QStringLiteral("username"), QStringLiteral("The username field is required."));
    if (password.isEmpty())
        errors.add(QStringLiteral("password"), QStringLiteral("The password field is required."));
    if (!errors.isEmpty())
        return errors.reply();
    // The owner, or an active sub-user whose password the owner has set.
    qint64 subUserId = 0;
    if (username != state.username || password != state.password) {
        const auto sub = std::find_if(state.subUsers.cbegin(), state.subUsers.cend(), [&](const DemoSubUser& u) {
            return u.username == username && u.status == QLatin1String("Active") && u.checkPassword(password);
        });
        // An unknown name, an inactive sub-user and a wrong password all end in this same reply.
        if (sub == state.subUsers.cend())
            return PortalReply::unauthorized(QStringLiteral("Invalid username or password."));
        subUserId = sub->id;
    }

    const QString token = state.newToken();
    // The token is both the key and a member of the record, so logout can find the entry from the
    // session alone.
    state.sessions.insert(token, DemoSession{token, !state.otpRequired, subUserId});
    return PortalReply::json(QJsonObject{
        {QStringLiteral("token"), token},
        {QStringLiteral("otp_required"), state.otpRequired},
        {QStringLiteral("reset_required"), state.resetRequired},
    });
}

PortalReply verifyOtp(PortalState& state, const PortalCall& call)
{
    const QString code = text(call.request.jsonObject(), "otp");
    if (code.isEmpty())
        return PortalReply::invalidField(QStringLiteral("otp"), QStringLiteral("The otp field is required."));
    if (code != state.otpCode) {
        // A wrong code is answered with status false instead of a field error, and the session is
        // kept, so the user can try again.
        return PortalReply::json(QJsonObject{{QStringLiteral("status"), false},
                                             {QStringLiteral("message"), QStringLiteral("Invalid OTP. Try again.")}});
    }
    call.session->verified = true;
    return PortalReply::json(QJsonObject{{QStringLiteral("status"), true},
                                         {QStringLiteral("message"), QStringLiteral("OTP verified.")}});
}

PortalReply resendOtp(PortalState& state, const PortalCall&)
{
    const QString phone = state.account.phone;
    // Keeps three characters in front and two at the end: 1234567890 becomes 123*****90. qMax
    // stops a number of fewer than five characters from asking for a negative count.
    const QString masked = phone.left(3) + QString(qMax<qsizetype>(0, phone.size() - 5), QLatin1Char('*')) + phone.right(2);
    return PortalReply::message(QStringLiteral("A new code has been sent to %1.").arg(masked));
}

PortalReply me(PortalState& state, const PortalCall& call)
{
    // When no sub-user is found for the session, the owner's details below are the answer.
    if (const DemoSubUser* sub = call.session ? state.findSubUser(call.session->subUserId) : nullptr) {
        return PortalReply::json(QJsonObject{
            {QStringLiteral("id"), sub->id},
            {QStringLiteral("name"), sub->name},
            {QStringLiteral("username"), sub->username},
            {QStringLiteral("email"), sub->email},
        });
    }
    const DemoAccount& a = state.account;
    return PortalReply::json(QJsonObject{
        {QStringLiteral("id"), a.id},
        {QStringLiteral("name"), a.name},
        {QStringLiteral("username"), state.username},
        {QStringLiteral("email"), a.email},
    });
}

PortalReply accountStatus(PortalState& state, const PortalCall&)
{
    const DemoAccount& a = state.account;
    return PortalReply::json(QJsonObject{
        {QStringLiteral("status"), approvalText(a.approval)},
        {QStringLiteral("company_name"), a.companyName},
        {QStringLiteral("rejection_reason"),
         a.approval == DemoApproval::Rejected ? optionalText(a.rejectionReason) : QJsonValue()},
    });
}

PortalReply logout(PortalState& state, const PortalCall& call)
{
    state.sessions.remove(call.session->token);
    return PortalReply::message(QStringLiteral("Logged out successfully."));
}

} // namespace

void SessionEndpoints::addRoutes(PortalRouter& router)
{
    // login has to be open, since it hands out the token. verifyOtp and logout use call.session
    // without a null check, so their routes need an access level that guarantees a session.
    router.add({
        {"POST", "login", PortalAccess::Public, login},
        {"POST", "verify-otp", PortalAccess::Token, verifyOtp},
        {"POST", "resend-otp", PortalAccess::Token, resendOtp},
        {"GET", "me", PortalAccess::Session, me},
        {"GET", "account-status", PortalAccess::Session, accountStatus},
        {"POST", "logout", PortalAccess::Token, logout},
    });
}
