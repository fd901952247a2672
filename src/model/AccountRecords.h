#pragma once

#include "model/JsonDecoding.h"

// The session's replies: "login", "verify-otp", "me" and "account-status".
// All four are strict.

struct LoginResponse
{
    QString token;
    // An absent flag means a code is required (the session store decides).
    std::optional<bool> otpRequired;
    std::optional<bool> resetRequired;

    static Decoded<LoginResponse> decode(const QJsonValue& json);
};

struct OtpResponse
{
    bool status = false;
    std::optional<QString> message;

    static Decoded<OtpResponse> decode(const QJsonValue& json);
};

// The signed-in user; every page is built with it.
struct AuthUser
{
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> username;
    std::optional<QString> email;

    static Decoded<AuthUser> decode(const QJsonValue& json);

    // The first space-separated word of the name, else of the username, else
    // "there"; a text without a word is returned as it is.
    QString greetingName() const;

    friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

// The approval state of the account; "pending" and "rejected" lock it.
struct AccountStatus
{
    std::optional<QString> status;
    std::optional<QString> companyName;
    std::optional<QString> rejectionReason;

    static Decoded<AccountStatus> decode(const QJsonValue& json);
};
