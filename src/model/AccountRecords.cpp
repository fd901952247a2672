/*
 * Turns the JSON of the session's replies into records and picks the word a user is greeted with.
 * Each decode() takes the same path: open the object, return the reader's error if that fails,
 * read the fields by key, and let finish() give the result.
 */
#include "model/AccountRecords.h"

Decoded<LoginResponse> LoginResponse::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    LoginResponse out;
    out.token = r->required<WholeText>("token");
    out.otpRequired = r->optional<bool>("otpRequired");
    out.resetRequired = r->optional<bool>("resetRequired");
    return r->finish(std::move(out));
}

Decoded<OtpResponse> OtpResponse::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    OtpResponse out;
    // The verdict must be in the reply, while the message may be missing.
    out.status = r->required<bool>("status");
    out.message = r->optional<Prose>("message");
    return r->finish(std::move(out));
}

Decoded<AuthUser> AuthUser::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    AuthUser out;
    out.id = r->required<qint64>("id");
    out.name = r->optional<QString>("name");
    out.username = r->optional<QString>("username");
    out.email = r->optional<QString>("email");
    return r->finish(std::move(out));
}

QString AuthUser::greetingName() const
{
    // An empty name still counts as present: the username is not consulted.
    const QString text = name ? *name : username ? *username : QStringLiteral("there");
    // Returns on its first pass, so only one word is taken: "  Mary Ann" gives "Mary". Only spaces
    // separate words; a tab stays inside one.
    for (QStringView word : QStringView(text).tokenize(u' ', Qt::SkipEmptyParts))
        return word.toString();
    // Reached when there is no word at all, as with "" or a text of spaces.
    return text;
}

Decoded<AccountStatus> AccountStatus::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    AccountStatus out;
    out.status = r->optional<QString>("status");
    out.companyName = r->optional<QString>("companyName");
    out.rejectionReason = r->optional<Prose>("rejectionReason");
    return r->finish(std::move(out));
}
