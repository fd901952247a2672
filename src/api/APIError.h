#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <expected>
#include <optional>

// Why a request to the portal failed. Every case has the text users see
// (text()); callers test kind() to place field messages, show the locked
// screen, or ignore a cancelled request.
class APIError
{
public:
    enum class Kind {
        Unauthorized,  // 401 (or a refused one-time code)
        AccountLocked, // 403 with a text "account_status"
        Server,        // any other non-2xx status; 0 for a reply that is not HTTP
        Validation,    // 422 with an "errors" object
        Decoding,      // a 2xx body that is not the expected record
        Network,       // no reply: no connection, timeout, TLS failure, refused redirect,
                       // a reply cut off or too large
        InvalidURL,    // the request address could not be formed; nothing was sent
        Cancelled,     // the caller went away (or the client was destroyed) first
    };

    // Server keys ("noc_file", "sender_ids.0.sender_id") to one message each.
    using FieldErrors = QMap<QString, QString>;

    static APIError unauthorized(std::optional<QString> message = std::nullopt);
    // Without a server message the text is "Your account is awaiting approval.".
    static APIError accountLocked(QString status, std::optional<QString> message);
    static APIError server(int status, std::optional<QString> message);
    static APIError validation(std::optional<QString> message, FieldErrors fieldErrors);
    static APIError decoding(QString detail);
    // requestSent: the whole request had gone out before the failure.
    static APIError network(QString description, bool requestSent = false);
    // A reply over the client's size limit (a network error).
    static APIError replyTooLarge(bool requestSent);
    static APIError invalidURL();
    static APIError cancelled(QString description);

    Kind kind() const { return m_kind; }
    bool isCancelled() const { return m_kind == Kind::Cancelled; }
    // A network error after the whole request had been sent: the server may
    // have carried it out (a send may have gone out) though no complete
    // reply came back. Before anything was sent it is false.
    bool isOutcomeUnknown() const { return m_kind == Kind::Network && m_requestSent; }

    // The user text. A message counts as present even when it is empty.
    QString text() const;

    // The server's "message" (unauthorized, accountLocked, server, validation).
    const std::optional<QString>& message() const { return m_message; }
    // HTTP status of a server error.
    int status() const { return m_status; }
    // "account_status" of an accountLocked error ("pending", "rejected").
    const QString& accountStatus() const { return m_accountStatus; }
    const FieldErrors& fieldErrors() const { return m_fieldErrors; }
    // For developers: the decoder's complaint, or the transport's description.
    const QString& detail() const { return m_detail; }

private:
    explicit APIError(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    int m_status = 0;
    bool m_requestSent = false;
    std::optional<QString> m_message;
    QString m_accountStatus;
    FieldErrors m_fieldErrors;
    QString m_detail;
};

template<class T>
using APIResult = std::expected<T, APIError>;

// The "errors" object of a 422 reply: a member that is a text, or an array of
// texts with at least one element, gives its (first) text; others are dropped.
APIError::FieldErrors flattenValidationErrors(const QJsonObject& errors);
