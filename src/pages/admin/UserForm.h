#pragma once

#include "api/APIClient.h"
#include "model/SubUserRecords.h"

#include <QMap>
#include <QString>

#include <optional>

// The rules of the sub-user form: what the fields hold when a presentation
// starts, the local checks, the body that is sent and how a failed save is
// shown. A value built from the fields at the moment Save is pressed; the
// passwords it carries go into the request body and nowhere else.
struct UserForm
{
    // Field keys, as the form, the body and the server's field errors name them.
    static inline const QString nameKey = QStringLiteral("name");
    static inline const QString emailKey = QStringLiteral("email");
    static inline const QString usernameKey = QStringLiteral("username");
    static inline const QString phoneKey = QStringLiteral("phone");
    static inline const QString passwordKey = QStringLiteral("password");
    static inline const QString confirmPasswordKey = QStringLiteral("confirmPassword");
    static inline const QString statusKey = QStringLiteral("status");

    using Errors = QMap<QString, QString>;

    // What a failed save shows: the messages under the fields (by key) and
    // the general line.
    struct Failure
    {
        Errors errors;
        std::optional<QString> errorMessage;
    };

    bool editing = false;
    qint64 userId = 0;  // the user edited
    QString name;
    QString email;
    QString username;
    QString phone;
    QString status = QStringLiteral("Active");
    QString password;
    QString confirmPassword;

    // The fields of a new presentation: empty in add mode, the user's details
    // unchanged (no trimming) in edit mode; the passwords empty.
    static UserForm startingWith(const std::optional<SystemUser>& editing);

    // The local checks, in order; empty when the form may be sent.
    Errors validate() const;

    // Name, e-mail, username and phone trimmed of spaces and tabs, the status
    // unchanged, and the passwords as typed only when a password was typed.
    StringMap body() const;
    // "system-users" to create, "system-users/<id>" to edit.
    QString path() const;
    QByteArray method() const { return editing ? QByteArrayLiteral("PUT") : QByteArrayLiteral("POST"); }

    // The toast after a successful save: the server's message when it sent
    // one (even an empty one), else the form's own.
    QString successMessage(const std::optional<QString>& replyMessage) const;

    // A failed save: a validation reply's field messages under their fields
    // ("password_confirmation" under Confirm Password), or its message when it
    // has none; any other failure's text in the general line.
    static Failure failureOf(const APIError& error);

    // "07" followed by eight digits, exactly.
    static bool isLocalMobileFormat(const QString& phone);
    // User-perceived characters.
    static qsizetype characterCount(const QString& text);
};
