/*
 * Builds failure values through one factory per case and turns them into the sentence a user
 * reads. Each factory sets the kind first and then the fields that kind uses, so text() can switch
 * on the kind and ignore the rest. flattenValidationErrors() prepares the field map that
 * validation() takes, and text() falls back on that map when the server gave no general message.
 */
#include "api/APIError.h"

#include "model/OutsideText.h"

#include <QJsonArray>

#include <algorithm>

APIError APIError::unauthorized(std::optional<QString> message)
{
    APIError e(Kind::Unauthorized);
    e.m_message = std::move(message);
    return e;
}

APIError APIError::accountLocked(QString status, std::optional<QString> message)
{
    APIError e(Kind::AccountLocked);
    e.m_accountStatus = std::move(status);
    // The default is filled in here, so message() returns it too. An empty but present message is
    // kept.
    e.m_message = message ? std::move(message) : QStringLiteral("Your account is awaiting approval.");
    return e;
}

APIError APIError::server(int status, std::optional<QString> message)
{
    APIError e(Kind::Server);
    e.m_status = status;
    e.m_message = std::move(message);
    return e;
}

APIError APIError::validation(std::optional<QString> message, FieldErrors fieldErrors)
{
    APIError e(Kind::Validation);
    e.m_message = std::move(message);
    e.m_fieldErrors = std::move(fieldErrors);
    return e;
}

APIError APIError::decoding(QString detail)
{
    APIError e(Kind::Decoding);
    e.m_detail = std::move(detail);
    return e;
}

APIError APIError::network(QString description, bool requestSent)
{
    APIError e(Kind::Network);
    e.m_detail = std::move(description);
    e.m_requestSent = requestSent;
    return e;
}

APIError APIError::replyTooLarge(bool requestSent)
{
    // Stays a Network error so that isOutcomeUnknown() still answers from requestSent: the server
    // may have acted although its reply was discarded.
    return network(QStringLiteral("The server's reply was too large."), requestSent);
}

APIError APIError::invalidURL()
{
    return APIError(Kind::InvalidURL);
}

APIError APIError::cancelled(QString description)
{
    APIError e(Kind::Cancelled);
    e.m_detail = std::move(description);
    return e;
}

QString APIError::text() const
{
    switch (m_kind) {
    case Kind::Unauthorized:
        return m_message.value_or(QStringLiteral("Your session has expired. Please sign in again."));
    case Kind::AccountLocked:
        return m_message.value_or(QString());
    case Kind::Server:
        if (m_message)
            return *m_message;
        // With status 503 and no message this reads "The server returned an error (503)."
        return QStringLiteral("The server returned an error (%1).").arg(m_status);
    case Kind::Validation:
        if (m_message)
            return *m_message;
        // QMap is sorted by key, so with errors for "sender_ids.0.sender_id" and "noc_file" the
        // "noc_file" text is shown, whatever order the server used. first() needs a non-empty map.
        if (!m_fieldErrors.isEmpty())
            return m_fieldErrors.first();
        return QStringLiteral("Please check the form and try again.");
    // m_detail is left out of the user text here, unlike the two cases below, which show it as it
    // is.
    case Kind::Decoding:
        return QStringLiteral("Unexpected response from the server.");
    case Kind::Network:
    case Kind::Cancelled:
        return m_detail;
    case Kind::InvalidURL:
        return QStringLiteral("The server address is not valid.");
    }
    return QString();
}

APIError::FieldErrors flattenValidationErrors(const QJsonObject& errors)
{
    APIError::FieldErrors out;
    for (auto it = errors.begin(); it != errors.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isString()) {
            out.insert(it.key(), OutsideText::prose(value.toString()));
        } else if (value.isArray()) {
            const QJsonArray messages = value.toArray();
            const bool allText = std::all_of(messages.begin(), messages.end(),
                                             [](const QJsonValue& m) { return m.isString(); });
            // all_of is true for an empty array, so the isEmpty() test is what keeps first()
            // valid. ["a", "b"] gives "a"; ["a", 1] and [] give no entry.
            if (!messages.isEmpty() && allText)
                out.insert(it.key(), OutsideText::prose(messages.first().toString()));
        }
    }
    return out;
}
