/*
 * Builds the one-line text of an APIError in a fixed order, leaving out the parts that are unset.
 */
#include "support/ReplyChecks.h"

namespace {

const char* kindName(APIError::Kind kind)
{
    switch (kind) {
    case APIError::Kind::Unauthorized: return "unauthorized";
    case APIError::Kind::AccountLocked: return "account locked";
    case APIError::Kind::Server: return "server";
    case APIError::Kind::Validation: return "validation";
    case APIError::Kind::Decoding: return "decoding";
    case APIError::Kind::Network: return "network";
    case APIError::Kind::InvalidURL: return "invalid URL";
    case APIError::Kind::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the enumerators above. With no default label, the compiler
    // can warn when a new kind is missing.
    return "?";
}

} // namespace

QString describe(const APIError& error)
{
    QString out = QString::fromLatin1(kindName(error.kind()));
    // A status of 0 adds nothing: server, 500 and "Down" without a detail read "server 500: Down".
    if (error.status() != 0)
        out += QStringLiteral(" %1").arg(error.status());
    out += QStringLiteral(": ") + error.text();
    if (!error.detail().isEmpty())
        out += QStringLiteral(" (") + error.detail() + u')';
    return out;
}
