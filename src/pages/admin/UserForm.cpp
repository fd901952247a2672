/*
 * Holds the rules of the sub-user form without any widgets. A form starts from startingWith(), is
 * filled from the fields, has to pass validate(), and then supplies the path and body of the
 * request. successMessage() and failureOf() turn the reply into what the user reads. The editing
 * flag decides between creating and updating throughout.
 */
#include "pages/admin/UserForm.h"

#include "pages/admin/SystemUserFigures.h"

#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

UserForm UserForm::startingWith(const std::optional<SystemUser>& editing)
{
    UserForm form;
    // Without a user the defaults stay: add mode, id 0 and the status "Active".
    if (!editing)
        return form;
    form.editing = true;
    form.userId = editing->id;
    form.name = editing->name;
    form.email = editing->email;
    form.username = editing->username;
    form.phone = editing->phone;
    form.status = editing->status;
    return form;
}

bool UserForm::isLocalMobileFormat(const QString& phone)
{
    if (phone.size() != 10 || !phone.startsWith("07"_L1))
        return false;
    // Compares with '0' to '9' directly, because QChar::isDigit() also accepts digits of other
    // scripts. "0712345678" passes; "+94712345678" already fails on its length of 12.
    return std::all_of(phone.begin(), phone.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

qsizetype UserForm::characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // The finder starts at 0 and returns -1 past the end, so each pass counts one grapheme and an
    // empty text gives 0. A letter followed by a combining accent counts once.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

UserForm::Errors UserForm::validate() const
{
    Errors errors;
    if (trimSpacesAndTabs(name).isEmpty())
        errors.insert(nameKey, u"Name is required"_s);
    if (trimSpacesAndTabs(email).isEmpty())
        errors.insert(emailKey, u"Email is required"_s);
    if (trimSpacesAndTabs(username).isEmpty())
        errors.insert(usernameKey, u"Username is required"_s);
    const QString trimmedPhone = trimSpacesAndTabs(phone);
    if (trimmedPhone.isEmpty())
        errors.insert(phoneKey, u"Phone number is required"_s);
    else if (!isLocalMobileFormat(trimmedPhone))
        errors.insert(phoneKey, u"Use the format 07XXXXXXXX"_s);
    // A blank password is an error only when creating; when editing it means that the current one
    // stays. The length check needs a non-empty password, so the two messages never compete for
    // the key.
    if (!editing && password.isEmpty())
        errors.insert(passwordKey, u"Password is required"_s);
    if (!password.isEmpty() && characterCount(password) < 6)
        errors.insert(passwordKey, u"At least 6 characters"_s);
    // With a blank password the confirmation is not looked at, even if something was typed there.
    if (!password.isEmpty() && confirmPassword != password)
        errors.insert(confirmPasswordKey, u"Passwords do not match"_s);
    return errors;
}

StringMap UserForm::body() const
{
    StringMap body;
    body.insert(nameKey, trimSpacesAndTabs(name));
    body.insert(emailKey, trimSpacesAndTabs(email));
    body.insert(usernameKey, trimSpacesAndTabs(username));
    body.insert(phoneKey, trimSpacesAndTabs(phone));
    body.insert(statusKey, status);
    // Leaving both keys out, rather than sending empty values, keeps a blank password out of the
    // request. Passwords are not trimmed, since spaces may belong to them.
    if (!password.isEmpty()) {
        body.insert(passwordKey, password);
        body.insert(confirmPasswordKey, confirmPassword);
    }
    return body;
}

QString UserForm::path() const
{
    return editing ? u"system-users/"_s + QString::number(userId) : u"system-users"_s;
}

QString UserForm::successMessage(const std::optional<QString>& replyMessage) const
{
    if (replyMessage)
        return *replyMessage;
    return editing ? u"User updated successfully"_s : u"User created successfully"_s;
}

UserForm::Failure UserForm::failureOf(const APIError& error)
{
    Failure failure;
    if (error.kind() != APIError::Kind::Validation) {
        failure.errorMessage = error.text();
        return failure;
    }
    const APIError::FieldErrors& fields = error.fieldErrors();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // The server's name for the confirmation differs from the form's key, so it is translated
        // here; other keys pass unchanged.
        const QString key = it.key() == "password_confirmation"_L1 ? confirmPasswordKey : it.key();
        failure.errors.insert(key, it.value());
    }
    if (failure.errors.isEmpty())
        failure.errorMessage = error.message();
    return failure;
}
